#include "IFaderControl.h"

#include "ValueGestures.h"

IFaderControl::IFaderControl(IPlugBase* plug, int x, int y, int len, int paramIdx, IBitmap* bitmap,
                             int direction, bool onlyHandle)
    : IControl(plug,
               direction == kVertical ? IRECT(x, y, x + bitmap->W, y + len)
                                      : IRECT(x, y, x + len, y + bitmap->H),
               paramIdx),
      mLen(len),
      mHandleHeadroom(direction == kVertical ? bitmap->H : bitmap->W),
      mBitmap(*bitmap),
      mDirection(direction),
      mOnlyHandle(onlyHandle) {}

// Gives the handle's rectangle for a value. The handle moves over the travel, which is the track
// length minus the handle's own length.
IRECT IFaderControl::GetHandleRECT(double value) const {
  // A negative argument means the control's current value.
  if (value < 0.0) value = GetValue();
  const int travel = mLen - mHandleHeadroom;
  const int w = mBitmap.W, h = mBitmap.H;
  if (mDirection == kVertical) {
    // A vertical fader has 1 at the top. Length 100 with a 20-pixel handle gives travel 80, so
    // value 0.25 gives offset 60.
    const int offset = static_cast<int>(travel * (1.0 - value));
    return IRECT(mRECT.L, mRECT.T + offset, mRECT.L + w, mRECT.T + offset + h);
  }
  const int offset = static_cast<int>(value * travel);
  return IRECT(mRECT.L + offset, mRECT.T, mRECT.L + offset + w, mRECT.T + h);
}

// Puts the handle's centre under the pointer, then pushes the value to the plug-in.
void IFaderControl::SnapToMouse(int x, int y) {
  const int travel = mLen - mHandleHeadroom;
  if (travel <= 0) return;  // a handle as long as the travel cannot move
  const int half = mHandleHeadroom / 2;
  // With travel 80 and half 10, y = T + 50 gives 1 - 40/80 = 0.5. A pointer beyond the track gives
  // values outside 0 to 1, which SetDirtyAndPushToPlug clamps.
  const double v = mDirection == kVertical ? 1.0 - static_cast<double>(y - mRECT.T - half) / travel
                                           : static_cast<double>(x - mRECT.L - half) / travel;
  mValue.store(v, std::memory_order_relaxed);
  SetDirtyAndPushToPlug();
}

void IFaderControl::OnMouseDown(int x, int y, IMouseMod* mod) {
  // Only the right button prompts here; Ctrl with the left button snaps like a plain press.
  if (mod && mod->R) {
    PromptUserInput();
    return;
  }
  SnapToMouse(x, y);
}

void IFaderControl::OnMouseWheel(int, int, IMouseMod* mod, int d) {
  AddToValue(WheelDelta(mod, d));
  SetDirtyAndPushToPlug();
}

bool IFaderControl::Draw(IGraphics* graphics) {
  IRECT handle = GetHandleRECT();
  const IChannelBlend blend = GetBlend();
  return graphics->DrawBitmap(&mBitmap, &handle, 1, &blend);
}

bool IFaderControl::IsHit(int x, int y) {
  // With mOnlyHandle set, only the handle's current position takes presses, not the whole track.
  return mOnlyHandle ? GetHandleRECT().Contains(x, y) : IControl::IsHit(x, y);
}
