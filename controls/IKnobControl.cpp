/*
 * Knob input: a press records whether Ctrl with the left button should prompt at release. Any drag
 * cancels that and moves the value by the pointer's travel; the wheel adds WheelDelta. Each edit
 * ends in SetDirtyAndPushToPlug.
 */
#include "IKnobControl.h"

#include "ValueGestures.h"

void IKnobControl::OnMouseDown(int, int, IMouseMod* mod) {
  mPromptAtRelease = false;
  if (!mod) return;
  if (mod->R) {
    PromptOnPress(mod);
  } else {
    mPromptAtRelease = mod->C && !mDisablePrompt;
  }
}

void IKnobControl::OnMouseUp(int, int, IMouseMod*) {
  if (!mPromptAtRelease) return;
  mPromptAtRelease = false;
  PromptUserInput();
}

void IKnobControl::OnMouseDrag(int, int, int dX, int dY, IMouseMod* mod) {
  mPromptAtRelease = false;
  const double gearing = IsFineAdjust(mod) ? mGearing * 10.0 : mGearing;
  if (mDirection == kVertical) {
    // T - B is negative, so an upward drag raises the value. With height 50 and gearing 4, dY =
    // -200 adds 1.0.
    AddToValue(static_cast<double>(dY) / static_cast<double>(mRECT.T - mRECT.B) / gearing);
  } else {
    AddToValue(static_cast<double>(dX) / static_cast<double>(mRECT.R - mRECT.L) / gearing);
  }
  SetDirtyAndPushToPlug();
}

void IKnobControl::OnMouseWheel(int, int, IMouseMod* mod, int d) {
  AddToValue(WheelDelta(mod, d));
  SetDirtyAndPushToPlug();
}
