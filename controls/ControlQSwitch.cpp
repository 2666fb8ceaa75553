/*
 * A press picks a position from the column it lands in and pushes it at once; Draw maps only exact
 * positions to frames 1 to 3.
 */
#include "ControlQSwitch.h"

void ControlQSwitch::OnMouseDown(int x, int, IMouseMod* mod) {
  if (PromptOnPress(mod)) return;
  const int left = mTargetRECT.L;
  double v = 1.0;
  // With mSegmentWidth 30, x below left + 30 picks 0, below left + 60 picks 0.5, and anything
  // further right picks 1.
  if (x < left + mSegmentWidth) {
    v = 0.0;
  } else if (x < left + 2 * mSegmentWidth) {
    v = 0.5;
  }
  mValue.store(v, std::memory_order_relaxed);
  SetDirtyAndPushToPlug();
}

bool ControlQSwitch::Draw(IGraphics* graphics) {
  const double v = GetValue();
  if (v == 0.0) {
    mFrame = 1;
  } else if (v == 0.5) {
    mFrame = 2;
  } else if (v == 1.0) {
    mFrame = 3;
  }
  const IChannelBlend blend = GetBlend();
  return graphics->DrawBitmap(&mBitmap, &mRECT, mFrame, &blend);
}
