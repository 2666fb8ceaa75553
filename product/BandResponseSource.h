// What a band's chart shows of the band: its bell for the current frequency, gain and quality
// steps at the processing's sample rate, and the bells of its other frequency steps, all from
// PeakCoefficients, the function the band's filter computes its coefficients with. It reads
// the parameter values (atomics) and the rate the input tap was last given, never the filters
// the audio thread runs, so the editor thread asks without waiting for anyone.
#pragma once

#include "controls/IResponseSource.h"
#include "product/dsp/InputTap.h"

class IPlugBase;

class BandResponseSource final : public IResponseSource {
 public:
  // band 0..2; the plug-in and the tap must outlive the source.
  BandResponseSource(IPlugBase& plug, const InputTap& tap, int band)
      : mPlug(plug), mTap(tap), mBand(band) {}

  BandResponse GetResponse() const override;

 private:
  IPlugBase& mPlug;
  const InputTap& mTap;
  int mBand;
};
