/*
 * Holds the table of the three bands and the two formatters that turn a band's step values into
 * the labels on its selectors.
 */
#include "Bands.h"

#include "Palette.h"
#include "Text.h"
#include "product/TundraxLayout.h"

#include <cstdio>
#include <cstdlib>

namespace artgen {
namespace layout = tundrax::layout;

// Row i of a band's frequency and gain selectors shows element i of its frequencies and gains; the
// last three fields are the resource ids its bypass, frequency and gain strips are stored under.
const Band kBands[3] = {
    {"Warmth",
     "low-end body",
     palette::kWarmth,
     28,
     {50, 90, 130},
     {3, 6, 9},
     layout::kBypassWarmthImage,
     layout::kFreqWarmthImage,
     layout::kGainWarmthImage},
    {"Boxiness",
     "cardboard mids",
     palette::kBoxiness,
     314,
     {180, 300, 420},
     {-4, -8, -12},
     layout::kBypassBoxinessImage,
     layout::kFreqBoxinessImage,
     layout::kGainBoxinessImage},
    {"Click",
     "beater attack",
     palette::kClick,
     600,
     {1000, 2500, 4000},
     {3, 6, 9},
     layout::kBypassClickImage,
     layout::kFreqClickImage,
     layout::kGainClickImage},
};

// %g drops trailing zeros, so 2500 gives "2.5 kHz", 1000 gives "1 kHz" and 130 gives "130 Hz".
std::string FrequencyText(double hz) {
  char text[32];
  if (hz >= 1000)
    snprintf(text, sizeof text, "%g kHz", hz / 1000);
  else
    snprintf(text, sizeof text, "%g Hz", hz);
  return text;
}

// Zero counts as positive and reads "+0 dB"; -8 reads as MinusSign() followed by "8 dB".
std::string GainText(int db) {
  return (db < 0 ? MinusSign() : std::string("+")) + std::to_string(std::abs(db)) + " dB";
}

}  // namespace artgen
