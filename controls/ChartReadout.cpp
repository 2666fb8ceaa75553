/*
 * Formats the hover-box texts into fixed buffers, rounding first so that unit and sign agree with
 * the printed digits.
 */
#include "ChartReadout.h"

#include <cmath>
#include <cstdio>

std::string ChartFrequencyText(double hz) {
  char text[32];
  // Testing the rounded value sends 999.6 Hz to the kHz branch, which prints "1 kHz" rather than
  // "1000 Hz".
  if (std::round(hz) < 1000.0) {
    std::snprintf(text, sizeof text, "%.0f Hz", hz);
  } else {
    std::snprintf(text, sizeof text, "%.3g kHz", hz / 1000.0);
  }
  return text;
}

std::string ChartLevelText(double db, int decimals) {
  const double scale = decimals > 0 ? 10.0 : 1.0;
  const double rounded = std::round(db * scale) / scale;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.*f dB", decimals > 0 ? 1 : 0, std::fabs(rounded));
  // A level that rounds to zero, such as -0.04 with one decimal, prints unsigned because -0.0
  // compares equal to 0.0.
  if (rounded == 0.0) return digits;
  return (rounded < 0.0 ? "\xE2\x88\x92" : "+") + std::string(digits);
}

std::string ChartReadout(const std::string& frequency, const std::string& level) {
  return frequency + " \xC2\xB7 " + level;
}
