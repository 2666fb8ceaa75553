/*
 * Builds two preview panels from the finished strips, each starting from the background and
 * blitting one frame of every control's strip at that control's box. ComposeFirstFrames shows
 * every control at frame 1; ComposeOtherStates shows band 1 bypassed and dimmed, other selector
 * steps, set knob and meter values, and the negated knobs' value boxes.
 */
#include "Preview.h"

#include "Geometry.h"
#include "LICE_CachedFont.h"

namespace artgen {
namespace layout = tundrax::layout;
namespace {
// Frame k (1-based) of N for a normalised value, as the editor picks it.
int FrameFor(double value, int frames) {
  // Rounds to the nearest frame: 0.2 of 101 frames gives 100 × 0.2 + 0.5 = 20.5, truncated to 20,
  // so frame 21; results outside the range clamp to frame 1 or the last.
  const int i = int((frames - 1) * value + 0.5);
  return i < 0 ? 1 : i >= frames ? frames : i + 1;
}

void DrawFrame(LICE_IBitmap* panel, const Strips& strips, const layout::Control& c, int frame,
               float weight) {
  LICE_IBitmap* strip = strips.at(c.resource);
  const int frames = layout::FindResource(c.resource)->frames;
  // Frames are stacked vertically in equal heights, so frame k starts at row (k − 1) × h; the
  // copied width is the control's box width.
  const int h = strip->getHeight() / frames;
  RECT r = ControlRect(c);
  r.top += c.labelHeight;  // a hover knob draws its frame below the label strip
  LICE_Blit(panel, strip, r.left, r.top, 0, (frame - 1) * h, r.right - r.left, h, weight,
            LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA);
}

std::unique_ptr<LICE_MemBitmap> Background(const Strips& strips) {
  LICE_IBitmap* bg = strips.at(layout::kBackgroundImage);
  return Crop(bg, 0, 0, bg->getWidth(), bg->getHeight());
}

// The hover knob's value box, as the control draws it.
void DrawValueBox(LICE_IBitmap* panel, const layout::Control& c, const char* text) {
  const RECT r = ControlRect(c);
  // A 14-pixel bar across the top of the control, inset 20 pixels on each side.
  const RECT box{r.left + 20, r.top, r.right - 20, r.top + 14};
  LICE_FillRect(panel, box.left, box.top, box.right - box.left, box.bottom - box.top,
                LICE_ARGB(225, 0, 0, 0), 1.0f, LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA);
  LICE_CachedFont font;
  font.SetFromHFont(LICE_CreateNativeFont(12, 0, 0, 0, 400, false, 0, "Monaco"),
                    LICE_FONT_FLAG_OWNS_HFONT);
  font.SetTextColor(LICE_ARGB(225, 20, 178, 224));
  RECT at{box.left, box.top + 2, box.right, box.bottom};
  font.DrawText(panel, text, -1, &at, LICE_DT_CENTER | LICE_DT_USEFGALPHA);
}
}  // namespace

std::unique_ptr<LICE_MemBitmap> ComposeFirstFrames(const Strips& strips) {
  auto panel = Background(strips);
  // Every control at frame 1 and full weight.
  for (const layout::Control& c : layout::kControls) DrawFrame(panel.get(), strips, c, 1, 1.0f);
  return panel;
}

std::unique_ptr<LICE_MemBitmap> ComposeOtherStates(const Strips& strips) {
  auto panel = Background(strips);
  // Consumed in kControls order, one per hover knob.
  const double knobValues[5] = {0.2, 0.55, 0.08, 0.4, 1.0};
  int knob = 0;
  for (const layout::Control& c : layout::kControls) {
    // Band 1 is shown bypassed: its switch at frame 2 and every other control of the band at a
    // quarter weight.
    const bool greyed = BandOf(c) == 1 && c.kind != layout::ControlKind::kSwitch;
    const float weight = greyed ? 0.25f : 1.0f;
    switch (c.kind) {
      case layout::ControlKind::kSwitch:
        DrawFrame(panel.get(), strips, c, BandOf(c) == 1 ? 2 : 1, weight);
        break;
      case layout::ControlKind::kStepSelector:
      case layout::ControlKind::kQSwitch:
        // Within a band's step params, the one with param % 3 == 1 shows frame 3 and the others
        // frame 2; for example param 4 gives frame 3, while params 3 and 5 give frame 2.
        DrawFrame(panel.get(), strips, c, c.param % 3 == 1 ? 3 : 2, weight);
        break;
      case layout::ControlKind::kIcon:
        DrawFrame(panel.get(), strips, c, 1, weight);
        break;
      case layout::ControlKind::kHoverKnob:
        DrawFrame(panel.get(), strips, c, FrameFor(knobValues[knob++], 101), weight);
        break;
      case layout::ControlKind::kPeakMeter:
        // 7.5 dB of reduction; output at −4 dB.
        DrawFrame(panel.get(), strips, c,
                  c.resource == layout::kGainReductionMeterImage ? FrameFor(7.5 / 48, 101)
                                                                 : FrameFor(44.0 / 48, 101),
                  weight);
        break;
    }
  }
  // A second pass, so that no control drawn later in kControls covers a value box.
  for (const layout::Control& c : layout::kControls)
    if (c.kind == layout::ControlKind::kHoverKnob && c.negateDisplay)
      DrawValueBox(panel.get(), c, "-26.4");
  return panel;
}

}  // namespace artgen
