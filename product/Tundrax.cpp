/*
 * Sets up the product's parameters, factory presets and editor, and runs its processing. Parameter
 * changes go to the chain, and bypass changes grey out the band's editor controls. Each block
 * first copies the input into the tap while it listens, then runs the chain. The constructor
 * initialises the parameters before it builds the editor that binds controls to them, and makes
 * the presets last.
 */
#include "Tundrax.h"

#include "TundraxParams.h"
#include "TundraxVersion.h"

namespace {

constexpr int kUniqueID = 0x7a6f6f72;  // "zoor"
constexpr int kMfrID = 0x4e6f317a;     // "No1z"

}  // namespace

// Null meter sources make the editor's meters read the chain's own meter sources.
Tundrax::Tundrax(const IPlugInstanceInfo& instanceInfo) : Tundrax(instanceInfo, nullptr, nullptr) {}

Tundrax::Tundrax(const IPlugInstanceInfo& instanceInfo, IMeterSource* gainReductionMeter,
                 IMeterSource* outputMeter)
    : TundraxBinding(instanceInfo, {.nParams = kNumParams,
                                    .channelIO = "1-1 2-2",
                                    .nPresets = kNumPresets,
                                    .effectName = "Tundrax",
                                    .mfrName = "Orvalline",
                                    .version = kTundraxVersion,
                                    .uniqueID = kUniqueID,
                                    .mfrID = kMfrID}) {
  InitParameters();
  // The tap gets a rate at once, so the band charts can compute bells before the first Reset.
  mTap.SetSampleRate(GetSampleRate());
  if constexpr (kTundraxHasEditor) {
    if (instanceInfo.mWithEditor) {
      // A null argument falls back to the chain's meter source; the LV2 UI passes meters fed by
      // its ports.
      BuildEditor(gainReductionMeter ? gainReductionMeter : &mGainReductionSource,
                  outputMeter ? outputMeter : &mOutputSource);
    }
  }
  MakeFactoryPresets();
}

void Tundrax::Reset() {
  mChain.Reset(GetSampleRate());
  mTap.SetSampleRate(GetSampleRate());
}

void Tundrax::OnParamChange(int idx) {
  // Indices outside the parameter range are ignored.
  if (idx >= 0 && idx < kNumParams) mChain.ApplyParam(idx, ProcessingValues());
}

void Tundrax::OnParamValueChanged(int idx) {
  if constexpr (kTundraxHasEditor) {
    // The bypass parameters' indices double as band numbers, so kBypassWarmth must be 0 and the
    // three bypasses must come first and be consecutive.
    if (idx >= 0 && idx <= kBypassClick) {
      GrayOutBand(idx, KickChain::IsBypassed(GetParam(idx)->Value()));
    }
  }
}

void Tundrax::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) {
  // Before the chain: the outputs may be the inputs.
  if (mTap.Listening()) {
    // With the second input unconnected, the first input is written as both channels, so the tap's
    // sum counts a mono signal twice.
    mTap.Write(inputs[0], IsInChannelConnected(1) ? inputs[1] : inputs[0], nFrames);
  }
  mChain.Process(inputs[0], inputs[1], outputs[0], outputs[1], nFrames, NInChannels());
}

void Tundrax::InitParameters() {
  GetParam(kBypassWarmth)->InitBool("Bypass warmth", false);
  GetParam(kBypassBoxiness)->InitBool("Bypass boxiness", false);
  GetParam(kBypassClick)->InitBool("Bypass click", false);

  const char* const stepNames[] = {
      "Warmth frequency",   "Warmth gain",   "Warmth quality",
      "Boxiness frequency", "Boxiness gain", "Boxiness quality",
      "Click frequency",    "Click gain",    "Click quality",
  };
  // The nine step parameters run from kWarmthFrequency in band order: each is an integer from 0 to
  // 2 with a default of 0.
  for (int i = 0; i < 9; ++i) GetParam(kWarmthFrequency + i)->InitInt(stepNames[i], 0, 0, 2);

  GetParam(kRatio)->InitDouble("Ratio", 2.0, 1.0, 20.0, 0.1);
  GetParam(kRatio)->SetShape(2.66297);
  GetParam(kThreshold)->InitDouble("Threshold", 0.0, 0.0, 48.0, 0.1, "dB");
  GetParam(kAttack)->InitDouble("Attack", 10.0, 1.0, 100.0, 0.1, "ms");
  GetParam(kAttack)->SetShape(2.38143);
  GetParam(kRelease)->InitDouble("Release", 50.0, 1.0, 500.0, 0.1, "ms");
  GetParam(kRelease)->SetShape(2.33354);
  GetParam(kMakeup)->InitDouble("Make-up", 0.0, 0.0, 48.0, 0.1, "dB");
}

void Tundrax::MakeFactoryPresets() {
  struct Steps {
    const char* name;
    int warmth[3], boxiness[3], click[3];  // frequency, gain and quality steps of each band
  };
  static constexpr Steps kPresets[kNumPresets] = {
      {"Default", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {"Acoustic Kick 1", {1, 1, 0}, {0, 2, 1}, {0, 0, 0}},
      {"Acoustic Kick 2", {0, 1, 0}, {0, 2, 2}, {2, 0, 1}},
      {"Acoustic Kick 3", {1, 1, 1}, {0, 2, 0}, {0, 1, 2}},
      {"808 Kick", {2, 1, 2}, {2, 1, 1}, {0, 2, 0}},
      {"HipHop Kick 1", {0, 1, 0}, {0, 1, 0}, {2, 1, 1}},
      {"HipHop Kick 2", {2, 2, 0}, {1, 1, 0}, {0, 0, 2}},
      {"Dub Kick", {0, 2, 0}, {2, 1, 0}, {0, 2, 2}},
      {"Electro Kick", {0, 1, 2}, {0, 2, 1}, {1, 1, 0}},
      {"Trance Kick 1", {0, 0, 0}, {1, 2, 0}, {0, 0, 2}},
      {"Trance Kick 2", {2, 1, 0}, {0, 2, 0}, {2, 1, 0}},
  };
  for (const Steps& p : kPresets) {
    // Arguments follow parameter order: three bypasses, nine steps, then ratio, threshold, attack,
    // release and make-up. These last five are the defaults InitParameters sets.
    MakePreset(p.name, 0, 0, 0,                              // no band bypassed
               p.warmth[0], p.warmth[1], p.warmth[2],        //
               p.boxiness[0], p.boxiness[1], p.boxiness[2],  //
               p.click[0], p.click[1], p.click[2],           //
               2.0, 0.0, 10.0, 50.0, 0.0);  // ratio, threshold, attack, release, make-up
  }
}
