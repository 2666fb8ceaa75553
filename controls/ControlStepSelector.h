// A band's frequency or gain selector. Editor thread only.
#pragma once

#include "ISwitchControls.h"

// A three-position selector drawn as a knob: a press within the column of clickColumnWidth
// pixels at its left steps to the next position like a switch; presses further right do
// nothing. With prompting on, a press that asks for the prompt (IControl::PromptOnPress) opens
// it anywhere instead.
class ControlStepSelector : public ISwitchControl {
 public:
  ControlStepSelector(IPlugBase* plug, int x, int y, int paramIdx, IBitmap* bitmap,
                      int clickColumnWidth)
      : ISwitchControl(plug, x, y, paramIdx, bitmap), mClickColumnWidth(clickColumnWidth) {}

  void OnMouseDown(int x, int y, IMouseMod* mod) override {
    if (PromptOnPress(mod)) return;
    if (x < mRECT.L + mClickColumnWidth) ISwitchControl::OnMouseDown(x, y, mod);
  }

 private:
  int mClickColumnWidth;
};
