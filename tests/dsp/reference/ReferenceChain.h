/*
 * Processes audio the plain way and serves as the reference for KickChain. Reset gives the same
 * sample rate to every filter, the compressor, the limiter and both meters. OnParamChange turns a
 * parameter index into a band setting from fixed tables or into compressor settings. Process runs
 * each frame through the three bands, then the compressor, then the limiter, and updates the
 * meters once per block.
 */
#pragma once
// The product's processing chain and parameter handler written plainly from the equations,
// on the plain objects of ReferenceDsp.h: the yardstick for KickChain.

#include "ReferenceDsp.h"

namespace ref {

struct Chain {
  PeakFilter warmth, boxiness, click;
  Compressor compressor;
  Limiter limiter;
  Meter grMeter, outMeter;

  void Reset(double fs) {
    warmth.SetSampleRate(fs);
    boxiness.SetSampleRate(fs);
    click.SetSampleRate(fs);
    compressor.SetSampleRate(fs);
    limiter.SetSampleRate(fs);
    grMeter.SetSampleRate(fs);
    outMeter.SetSampleRate(fs);
  }

  // The parameter handler; params holds the real values of all 17 parameters.
  void OnParamChange(int idx, const double* params) {
    // Rows are the bands and columns the steps 0..2. For example, idx 7 gives band (7-3)/3 = 1 and
    // kind 4%3 = 1, so step 2 sets gain -12.
    static const double freq[3][3] = {{50, 90, 130}, {180, 300, 420}, {1000, 2500, 4000}};
    static const double gain[3][3] = {{3, 6, 9}, {-4, -8, -12}, {3, 6, 9}};
    static const double qual[3][3] = {{1, 2, 4}, {1, 2, 4}, {1, 2, 4}};
    PeakFilter* bands[3] = {&warmth, &boxiness, &click};
    if (idx < 0 || idx >= 17) {
      return;
    }
    if (idx <= 11) {
      // Truncates toward zero, so 0.99 becomes 0 and -1.0 becomes -1, which turns bypass on for
      // idx 0..2.
      int v = static_cast<int>(params[idx]);
      if (idx <= 2) {
        bands[idx]->SetBypass(v != 0);
        return;
      }
      int band = (idx - 3) / 3;
      int kind = (idx - 3) % 3;
      // A step outside 0..2 leaves the band as it was.
      if (v < 0 || v > 2) {
        return;
      }
      if (kind == 0) {
        bands[band]->SetFrequency(freq[band][v]);
      } else if (kind == 1) {
        bands[band]->SetGain(gain[band][v]);
      } else {
        bands[band]->SetQ(qual[band][v]);
      }
      return;
    }
    switch (idx) {
      case 12:
        // The cases fall through, so every setting from idx onward is reapplied. For example, idx
        // 14 sets attack, release and makeup.
        compressor.SetRatio(params[12]);
        [[fallthrough]];
      case 13:
        // Parameter 13 holds a depth, so 20 becomes a threshold of -20 dB.
        compressor.SetThreshold(-params[13]);
        [[fallthrough]];
      case 14:
        compressor.SetAttack(params[14]);
        [[fallthrough]];
      case 15:
        compressor.SetRelease(params[15]);
        [[fallthrough]];
      default:
        compressor.SetMakeupGain(params[16]);
    }
  }

  // The meters take in the whole block at once.
  void Process(const double* inL, const double* inR, double* outL, double* outR, int n, int mode) {
    double lowestGainChange = 0;
    double peak = 0;
    for (int i = 0; i < n; ++i) {
      double L = inL[i], R = inR[i];
      warmth.Process(L, R);
      boxiness.Process(L, R);
      click.Process(L, R);
      compressor.Process(L, R, mode);
      limiter.Process(L, R);
      // Keeps the block's lowest gain change, which is its deepest reduction.
      lowestGainChange =
          i == 0 ? compressor.gainChange : std::min(lowestGainChange, compressor.gainChange);
      peak = std::max(peak, std::max(std::fabs(R), std::fabs(L)));
      outL[i] = L;
      outR[i] = R;
    }
    // Empty or negative blocks leave both meters untouched.
    if (n > 0) {
      grMeter.SetGainChangeOfBlock(lowestGainChange, n);
      outMeter.SetPeakOfBlock(peak, n);
    }
  }
};

}  // namespace ref
