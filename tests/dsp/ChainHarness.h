#pragma once
// A KickChain and the plain reference driven side by side through the same parameter
// changes, resets, redraws and blocks, comparing every block's output and the meters: bit for
// bit, and by how much they differ where they do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "KickChain.h"
#include "ProductParams.h"
#include "reference/ReferenceChain.h"

// The fast chain gives the reference's bits until the compressor first reduces the gain. From
// then on its gain may be off by 1e-12 relative (DecibelPair.h), which moves an output sample
// by at most 1e-12 of full scale and a meter by a few 1e-12 dB; these bounds leave room for
// nothing else.
inline constexpr double kSampleTolerance = 1e-9;
inline constexpr double kGainChangeToleranceDb = 8.7e-12;  // 20·log10(1 + 1e-12)
inline constexpr double kMeterTolerance = 1e-9;

struct ChainPair {
  KickChain fast;
  ref::Chain reference;
  ProductParams params;

  void SetParam(int idx, double value) {
    params.values[idx] = value;
    ApplyParam(fast, idx, params.values);
    reference.OnParamChange(idx, params.values);
  }
  void SetAll(const ProductParams& p) {
    params = p;
    for (int i = 0; i < kNumParams; ++i) {
      ApplyParam(fast, i, params.values);
      reference.OnParamChange(i, params.values);
    }
  }
  void Reset(double fs) {
    fast.Reset(fs);
    reference.Reset(fs);
  }
  void Redraw() {
    fast.GetGainReductionMeter().ResetHeldPeak();
    fast.GetOutputMeter().ResetHeldPeak();
    reference.grMeter.Drawn();
    reference.outMeter.Drawn();
  }

  // The largest differences seen so far; `identical` while every compared value had the same
  // bits.
  struct Deviation {
    double sample = 0.0;      // an output sample
    double gainChange = 0.0;  // the compressor's gain change after a block, dB
    double meter = 0.0;       // a meter's displayed level (dB) or held peak (linear)
    bool identical = true;
  } deviation;

  // Processes one block through both and adds what differs to `deviation`; returns whether
  // the fast chain agrees: the same bits while the reference has not reduced the gain yet,
  // within the tolerances above once it has.
  bool ProcessAndCompare(const double* l, const double* r, int n, int mode = 2) {
    std::vector<double> fl(n), fr(n), rl(n), rr(n);
    fast.Process(l, r, fl.data(), fr.data(), n, mode);
    reference.Process(l, r, rl.data(), rr.data(), n, mode);
    bool same = true;
    auto compare = [&](double a, double b, double& largest) {
      if (!Same(a, b)) {
        same = false;
        largest = std::max(largest, std::isnan(a - b) ? HUGE_VAL : std::fabs(a - b));
      }
    };
    for (int i = 0; i < n; ++i) {
      compare(fl[i], rl[i], deviation.sample);
      compare(fr[i], rr[i], deviation.sample);
    }
    const MeterBallistics& gr = fast.GetGainReductionMeter();
    const MeterBallistics& out = fast.GetOutputMeter();
    compare(gr.GetDisplayedLevel(), reference.grMeter.displayed, deviation.meter);
    compare(gr.GetHeldPeak(), reference.grMeter.held, deviation.meter);
    compare(out.GetDisplayedLevel(), reference.outMeter.displayed, deviation.meter);
    compare(out.GetHeldPeak(), reference.outMeter.held, deviation.meter);
    compare(fast.GetCompressor().GetGainChange(), reference.compressor.gainChange,
            deviation.gainChange);
    deviation.identical = deviation.identical && same;
    if (!reference.compressor.reduced) {
      return same;
    }
    return deviation.sample <= kSampleTolerance && deviation.gainChange <= kGainChangeToleranceDb &&
           deviation.meter <= kMeterTolerance;
  }

  static bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};
