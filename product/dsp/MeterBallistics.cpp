/*
 * Holds the meter's out-of-line parts: the envelope setup, copying, the table of release powers,
 * the lock-free raise of the held peak and the mapping of the level to a strip frame. The table
 * depends on the envelope's release coefficient, so the constructor and SetSampleRate both rebuild
 * it after changing the envelope. The copy operations go through relaxed loads and stores because
 * the two atomics cannot be copied directly.
 */
#include "MeterBallistics.h"

#include <algorithm>
#include <cmath>
#include <iterator>

MeterBallistics::MeterBallistics() {
  // An attack of 0 matches MoveOverBlock, which jumps straight to any higher value, and the state
  // starting at the minimum makes a new meter read empty.
  mEnvelope.SetAttack(0.0);
  mEnvelope.SetRelease(kReleaseMs);
  mEnvelope.SetState(kMinimumDb);
  // Must follow SetRelease, so the table holds powers of the coefficient the envelope now reports.
  UpdateReleasePowers();
}

// std::atomic has no copy constructor, so the two atomics are initialised from their loaded
// values.
MeterBallistics::MeterBallistics(const MeterBallistics& other)
    : mDisplayedLevel(other.GetDisplayedLevel()),
      mHeldPeak(other.GetHeldPeak()),
      mEnvelope(other.mEnvelope),
      mLastPeak(other.mLastPeak),
      mLastPeakDb(other.mLastPeakDb),
      mLastPowerFrames(other.mLastPowerFrames),
      mLastPower(other.mLastPower) {
  std::copy(std::begin(other.mReleasePowers), std::end(other.mReleasePowers), mReleasePowers);
}

MeterBallistics& MeterBallistics::operator=(const MeterBallistics& other) {
  mDisplayedLevel.store(other.GetDisplayedLevel(), std::memory_order_relaxed);
  mHeldPeak.store(other.GetHeldPeak(), std::memory_order_relaxed);
  mEnvelope = other.mEnvelope;
  mLastPeak = other.mLastPeak;
  mLastPeakDb = other.mLastPeakDb;
  mLastPowerFrames = other.mLastPowerFrames;
  mLastPower = other.mLastPower;
  std::copy(std::begin(other.mReleasePowers), std::end(other.mReleasePowers), mReleasePowers);
  return *this;
}

void MeterBallistics::SetSampleRate(double sampleRate) {
  mEnvelope.SetSampleRate(sampleRate);
  // A new rate changes the release coefficient, so the tabled and cached powers are recomputed.
  UpdateReleasePowers();
  mDisplayedLevel.store(kMinimumDb, std::memory_order_relaxed);
  mHeldPeak.store(kMinimumLinear, std::memory_order_relaxed);
}

void MeterBallistics::UpdateReleasePowers() {
  for (int n = 0; n <= kTabledFrames; ++n) {
    mReleasePowers[n] = std::pow(mEnvelope.GetReleaseCoefficient(), n);
  }
  // Blocks that use the cache always have n above kTabledFrames, never 0, so this forces the next
  // such block to recompute its power.
  mLastPowerFrames = 0;
}

double MeterBallistics::RaiseHeldPeak(double magnitude, double held) {
  double p;
  for (;;) {
    p = magnitude > held ? magnitude : held;
    // Clamps to the range the meter shows: a magnitude of 2.5 becomes 1.0, that is 0 dB.
    if (kMinimumLinear >= p) {
      p = kMinimumLinear;
    } else if (p >= 1.0) {
      p = 1.0;
    }
    // On failure `held` is the value the drawing side stored meanwhile: start from it.
    if (p == held || mHeldPeak.compare_exchange_weak(held, p, std::memory_order_relaxed)) {
      break;
    }
  }
  // Only a peak that differs from the cached one costs a logarithm.
  return p == mLastPeak ? mLastPeakDb : LevelOfPeak(p);
}

double MeterBallistics::LevelOfPeak(double peak) {
  mLastPeak = peak;
  // A peak of 0.5 gives about -6.02 dB; kMinimumLinear gives -48.
  mLastPeakDb = 20.0 * std::log10(peak);
  return mLastPeakDb;
}

int MeterBallistics::GetFrame(int frameCount) const {
  // With 101 frames, a level of -24 gives 50.5, so frame 51. A level of 0 gives 100.5, so frame
  // 101. A level of -48 gives 0.5, so frame 1. Gain-change levels above 0 reach frameCount.
  const double position = (frameCount - 1) * (1.0 - GetDisplayedLevel() / kMinimumDb) + 0.5;
  // Compared before converting, so levels far out of range (or not a number) stay defined.
  if (!(position >= 1.0)) {
    return 1;
  }
  if (position >= frameCount) {
    return frameCount;
  }
  return static_cast<int>(position) + 1;
}

void MeterBallistics::ClearNonFiniteState() {
  mEnvelope.ClearNonFiniteState(kMinimumDb);
  // Only the displayed level is checked here; the envelope's own state is handled by the call
  // above.
  if (!std::isfinite(GetDisplayedLevel())) {
    mDisplayedLevel.store(kMinimumDb, std::memory_order_relaxed);
  }
}
