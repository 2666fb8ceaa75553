#pragma once
// Decibel conversions of two values at once, for the compressor's gain computer: a level in dB
// from a magnitude, and a linear gain from a change in dB. Polynomials in SSE2 lanes, with no
// call into the math library and no table; each lane is computed as it would be alone.
//
// Accuracy, against the plain formulas evaluated in double precision (tests/dsp/DecibelTest.cpp
// sweeps both over every magnitude the product meets and over whole binades):
// - LevelDbPair(v) = 20·log10(v) within 2.5e-13 dB for levels within ±640 dB and within 4e-16
//   relative beyond, for every positive normal v; not for 0, denormals, infinities or
//   not-a-number.
// - GainOfDbPair(db) = 10^(db/20) within 4e-13 relative for |db| ≤ 6000 dB, and exactly 1 for
//   a change of 0; not for changes beyond ±6000 dB, infinities or not-a-number.
// The compressor needs its gain within 1e-12 relative of the plain formulas': a level off by
// d dB moves the gain by at most 0.115·d relative, so both conversions leave a wide margin,
// but a polynomial one degree shorter than below would not (tools/polyfit/remez.py fits them
// and prints the errors of each degree).

#include "DspMath.h"

namespace decibel_pair {

// log2(m) = s·P(s²), s = (m - 1) / (m + 1), for m in [√½, √2): |s| ≤ 0.1716; the minimax P
// of degree 5 is off by at most 7.8e-14, so log2(m) by at most 1.4e-14.
inline constexpr double kLog2Coefficients[] = {
    2.8853900817778495, 0.9617966941139584, 0.577077942199669,
    0.4122092679010476, 0.3199051010470722, 0.28290816872520574,
};
// 2^f = 1 + f·Q(f) for |f| ≤ 1/4; the minimax Q of degree 6 is off by at most 1.3e-12 relative
// to 2^f, so 2^f by at most 3.2e-13 relative.
inline constexpr double kExp2Coefficients[] = {
    0.6931471805601385,    0.24022650699407644,    0.055504108611753436,   0.009618124609564144,
    0.0013333578499631338, 0.00015417963461664396, 1.5238427514376876e-05,
};
inline constexpr double kDbPerOctave = 6.020599913279624;         // 20·log10(2)
inline constexpr double kHalfOctavesPerDb = 0.33219280948873623;  // 2 / kDbPerOctave

template <std::size_t N>
inline StereoPair Horner(const double (&c)[N], StereoPair x) {
  StereoPair y = _mm_set1_pd(c[N - 1]);
  for (std::size_t i = N - 1; i-- > 0;) {
    y = y * x + _mm_set1_pd(c[i]);
  }
  return y;
}

}  // namespace decibel_pair

// 20·log10 of each lane; see above for the lanes it answers.
inline StereoPair LevelDbPair(StereoPair v) {
  using namespace decibel_pair;
  const __m128i bits = _mm_castpd_si128(v);
  // v = 2^e·m with m in [√½, √2): the high word's distance from √½'s high word, shifted down
  // arithmetically, is e; taking e from the exponent field leaves m.
  const __m128i sqrtHalfHigh = _mm_set_epi32(0x3fe6a09e, 0, 0x3fe6a09e, 0);
  const __m128i offset = _mm_sub_epi32(bits, sqrtHalfHigh);
  const __m128i exponentField = _mm_and_si128(offset, _mm_set_epi32(-0x100000, 0, -0x100000, 0));
  const StereoPair m = _mm_castsi128_pd(_mm_sub_epi32(bits, exponentField));
  const StereoPair e =
      _mm_cvtepi32_pd(_mm_shuffle_epi32(_mm_srai_epi32(offset, 20), _MM_SHUFFLE(3, 1, 3, 1)));
  const StereoPair one = _mm_set1_pd(1.0);
  const StereoPair s = (m - one) / (m + one);  // m - 1 is exact
  const StereoPair log2v = e + s * Horner(kLog2Coefficients, s * s);
  return log2v * _mm_set1_pd(kDbPerOctave);
}

// 10^(db/20) of each lane; see above for the accuracy.
inline StereoPair GainOfDbPair(StereoPair db) {
  using namespace decibel_pair;
  // 10^(db/20) = 2^(h/2) with h = db·2·log2(10)/20, split into h = k + 2f, k an integer.
  const StereoPair h = db * _mm_set1_pd(kHalfOctavesPerDb);
  // Adding 1.5·2^52 rounds h to the integer k, which then sits in the low bits.
  const StereoPair shifter = _mm_set1_pd(0x1.8p52);
  const StereoPair shifted = h + shifter;
  const StereoPair k = shifted - shifter;
  const StereoPair f = (h - k) * _mm_set1_pd(0.5);  // |f| ≤ 1/4
  const StereoPair one = _mm_set1_pd(1.0);
  const StereoPair p = one + f * Horner(kExp2Coefficients, f);
  // 2^(k/2) = 2^floor(k/2), times √2 for an odd k: the odd bit becomes a mask of √2's bits
  // that differ from 1's; floor(k/2) is added to the exponent field.
  const __m128i kBits = _mm_castpd_si128(shifted);
  const __m128i odd =
      _mm_shuffle_epi32(_mm_srai_epi32(_mm_slli_epi64(kBits, 63), 31), _MM_SHUFFLE(3, 3, 1, 1));
  const StereoPair sqrtTwoOrOne = _mm_or_pd(
      one,
      _mm_and_pd(_mm_castsi128_pd(odd), _mm_castsi128_pd(_mm_set1_epi64x(0x0006a09e667f3bcdLL))));
  const __m128i octaves = _mm_slli_epi64(_mm_srli_epi64(kBits, 1), 52);
  return _mm_castsi128_pd(_mm_add_epi64(_mm_castpd_si128(p * sqrtTwoOrOne), octaves));
}
