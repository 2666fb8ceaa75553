/*
 * Turns a bell band's frequency, quality and gain into normalised biquad coefficients, falling
 * back to the identity for settings the guard rejects.
 */
#include "PeakCoefficients.h"

#include <cmath>

namespace {

bool HasSoundBell(double sampleRate, double frequency, double quality, double gain) {
  return std::isfinite(sampleRate) && std::isfinite(frequency) && std::isfinite(quality) &&
         std::isfinite(gain) && sampleRate > 0.0 && frequency > 0.0 &&
         frequency < sampleRate * 0.5 && quality > 0.0;
}

}  // namespace

BiquadCoefficients PeakCoefficients(double sampleRate, double frequency, double quality,
                                    double gainDb) {
  if (!HasSoundBell(sampleRate, frequency, quality, gainDb)) return {};
  // 2π·f/fs: 1 kHz at 48 kHz gives about 0.131 rad.
  const double w0 = (frequency * 6.283185307179586) / sampleRate;
  // ln(2)/2 rounded to single precision, used as it stands.
  const double s = std::sinh((1.0 / quality) * 0.3465735912322998);
  // With a quality of 1, sinh gives about 0.3536, so qPrime is about 1.414.
  const double qPrime = 1.0 / (s + s);
  const double alpha = std::sin(w0) / (qPrime + qPrime);
  // A gain of 0 dB gives a = 1, so b0 = 1, b2 = a2 and b1 = a1: unity gain at every frequency.
  const double a = std::pow(10.0, gainDb / 40.0);
  const double a0 = 1.0 + alpha / a;
  BiquadCoefficients c;
  c.b0 = (1.0 + a * alpha) / a0;
  c.b1 = (-2.0 * std::cos(w0)) / a0;
  c.a1 = c.b1;
  c.b2 = (1.0 - a * alpha) / a0;
  c.a2 = (1.0 - alpha / a) / a0;
  return c;
}
