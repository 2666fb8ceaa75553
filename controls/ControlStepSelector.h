// A band's frequency or gain selector. Editor thread only.
#pragma once

#include "ISwitchControls.h"

// A three-position selector drawn as a knob: a press within the 61-pixel column at its left
// steps to the next position like a switch; presses further right do nothing. With prompting
// on, a press that asks for the prompt (IControl::PromptOnPress) opens it anywhere instead.
class ControlStepSelector : public ISwitchControl {
 public:
  static constexpr int kClickColumnWidth = 61;

  ControlStepSelector(IPlugBase* plug, int x, int y, int paramIdx, IBitmap* bitmap)
      : ISwitchControl(plug, x, y, paramIdx, bitmap) {}

  void OnMouseDown(int x, int y, IMouseMod* mod) override {
    if (PromptOnPress(mod)) return;
    if (x < mRECT.L + kClickColumnWidth) ISwitchControl::OnMouseDown(x, y, mod);
  }
};
