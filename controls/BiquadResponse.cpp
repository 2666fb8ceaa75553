/*
 * Evaluates a second-order section's magnitude in dB at one frequency directly from its real
 * coefficients, without complex arithmetic.
 */
#include "BiquadResponse.h"

#include <algorithm>
#include <cmath>

double BiquadMagnitudeDb(const Biquad& c, double hz, double sampleRate) {
  const double w = 2.0 * M_PI * hz / sampleRate;
  const double cos1 = std::cos(w), cos2 = std::cos(2.0 * w);
  const double numerator = c.b0 * c.b0 + c.b1 * c.b1 + c.b2 * c.b2 +
                           2.0 * (c.b0 * c.b1 + c.b1 * c.b2) * cos1 + 2.0 * c.b0 * c.b2 * cos2;
  const double denominator =
      1.0 + c.a1 * c.a1 + c.a2 * c.a2 + 2.0 * (c.a1 + c.a1 * c.a2) * cos1 + 2.0 * c.a2 * cos2;
  // Clamping both terms avoids log10(0) and division by zero. A numerator of 0 gives 10 *
  // log10(1e-30 / denominator), about -300 dB for a unit denominator.
  constexpr double kTiny = 1e-30;
  return 10.0 * std::log10(std::max(numerator, kTiny) / std::max(denominator, kTiny));
}
