/*
 * Computes a band's chart from its step parameters and the tap's sample rate: the bell at the
 * chosen frequency step, plus a ghost bell at every other frequency step with the same gain and
 * quality.
 */
#include "BandResponseSource.h"

#include "TundraxParams.h"
#include "core/IPlugBase.h"
#include "product/dsp/KickChain.h"
#include "product/dsp/PeakCoefficients.h"

namespace {

Biquad ToBiquad(const BiquadCoefficients& c) { return {c.b0, c.b1, c.b2, c.a1, c.a2}; }

}  // namespace

BandResponse BandResponseSource::GetResponse() const {
  BandResponse response;
  response.sampleRate = mTap.SampleRate();
  response.bypassed = KickChain::IsBypassed(mPlug.GetParam(kBypassWarmth + mBand)->Value());
  // Each band's frequency, gain and quality parameters are consecutive, so band 1 starts three
  // past kWarmthFrequency.
  const int first = kWarmthFrequency + 3 * mBand;
  // The parameters' range holds only steps; anything else would read as the first.
  auto stepOf = [&](int param) {
    const int step = KickChain::StepOf(mPlug.GetParam(param)->Value());
    return step < 0 ? 0 : step;
  };
  const int frequencyStep = stepOf(first);
  const double gain = KickChain::StepSetting(mBand, KickChain::kGainStep, stepOf(first + 1));
  const double quality = KickChain::StepSetting(mBand, KickChain::kQualityStep, stepOf(first + 2));
  auto bell = [&](int step) {
    const double frequency = KickChain::StepSetting(mBand, KickChain::kFrequencyStep, step);
    return ToBiquad(PeakCoefficients(response.sampleRate, frequency, quality, gain));
  };
  response.curve = bell(frequencyStep);
  for (int step = 0; step < KickChain::kNumSteps; ++step) {
    // For example, with three steps and frequency step 1, the ghosts are the bells of steps 0 and
    // 2.
    if (step != frequencyStep) response.ghosts[response.nGhosts++] = bell(step);
  }
  return response;
}
