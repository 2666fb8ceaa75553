// ControlKnobHover: a frame-strip knob, optionally under a label strip, that shows its
// parameter's value in a box while the pointer is over the knob. Only the knob part (below
// the label strip, whose last row still belongs to the label) takes presses, drags started
// there, wheel steps and double clicks; without a label strip that is the whole rectangle.
// Hovering only redraws: it never sends anything to the plug-in or the host. Editor thread
// only.
#pragma once

#include "HoverValueBox.h"
#include "IKnobControl.h"

struct HoverKnobStyle {
  int labelHeight = 0;  // rows of the label strip at the top of the rectangle; 0: none
  // The value box: inset by boxSide from both sides, boxTop below the rectangle's top.
  int boxSide = 0, boxTop = 0, boxHeight = 0;
  HoverValueBoxStyle box = {};
};

class ControlKnobHover : public IKnobControl {
 public:
  // negateDisplay: the box shows a "-" before any value but 0.
  ControlKnobHover(IPlugBase* plug, IRECT rect, int paramIdx, IBitmap* bitmap,
                   const HoverKnobStyle& style, bool negateDisplay);

  void OnMouseDown(int x, int y, IMouseMod* mod) override;
  void OnMouseUp(int x, int y, IMouseMod* mod) override;
  void OnMouseDrag(int x, int y, int dX, int dY, IMouseMod* mod) override;
  void OnMouseDblClick(int x, int y, IMouseMod* mod) override;
  void OnMouseWheel(int x, int y, IMouseMod* mod, int d) override;
  void OnMouseOver(int x, int y, IMouseMod* mod) override;
  void OnMouseOut() override;
  bool Draw(IGraphics* graphics) override;

  bool IsHovering() const { return mHover; }

 protected:
  bool OnKnobPart(int y) const { return mLabelHeight == 0 || y > mRECT.T + mLabelHeight; }
  void SetHover(bool hover);

  bool mHover = false;
  IRECT mValueRECT;
  HoverValueBoxStyle mBoxStyle;
  IBitmap mBitmap;
  int mLabelHeight;
  bool mDragging = false;
};
