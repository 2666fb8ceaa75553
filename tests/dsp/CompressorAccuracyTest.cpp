// The compressor against the plain formulas (ref::Compressor): the gain of every frame within
// 1e-12 relative, over every level from -200 to +30 dBFS, at the corners of threshold, ratio,
// attack and release. First the static curve alone (instant attack and release, so each frame
// shows the gain computer's answer for its level), then the envelope's corners over ramps up
// and down the whole range.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ChainHarness.h"
#include "Compressor.h"
#include "reference/ReferenceDsp.h"

namespace {

constexpr double kGainTolerance = 1e-12;  // relative

struct Setting {
  double threshold, ratio, attackMs, releaseMs, sampleRate;
};

// Square-wave frames whose level in dBFS follows `levels`, the right channel 6 dB below the
// left (the mean detects 1.76 dB below the left).
std::vector<double> Frames(const std::vector<double>& levels) {
  std::vector<double> frames;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const double v = (i % 2 ? -1.0 : 1.0) * std::pow(10.0, levels[i] / 20.0);
    frames.push_back(v);
    frames.push_back(v * 0.5);
  }
  return frames;
}

// Runs both compressors over the frames (the real one in blocks of 64) and returns the largest
// relative difference of a frame's gain, checking every frame's gain change on the way.
double LargestGainDifference(const Setting& s, const std::vector<double>& input) {
  Compressor fast;
  ref::Compressor plain;
  fast.SetThreshold(s.threshold);
  plain.SetThreshold(s.threshold);
  fast.SetRatio(s.ratio);
  plain.SetRatio(s.ratio);
  fast.SetAttack(s.attackMs);
  plain.SetAttack(s.attackMs);
  fast.SetRelease(s.releaseMs);
  plain.SetRelease(s.releaseMs);
  fast.SetSampleRate(s.sampleRate);
  plain.SetSampleRate(s.sampleRate);
  std::vector<double> output = input;
  const int frames = static_cast<int>(input.size() / 2);
  double largest = 0.0;
  for (int start = 0; start < frames; start += Compressor::kMaxBlockFrames) {
    const int n = std::min(Compressor::kMaxBlockFrames, frames - start);
    fast.ProcessBlock(output.data() + 2 * start, n, 2);
    for (int i = start; i < start + n; ++i) {
      double l = input[2 * i], r = input[2 * i + 1];
      plain.Process(l, r, 2);
      largest = std::max(largest, std::fabs(output[2 * i] / l - 1.0));
      largest = std::max(largest, std::fabs(output[2 * i + 1] / r - 1.0));
    }
    EXPECT_NEAR(fast.GetGainChange(), plain.gainChange, kGainChangeToleranceDb)
        << "threshold " << s.threshold << ", ratio " << s.ratio << ", frame " << start + n - 1;
  }
  return largest;
}

const double kThresholds[] = {0.0, -20.0, -48.0, -100.0, -200.0};
const double kRatios[] = {1.0, 1.1, 4.0, 20.0};

TEST(CompressorAccuracy, StaticCurveAtEveryLevel) {
  std::vector<double> levels;  // -200 to +30 dBFS in steps of 1/500 dB
  for (int step = -100000; step <= 15000; ++step) {
    levels.push_back(step / 500.0);
  }
  const std::vector<double> input = Frames(levels);
  double largest = 0.0;
  for (double threshold : kThresholds) {
    for (double ratio : kRatios) {
      const double d = LargestGainDifference({threshold, ratio, 0.0, 0.0, 48000}, input);
      EXPECT_LE(d, kGainTolerance) << "threshold " << threshold << ", ratio " << ratio;
      largest = std::max(largest, d);
    }
  }
  std::printf("static curve: gain off by at most %.3g relative\n", largest);
}

TEST(CompressorAccuracy, EnvelopeCornersOverTheWholeRange) {
  std::vector<double> levels;  // up from -200 to +30 dBFS and down again, 1/100 dB a frame
  for (int step = -20000; step <= 3000; ++step) {
    levels.push_back(step / 100.0);
  }
  levels.insert(levels.end(), levels.rbegin(), levels.rend());
  levels.insert(levels.end(), 48000, -300.0);  // the release to the end
  const std::vector<double> input = Frames(levels);
  double largest = 0.0;
  for (double threshold : {0.0, -48.0}) {
    for (double ratio : {4.0, 20.0}) {
      for (double attack : {1.0, 100.0}) {
        for (double release : {1.0, 500.0}) {
          for (double rate : {44100.0, 192000.0}) {
            const double d =
                LargestGainDifference({threshold, ratio, attack, release, rate}, input);
            EXPECT_LE(d, kGainTolerance)
                << "threshold " << threshold << ", ratio " << ratio << ", attack " << attack
                << " ms, release " << release << " ms, " << rate << " Hz";
            largest = std::max(largest, d);
          }
        }
      }
    }
  }
  std::printf("envelope corners: gain off by at most %.3g relative\n", largest);
}

}  // namespace
