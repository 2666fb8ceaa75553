// The quality selector of an equaliser band. Editor thread only.
#pragma once

#include "ISwitchControls.h"

// Three equal columns, each picking its position (0, 0.5, 1) with a press (or opening the
// prompt, as ControlStepSelector does). It shows the frame of the last exact position it was
// given, so a value between positions keeps the previous frame.
class ControlQSwitch : public ISwitchControl {
 public:
  ControlQSwitch(IPlugBase* plug, int x, int y, int paramIdx, IBitmap* bitmap)
      : ISwitchControl(plug, x, y, paramIdx, bitmap), mSegmentWidth(mRECT.W() / 3) {}

  void OnMouseDown(int x, int y, IMouseMod* mod) override;
  bool Draw(IGraphics* graphics) override;

 protected:
  int mSegmentWidth;
  int mFrame = 1;
};
