#pragma once
// Compressor: the kick processor's stereo-linked compressor. A level detector (mean of both
// magnitudes, or the left one, in dB), a hard-knee gain computer (threshold, ratio), an
// attack/release envelope on the gain reduction, and a make-up gain smoothed over 20 ms.
// Both channels always receive the same gain.
//
// Threads: the product calls the setters from its parameter and reset handlers and
// ProcessBlock from the audio thread, all under the plug-in lock; the object has no lock of
// its own. Plain value; no allocation.
//
// ProcessBlock works on blocks of up to kMaxBlockFrames frames, two frames per SSE2 operation
// where the frames do not depend on each other:
// 1. The magnitudes of all frames. The level 20·log10(v) only decides "above the threshold or
//    not" unless it is above: SetThreshold precomputes a linear bound 10^(threshold/20)·(1 -
//    1e-9), and any v at or below it is below the threshold by at least 8.7e-9 dB, far more
//    than the level can be off, so it has no reduction.
// 2. A block in which no magnitude is above the bound, with the envelope at rest and the
//    make-up smoother settled, is idle: its samples are multiplied by the make-up gain, which
//    gives the bits of the plain equations (1.0 · gain is the gain itself).
// 3. Otherwise the reduction of every frame from its level (LevelDbPair), the envelope over
//    the block frame by frame, then the gains 10^(-envelope/20) (GainOfDbPair) times the
//    make-up gain. Against the plain equations in double precision, each frame's gain is
//    within 1e-12 relative for levels up to 6000 dB over the threshold (tests/dsp
//    DecibelTest and CompressorAccuracyTest); a zero reduction gives a gain of exactly 1.

#include "EnvelopeFollower.h"
#include "OnePoleSmoother.h"

class Compressor {
 public:
  static constexpr double kFloorDb = -96.0;  // the level when nothing is detected
  static constexpr double kMakeupTimeMs = 20.0;
  static constexpr int kMaxBlockFrames = 64;
  // Reductions are held within ±6000 dB, where GainOfDbPair is accurate; only overflowing
  // samples come near.
  static constexpr double kReductionLimit = 6000.0;

  Compressor();

  // Envelope rate (its state kept), then smoother rate (its state restarts from 0).
  void SetSampleRate(double sampleRate);
  // A ratio that is not above 0 (or not a number) would divide by zero or turn the curve
  // upside down into an ever-growing gain; it is stored as 1 (no compression).
  void SetRatio(double ratio);
  void SetThreshold(double thresholdDb);
  void SetAttack(double ms) { mEnvelope.SetAttack(ms); }
  void SetRelease(double ms) { mEnvelope.SetRelease(ms); }
  void SetMakeupGain(double gainDb);

  // Compresses n (1..kMaxBlockFrames) interleaved pairs in place. detectionMode 2 detects the
  // mean of both magnitudes, 1 the left magnitude only; any other mode detects nothing
  // (-96 dB).
  void ProcessBlock(double* frames, int n, int detectionMode);

  // One frame of ProcessBlock.
  void Process(double& left, double& right, int detectionMode);

  // The gain applied by the last frame, in dB (0 or below for ratios of 1 or more).
  double GetGainChange() const { return mGainChange; }
  // The lowest gain change of the last block's frames (the most reduction), in dB.
  double GetBlockGainChange() const { return mBlockGainChange; }

  // Restarts the envelope (from no reduction) and the make-up smoother (from 0) when their
  // states became infinite or not a number, which only overflow can cause.
  void ClearNonFiniteState();

  double GetRatio() const { return mRatio; }
  double GetThreshold() const { return mThreshold; }
  double GetMakeupGain() const { return mMakeupGain; }
  const EnvelopeFollower& GetEnvelope() const { return mEnvelope; }
  const OnePoleSmoother& GetMakeupSmoother() const { return mMakeupSmoother; }

 private:
  // Every frame's reduction before the envelope into reductions (n rounded up to even; the
  // padding frame detects 0), held within ±kReductionLimit; returns whether any magnitude is
  // above the threshold bound. Two frames at a time, with LevelDbPair for the levels.
  template <int kMode, bool kFloorAboveThreshold>
  bool Reductions(const double* frames, int n, double* reductions) const;
  // The same with log10 from the math library, frame by frame, for thresholds so low that
  // magnitudes below the normal range count.
  bool ReductionsOfAnyMagnitude(const double* frames, int n, int detectionMode,
                                double* reductions) const;
  // Multiplies the frames by 10^(-reduction/20) times the make-up smoother's output; returns
  // the largest reduction.
  double ApplyGains(double* frames, int n, const double* reductions);
  template <bool kSteadyMakeup>
  double ScaleFrames(double* frames, int n, const double* reductions, const double* makeup);

  double Reduction(double level) const {
    const double over = level - mThreshold;
    return over - over / mRatio;
  }
  void UpdateDerived();

  double mRatio = 1.0;
  double mThreshold = 0.0;   // dBFS
  double mMakeupGain = 1.0;  // linear target
  double mGainChange = 0.0;  // dB
  double mBlockGainChange = 0.0;
  EnvelopeFollower mEnvelope;
  OnePoleSmoother mMakeupSmoother;
  // Derived from threshold and ratio.
  double mBelowThresholdBound = 0.0;
  double mFloorReduction = 0.0;       // the reduction of the floor level
  bool mFloorAboveThreshold = false;  // kFloorDb > threshold
};
