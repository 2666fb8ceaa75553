/*
 * Mouse handling for the switch family. Each handler sets the normalised value, then calls
 * SetDirtyAndPushToPlug, which clamps it into the clamp bounds and sends it to the plug-in.
 */
#include "ISwitchControls.h"

void ISwitchControl::OnMouseDown(int, int, IMouseMod* mod) {
  if (PromptOnPress(mod)) return;
  // Three frames step by 0.5 through 0, 0.5 and 1; the next step gives 1.5 and wraps to 0. The
  // 1.001 margin absorbs rounding from adding thirds or similar steps.
  AddToValue(mBitmap.N >= 2 ? 1.0 / static_cast<double>(mBitmap.N - 1) : 1.0);
  if (GetValue() > 1.001) mValue.store(0.0, std::memory_order_relaxed);
  SetDirtyAndPushToPlug();
}

void ISwitchPopUpControl::OnMouseDown(int, int, IMouseMod*) {
  PromptUserInput();
  SetDirtyAndPushToPlug();
}

ISwitchFramesControl::ISwitchFramesControl(IPlugBase* plug, int x, int y, int paramIdx,
                                           IBitmap* bitmap, bool imagesAreHorizontal,
                                           int blendMethod)
    : ISwitchControl(plug, x, y, paramIdx, bitmap, blendMethod) {
  // Prompting is off by default in IControl; this switch turns it on.
  mDisablePrompt = false;
  const int n = mBitmap.N;
  const IRECT& r = mRECT;
  for (int k = 0; k < n; ++k) {
    if (imagesAreHorizontal) {
      // Integer division: width 100 with 3 frames gives 33-pixel rectangles, so the last pixel
      // picks nothing.
      const int w = r.W() / n;
      mRECTs.emplace_back(r.L + k * w, r.T, r.L + k * w + w, r.B);
    } else {
      const int h = r.H() / n;
      mRECTs.emplace_back(r.L, r.T + k * h, r.R, r.T + k * h + h);
    }
  }
}

void ISwitchFramesControl::OnMouseDown(int x, int y, IMouseMod* mod) {
  if (PromptOnPress(mod)) return;
  const int count = static_cast<int>(mRECTs.size());
  for (int k = 0; k < count; ++k) {
    if (mRECTs[k].Contains(x, y)) {
      // With a single rectangle there is only the one position.
      mValue.store(count > 1 ? static_cast<double>(k) / (count - 1) : 0.0,
                   std::memory_order_relaxed);
      break;
    }
  }
  // A press outside every rectangle keeps the value but still pushes it.
  SetDirtyAndPushToPlug();
}

void IContactControl::OnMouseUp(int, int, IMouseMod*) {
  // The release returns to 0 wherever the pointer is.
  mValue.store(0.0, std::memory_order_relaxed);
  SetDirtyAndPushToPlug();
}

bool IBitmapOverlayControl::Draw(IGraphics* graphics) {
  if (GetValue() < 0.5) {
    // The hit area is reset on every draw, so presses follow what was last drawn.
    mTargetRECT = mTargetArea;
    return true;
  }
  mTargetRECT = mRECT;
  return IBitmapControl::Draw(graphics);
}

void IInvisibleSwitchControl::OnMouseDown(int, int, IMouseMod*) {
  // Anything below 0.5 counts as off and becomes 1; anything else becomes 0.
  mValue.store(GetValue() < 0.5 ? 1.0 : 0.0, std::memory_order_relaxed);
  SetDirtyAndPushToPlug();
}
