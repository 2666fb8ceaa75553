/*
 * Maps a layout control to the pixel box its strip frames occupy and to the band it belongs to,
 * reading only the shared layout tables.
 */
#include "Geometry.h"

namespace artgen {
namespace layout = tundrax::layout;

// Gives one frame's size for a resource id; the default branch serves every id not listed, so an
// unexpected id also gets 116 × 58.
FrameSize FrameSizeOf(int resource) {
  switch (resource) {
    case layout::kBackgroundImage:
      return {layout::kEditorWidth, layout::kEditorHeight};
    case layout::kBypassWarmthImage:
    case layout::kBypassBoxinessImage:
    case layout::kBypassClickImage:
      return {70, 28};
    case layout::kQValuesImage:
      return {84, 16};
    case layout::kQIconImage:
      return {84, 18};
    case layout::kCompressorKnobImage:
      return {layout::kKnobFrameSize, layout::kKnobFrameSize};
    case layout::kGainReductionMeterImage:
    case layout::kOutputMeterImage:
      return {kMeterWidth, kMeterHeight};
    default:  // the frequency and gain selectors
      return {116, 58};
  }
}

RECT ControlRect(const layout::Control& c) {
  // An explicit right edge above zero wins; otherwise the box is the frame size at (x, y), so a
  // bypass switch at (10, 20) gets {10, 20, 80, 48}.
  if (c.right > 0) return {c.x, c.y, c.right, c.bottom};
  const FrameSize size = FrameSizeOf(c.resource);
  return {c.x, c.y, c.x + size.width, c.y + size.height};
}

// Returns -1 for a control that belongs to no band.
int BandOf(const layout::Control& c) {
  switch (c.kind) {
    case layout::ControlKind::kSwitch:
      return c.param;  // the bypass parameters 0, 1, 2
    case layout::ControlKind::kStepSelector:
    case layout::ControlKind::kQSwitch:
      // Params 3–5 give band 0, 6–8 band 1 and 9–11 band 2.
      return (c.param - 3) / 3;  // three step parameters per band from 3 on
    case layout::ControlKind::kIcon:
      for (int band = 0; band < 3; ++band)
        if (&layout::kControls[layout::kQIconControls[band]] == &c) return band;
      return -1;
    default:
      return -1;
  }
}

}  // namespace artgen
