// The compressor's decibel conversions (DecibelPair.h) against the formulas in extended
// precision: every level the compressor meets in fine steps, and every binade of doubles in
// coarser ones, each within the documented bound. The bounds are a few percent above the errors
// of the polynomials as fitted: a polynomial one degree shorter misses them by far.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "DecibelPair.h"

namespace {

// The largest error of LevelDbPair over the magnitudes given, two at a time: absolute in dB
// within ±640 dB, relative beyond.
struct LevelErrors {
  double absolute = 0.0, relative = 0.0;

  void Add(double v0, double v1) {
    const StereoPair level = LevelDbPair(_mm_set_pd(v1, v0));
    Compare(level[0], v0);
    Compare(level[1], v1);
  }
  void Compare(double level, double v) {
    const long double exact = 20.0L * std::log10(static_cast<long double>(v));
    const double error = static_cast<double>(std::fabs(level - exact));
    if (std::fabs(exact) <= 640.0L) {
      absolute = std::max(absolute, error);
    } else {
      relative = std::max(relative, error / static_cast<double>(std::fabs(exact)));
    }
  }
};

double GainError(double db) {
  const double gain = GainOfDbPair(_mm_set1_pd(db))[0];
  const long double exact = std::pow(10.0L, static_cast<long double>(db) / 20.0L);
  return static_cast<double>(std::fabs((gain - exact) / exact));
}

TEST(Decibel, LevelOfEveryMagnitude) {
  LevelErrors errors;
  // -200 to +30 dBFS in steps of 1/10000 dB.
  for (int step = -2000000; step <= 300000; step += 2) {
    errors.Add(std::pow(10.0, step * 1e-4 / 20), std::pow(10.0, (step + 1) * 1e-4 / 20));
  }
  std::printf("-200..+30 dBFS: level off by at most %.3g dB\n", errors.absolute);
  // 1024 mantissas in every binade of normal doubles, and the ends of the range.
  for (int exponent = -1022; exponent <= 1023; ++exponent) {
    for (int m = 0; m < 1024; m += 2) {
      errors.Add(std::ldexp(1.0 + m / 1024.0, exponent),
                 std::ldexp(1.0 + (m + 1) / 1024.0, exponent));
    }
  }
  errors.Add(DBL_MIN, DBL_MAX);
  errors.Add(std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0));
  std::printf("every binade: level off by at most %.3g dB within +-640 dB, %.3g relative beyond\n",
              errors.absolute, errors.relative);
  EXPECT_LE(errors.absolute, 2.5e-13);
  EXPECT_LE(errors.relative, 4e-16);
  EXPECT_EQ(LevelDbPair(_mm_set1_pd(1.0))[0], 0.0);
}

TEST(Decibel, GainOfEveryChange) {
  double largest = 0.0;
  // -240 to +240 dB in steps of 1/1000 dB, then the whole range in steps of 1/10 dB.
  for (int step = -240000; step <= 240000; ++step) {
    largest = std::max(largest, GainError(step * 1e-3));
  }
  for (int step = -60000; step <= 60000; ++step) {
    largest = std::max(largest, GainError(step * 1e-1));
  }
  std::printf("gain off by at most %.3g relative\n", largest);
  EXPECT_LE(largest, 4e-13);
  const StereoPair unity = GainOfDbPair(_mm_set_pd(-0.0, 0.0));
  EXPECT_EQ(unity[0], 1.0);
  EXPECT_EQ(unity[1], 1.0);
}

}  // namespace
