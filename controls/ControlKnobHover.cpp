/*
 * Wraps IKnobControl so input counts only on the knob part below the label strip. A press there
 * sets mDragging, and drags and the release reach the base class only while it is set. Draw puts
 * the bitmap frame chosen by FrameForValue in the rectangle below the label, then overlays the
 * value box while hovered.
 */
#include "ControlKnobHover.h"

#include "FrameMapping.h"
#include "HoverValueBox.h"

ControlKnobHover::ControlKnobHover(IPlugBase* plug, IRECT rect, int paramIdx, IBitmap* bitmap,
                                   const HoverKnobStyle& style, bool negateDisplay)
    : IKnobControl(plug, rect, paramIdx),
      mValueRECT(rect.L + style.boxSide, rect.T + style.boxTop, rect.R - style.boxSide,
                 rect.T + style.boxTop + style.boxHeight),
      mBoxStyle(style.box),
      mBitmap(*bitmap),
      mLabelHeight(style.labelHeight) {
  mNegateDisplay = negateDisplay;
}

void ControlKnobHover::OnMouseDown(int x, int y, IMouseMod* mod) {
  // With labelHeight 12 and a top of 100, a press at y 112 is still on the label and is ignored.
  if (!OnKnobPart(y)) return;
  mDragging = true;
  IKnobControl::OnMouseDown(x, y, mod);
}

void ControlKnobHover::OnMouseUp(int x, int y, IMouseMod* mod) {
  if (mDragging) IKnobControl::OnMouseUp(x, y, mod);
  // The flag is cleared on every release, so a press on the label cannot leave a drag open.
  mDragging = false;
}

void ControlKnobHover::OnMouseDrag(int x, int y, int dX, int dY, IMouseMod* mod) {
  if (mDragging) IKnobControl::OnMouseDrag(x, y, dX, dY, mod);
}

void ControlKnobHover::OnMouseDblClick(int x, int y, IMouseMod* mod) {
  if (OnKnobPart(y)) IKnobControl::OnMouseDblClick(x, y, mod);
}

void ControlKnobHover::OnMouseWheel(int x, int y, IMouseMod* mod, int d) {
  if (OnKnobPart(y)) IKnobControl::OnMouseWheel(x, y, mod, d);
}

// Moving from the knob onto the label clears the hover even though the pointer is still over the
// control.
void ControlKnobHover::OnMouseOver(int, int y, IMouseMod*) { SetHover(OnKnobPart(y)); }

void ControlKnobHover::OnMouseOut() { SetHover(false); }

void ControlKnobHover::SetHover(bool hover) {
  if (hover == mHover) return;
  mHover = hover;
  SetDirty();
}

bool ControlKnobHover::Draw(IGraphics* graphics) {
  IRECT knob(mRECT.L, mRECT.T + mLabelHeight, mRECT.R, mRECT.B);
  const IChannelBlend blend = GetBlend();
  const bool drawn =
      graphics->DrawBitmap(&mBitmap, &knob, FrameForValue(mBitmap.N, GetValue()), &blend);
  if (mHover) {
    DrawHoverValueBox(graphics, mValueRECT, mBoxStyle, ParamDisplayText());
  }
  return drawn;
}
