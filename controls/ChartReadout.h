#pragma once
// The texts a chart's hover box is made of: "112 Hz", "2.35 kHz", "−18 dB", "+4.5 dB". Negative
// levels take the minus sign U+2212, as the artwork's labels do. Any thread; no state.
#include <string>

// Whole hertz below 1 kHz, three significant digits in kHz from there.
std::string ChartFrequencyText(double hz);
// The level rounded to `decimals` places (0 or 1), signed unless it rounds to 0.
std::string ChartLevelText(double db, int decimals);
// The two joined by a middle dot: "112 Hz · −18 dB".
std::string ChartReadout(const std::string& frequency, const std::string& level);
