/*
 * A file button: a press shows its bitmap, opens the file prompt, then changes the value and
 * pushes it so the plug-in hears of each pick. mState drives drawing: the bitmap appears only
 * while selecting, and kDone forces one more dirty report so the idle look gets drawn.
 */
#include "IFileSelectorControl.h"

IFileSelectorControl::IFileSelectorControl(IPlugBase* plug, IRECT rect, int paramIdx,
                                           IBitmap* bitmap, int action, const char* dir,
                                           const char* extensions)
    : IControl(plug, rect, paramIdx),
      mBitmap(*bitmap),
      mDir(dir ? dir : ""),
      mExtensions(extensions ? extensions : ""),
      mFileAction(action) {}

void IFileSelectorControl::OnMouseDown(int, int, IMouseMod*) {
  if (!mGraphics) return;
  mState = kSelecting;
  SetDirty();
  mGraphics->PromptForFile(&mFile, mFileAction, &mDir, mExtensions.c_str());
  // 0 becomes 1 and 1 becomes 2, which wraps to 0, so every pick changes the value.
  const double v = GetValue() + 1.0;
  mValue.store(v > 1.0 ? 0.0 : v, std::memory_order_relaxed);
  mState = kDone;
  SetDirtyAndPushToPlug();
}

bool IFileSelectorControl::Draw(IGraphics* graphics) {
  if (mState != kSelecting) return true;
  IRECT r = mRECT;
  return graphics->DrawBitmap(&mBitmap, &r, 0, 0, nullptr);
}

bool IFileSelectorControl::IsDirty() {
  if (IControl::IsDirty()) return true;
  if (mState == kDone) {
    // The extra dirty report is given once; the state returns to idle.
    mState = kIdle;
    return true;
  }
  return false;
}
