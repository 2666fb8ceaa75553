// The VST 3 library's product: Tundrax, once as the processor's instance and once as the
// controller's (IPlugVST3.h), its two meters crossing between them through the binding's meter
// block:
// - meter 0, gain reduction: the gain-reduction meter's displayed level in dB (-48 at rest);
// - meter 1, output level: the output meter's displayed level in dB (-48 at rest).
// The processor's instance publishes both after every block; the controller's editor shows
// them, and when it has shown one it asks for its held peak to restart, which the processor
// does at its next block: the meters behave as the VST2 library's, and cost what they cost
// there while no editor shows them.
#pragma once

#include "controls/IMeterSource.h"
#include "product/Tundrax.h"

// What an editor meter of the controller's instance reads: the binding's shown value of one
// meter. The editor thread reads it; the instance is set once, before any editor opens.
class Vst3ShownMeter final : public IMeterSource {
 public:
  explicit Vst3ShownMeter(int idx) : mIdx(idx) {}
  void SetPlug(IPlugVST3* plug) { mPlug = plug; }

  double GetDisplayedLevel() const override {
    return mPlug ? mPlug->ShownMeterValue(mIdx) : kMinimumDb;
  }
  void ResetHeldPeak() override {
    if (mPlug) mPlug->RequestMeterPeakReset(mIdx);
  }

 private:
  const int mIdx;
  IPlugVST3* mPlug = nullptr;
};

// The meters' sources, a base constructed before Tundrax builds the editor that reads them.
struct TundraxVST3Meters {
  enum { kGainReductionMeter = 0, kOutputLevelMeter, kNumMeters };
  Vst3ShownMeter mGainReduction{kGainReductionMeter};
  Vst3ShownMeter mOutputLevel{kOutputLevelMeter};
};

class TundraxVST3 final : private TundraxVST3Meters, public Tundrax {
 public:
  explicit TundraxVST3(const IPlugInstanceInfo& instanceInfo);

  int NMeters() const override { return kNumMeters; }
  float ReadMeter(int idx) override;
  void ResetMeterPeak(int idx) override;
  float MeterRestValue(int) const override { return static_cast<float>(IMeterSource::kMinimumDb); }

 private:
  MeterBallistics& Meter(int idx);
};
