/*
 * A frame-strip knob that, while hovered, draws its parameter's display text over the knob. The
 * box is inset 20 pixels from each side, 31 from the top and 30 from the bottom.
 */
#include "ControlKnobCompressor.h"

#include "HoverValueBox.h"

ControlKnobCompressor::ControlKnobCompressor(IPlugBase* plug, int x, int y, int paramIdx,
                                             IBitmap* bitmap, bool negateDisplay)
    : IKnobMultiControl(plug, x, y, paramIdx, bitmap),
      mValueRECT(mRECT.L + 20, mRECT.T + 31, mRECT.R - 20, mRECT.B - 30) {
  mNegateDisplay = negateDisplay;
}

void ControlKnobCompressor::SetHover(bool hover) {
  // Repeated mouse-over events with no change of state cause no redraw.
  if (hover == mHover) return;
  mHover = hover;
  SetDirty(false);
}

bool ControlKnobCompressor::Draw(IGraphics* graphics) {
  const bool drawn = IKnobMultiControl::Draw(graphics);
  if (mHover) {
    DrawHoverValueBox(graphics, mValueRECT, {IColor(225, 225, 225, 225), IColor(225, 0, 0, 0)},
                      ParamDisplayText());
  }
  return drawn;
}
