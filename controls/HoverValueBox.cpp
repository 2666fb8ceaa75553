/*
 * Fills the box, then draws the text with a copy of the style's font; returns what the text
 * drawing returns.
 */
#include "HoverValueBox.h"

bool DrawHoverValueBox(IGraphics* graphics, IRECT box, const HoverValueBoxStyle& style,
                       const std::string& text) {
  graphics->FillIRect(&style.mFill, &box);
  IText font = style.mText;
  IRECT textRect(box.L, box.T + 2, box.R, box.B);
  return graphics->DrawIText(&font, text.c_str(), &textRect);
}
