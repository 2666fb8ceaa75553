#include "TundraxVST3.h"

IPlugVST3* MakePlug(IPlugInstanceInfo instanceInfo) { return new TundraxVST3(instanceInfo); }

TundraxVST3::TundraxVST3(IPlugInstanceInfo instanceInfo)
    : TundraxVST3Meters(), Tundrax(instanceInfo, &mGainReduction, &mOutputLevel) {
  mGainReduction.SetPlug(this);
  mOutputLevel.SetPlug(this);
}

float TundraxVST3::ReadMeter(int idx, int nFrames) {
  if (idx == kGainReductionMeter) {
    return static_cast<float>(Chain().GetGainReductionMeter().GetDisplayedLevel());
  }
  return static_cast<float>(
      mOutputReadout.Read(Chain().GetOutputMeter(), GetSampleRate(), static_cast<double>(nFrames)));
}
