/*
 * Builds the VST 3 product, points its two shown-meter sources at the instance, and on the
 * processor side reads and resets the chain's meter ballistics by meter index.
 */
#include "TundraxVST3.h"

IPlugVST3* MakePlug(const IPlugInstanceInfo& instanceInfo) { return new TundraxVST3(instanceInfo); }

TundraxVST3::TundraxVST3(const IPlugInstanceInfo& instanceInfo)
    : TundraxVST3Meters(), Tundrax(instanceInfo, &mGainReduction, &mOutputLevel) {
  mGainReduction.SetPlug(this);
  mOutputLevel.SetPlug(this);
}

// Any index other than the gain-reduction meter's selects the output meter.
MeterBallistics& TundraxVST3::Meter(int idx) {
  return idx == kGainReductionMeter ? Chain().GetGainReductionMeter() : Chain().GetOutputMeter();
}

float TundraxVST3::ReadMeter(int idx) { return static_cast<float>(Meter(idx).GetDisplayedLevel()); }

void TundraxVST3::ResetMeterPeak(int idx) { Meter(idx).ResetHeldPeak(); }
