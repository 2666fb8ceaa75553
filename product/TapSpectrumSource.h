// What the charts' spectrum analyser reads of the input tap. The processing owns the tap and
// writes it on the audio thread while the editor is open; the analyser reads the newest window
// on the editor thread (both lock-free in InputTap).
#pragma once

#include "controls/ISpectrumSource.h"
#include "product/dsp/InputTap.h"

class TapSpectrumSource final : public ISpectrumSource {
 public:
  explicit TapSpectrumSource(const InputTap& tap) : mTap(tap) {}

  double SampleRate() const override { return mTap.SampleRate(); }
  uint64_t Written() const override { return mTap.Written(); }
  bool ReadNewest(float* out, int n) const override { return mTap.ReadNewest(out, n); }
  // The tap holds the sum of both channels (a mono input counted twice).
  double Scale() const override { return 0.5; }

 private:
  const InputTap& mTap;
};
