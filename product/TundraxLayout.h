#pragma once
// The editor's layout as plain data: the bitmap resources (id, file under the bundle's
// resources/img/ folder, frame count) and the 22 controls in the order the editor attaches
// them after the background (which is also the drawing order). The product's constructor
// builds the editor from it; the artwork generator draws each control's place on the
// background from it. Constants only: any thread, no state.
//
// A control placed by a point gets the rectangle (x, y, x + W, y + H / N) from its bitmap
// (W × H, N frames); the compressor knobs have an explicit rectangle whose upper
// kLabelStripHeight rows are the label strip and whose lower 75 × 75 pixels show the knob.

#include "TundraxParams.h"

namespace tundrax::layout {

inline constexpr int kEditorWidth = 900;
inline constexpr int kEditorHeight = 620;
inline constexpr const char* kResourceFolder = "resources/img/";
inline constexpr int kLabelStripHeight = 32;
inline constexpr int kKnobFrameSize = 75;
// The selectors take clicks in this many pixels at their left, where the art draws the knob.
inline constexpr int kSelectorClickWidth = 61;

enum ResourceId : int {
  kBackgroundImage = 101,
  kBypassWarmthImage = 105,
  kBypassBoxinessImage = 106,
  kBypassClickImage = 107,
  kFreqWarmthImage = 108,
  kFreqBoxinessImage = 109,
  kFreqClickImage = 110,
  kGainWarmthImage = 111,
  kGainBoxinessImage = 112,
  kGainClickImage = 113,
  kQValuesImage = 114,
  kQIconImage = 115,
  kCompressorKnobImage = 116,
  kGainReductionMeterImage = 117,
  kOutputMeterImage = 118,
};

struct Resource {
  int id;
  const char* file;  // inside kResourceFolder
  int frames;        // stacked vertically
};

inline constexpr Resource kResources[] = {
    {kBackgroundImage, "background.png", 1},
    {kBypassWarmthImage, "bypassWarmth.png", 2},
    {kBypassBoxinessImage, "bypassBoxiness.png", 2},
    {kBypassClickImage, "bypassClick.png", 2},
    {kFreqWarmthImage, "freqWarmth.png", 3},
    {kFreqBoxinessImage, "freqBoxiness.png", 3},
    {kFreqClickImage, "freqClick.png", 3},
    {kGainWarmthImage, "gainWarmth.png", 3},
    {kGainBoxinessImage, "gainBoxiness.png", 3},
    {kGainClickImage, "gainClick.png", 3},
    {kQValuesImage, "QValues.png", 3},
    {kQIconImage, "QIcon.png", 1},
    {kCompressorKnobImage, "compressorKnob.png", 101},
    {kGainReductionMeterImage, "meterGainreduction.png", 101},
    {kOutputMeterImage, "meterOutput.png", 101},
};

// Null for an unknown id.
constexpr const Resource* FindResource(int id) {
  for (const Resource& r : kResources)
    if (r.id == id) return &r;
  return nullptr;
}

enum class ControlKind {
  kSwitch,        // ISwitchControl: two-frame bypass switch
  kStepSelector,  // ControlStepSelector: three positions, stepped by clicks at its left
  kQSwitch,       // ControlQSwitch: three click columns
  kIcon,          // IBitmapControl without a parameter
  kHoverKnob,     // ControlKnobHover: label strip above a 101-frame knob
  kPeakMeter,     // ControlPeakMeter: 101 frames, -48 dB .. 0 dB
};

inline constexpr int kNoParam = -1;

struct Control {
  ControlKind kind;
  int param;                   // ETundraxParam, or kNoParam
  int resource;                // ResourceId
  int x, y;                    // top-left corner
  int right = 0, bottom = 0;   // explicit rectangle (hover knobs); 0: the bitmap gives the size
  int labelHeight = 0;         // hover knobs: rows of the label strip
  bool negateDisplay = false;  // hover knobs: value shown with a leading "-"
};

inline constexpr Control kControls[] = {
    {ControlKind::kSwitch, kBypassWarmth, kBypassWarmthImage, 28, 97},
    {ControlKind::kSwitch, kBypassBoxiness, kBypassBoxinessImage, 314, 97},
    {ControlKind::kSwitch, kBypassClick, kBypassClickImage, 600, 97},
    {ControlKind::kStepSelector, kWarmthFrequency, kFreqWarmthImage, 32, 264},
    {ControlKind::kStepSelector, kBoxinessFrequency, kFreqBoxinessImage, 318, 264},
    {ControlKind::kStepSelector, kClickFrequency, kFreqClickImage, 603, 264},
    {ControlKind::kStepSelector, kWarmthGain, kGainWarmthImage, 178, 264},
    {ControlKind::kStepSelector, kBoxinessGain, kGainBoxinessImage, 464, 264},
    {ControlKind::kStepSelector, kClickGain, kGainClickImage, 749, 264},
    {ControlKind::kQSwitch, kWarmthQuality, kQValuesImage, 29, 325},
    {ControlKind::kQSwitch, kBoxinessQuality, kQValuesImage, 317, 326},
    {ControlKind::kQSwitch, kClickQuality, kQValuesImage, 603, 326},
    {ControlKind::kIcon, kNoParam, kQIconImage, 30, 342},
    {ControlKind::kIcon, kNoParam, kQIconImage, 318, 342},
    {ControlKind::kIcon, kNoParam, kQIconImage, 604, 343},
    {ControlKind::kHoverKnob, kRatio, kCompressorKnobImage, 65, 428, 140, 535, kLabelStripHeight},
    {ControlKind::kHoverKnob, kThreshold, kCompressorKnobImage, 237, 428, 312, 535,
     kLabelStripHeight, true},
    {ControlKind::kHoverKnob, kAttack, kCompressorKnobImage, 408, 428, 483, 535, kLabelStripHeight},
    {ControlKind::kHoverKnob, kRelease, kCompressorKnobImage, 580, 428, 655, 535,
     kLabelStripHeight},
    {ControlKind::kHoverKnob, kMakeup, kCompressorKnobImage, 754, 428, 829, 535, kLabelStripHeight},
    {ControlKind::kPeakMeter, kNoParam, kGainReductionMeterImage, 92, 397},
    {ControlKind::kPeakMeter, kNoParam, kOutputMeterImage, 92, 583},
};

inline constexpr int kControlCount = int(sizeof kControls / sizeof kControls[0]);
static_assert(kControlCount == 22);

// The band charts: each band's live response over the input's spectrum, attached after the
// controls above, in the well the background draws at the top of the band's column. The plot
// (the chart inset by kChartInset) has a log frequency axis from kChartLowHz to kChartHighHz
// and the response from +kChartRangeDb at its top to -kChartRangeDb at its bottom; the
// spectrum's levels run from kSpectrumTopDb to kSpectrumBottomDb over the same height. The
// background draws the grid and labels of these axes.
struct Chart {
  int band;  // 0 Warmth, 1 Boxiness, 2 Click
  int x, y, right, bottom;
};

inline constexpr Chart kCharts[3] = {
    {0, 28, 140, 294, 238},
    {1, 314, 140, 580, 238},
    {2, 600, 140, 866, 238},
};
inline constexpr int kChartInset = 6;
inline constexpr double kChartLowHz = 20.0;
inline constexpr double kChartHighHz = 20000.0;
inline constexpr double kChartRangeDb = 12.0;
inline constexpr double kSpectrumTopDb = 0.0;
inline constexpr double kSpectrumBottomDb = -72.0;

// Each band's colour (A, R, G, B bytes in memory order, as the raster's pixels): the art draws
// its name and selectors in it, the chart its curve.
inline constexpr unsigned kBandColours[3] = {
    255u | 255u << 8 | 154u << 16 | 66u << 24,   // Warmth: orange
    255u | 98u << 8 | 214u << 16 | 164u << 24,   // Boxiness: green
    255u | 176u << 8 | 146u << 16 | 255u << 24,  // Click: violet
};

// Positions in kControls of the controls the plug-in keeps pointers to or feeds.
enum ControlIndex : int {
  kWarmthQIconControl = 12,
  kBoxinessQIconControl = 13,
  kClickQIconControl = 14,
  kGainReductionMeterControl = 20,
  kOutputMeterControl = 21,
};
inline constexpr int kQIconControls[3] = {kWarmthQIconControl, kBoxinessQIconControl,
                                          kClickQIconControl};
static_assert(kControls[kWarmthQIconControl].kind == ControlKind::kIcon &&
              kControls[kBoxinessQIconControl].kind == ControlKind::kIcon &&
              kControls[kClickQIconControl].kind == ControlKind::kIcon);
static_assert(kControls[kGainReductionMeterControl].resource == kGainReductionMeterImage &&
              kControls[kOutputMeterControl].resource == kOutputMeterImage);

}  // namespace tundrax::layout
