/*
 * Draws a string as fixed-size cells cut from a bitmap strip, one frame per character.
 * SetTextFromPlug swaps the string and marks the control dirty only when it changed. Draw then
 * lays the cells out by the text's alignment, on one line or wrapped over several.
 */
#include "IBitmapTextControl.h"

IBitmapTextControl::IBitmapTextControl(IPlugBase* plug, IRECT rect, IBitmap* font, const char* str,
                                       const IText* text, int charWidth, int charHeight,
                                       int charOffset, bool multiLine, bool vCentre)
    : IControl(plug, rect),
      mStr(str ? str : ""),
      mCharWidth(charWidth),
      mCharHeight(charHeight),
      mCharOffset(charOffset),
      mTextBitmap(*font),
      mMultiLine(multiLine),
      mVCentre(vCentre) {
  if (text) mText = *text;
}

void IBitmapTextControl::SetTextFromPlug(const char* str) {
  if (!str) str = "";
  if (mStr == str) return;
  SetDirty();
  mStr = str;
}

bool IBitmapTextControl::Draw(IGraphics* graphics) {
  const int len = static_cast<int>(mStr.size());
  // An empty string or a character width below one draws nothing and reports success; it also
  // keeps the width divisions below from dividing by zero.
  if (len == 0 || mCharWidth < 1) return true;
  const int width = mRECT.W();
  int y = mVCentre ? mRECT.T + (mRECT.H() - mCharHeight) / 2 : mRECT.T;
  int x0 = mRECT.L;
  if (mText.mAlign == IText::kAlignFar) {
    // Alignment uses the whole string's length, even when it wraps. With width 100, length 5 and
    // cells 12 wide, far starts at R - 60 and centre at L + 20.
    x0 = mRECT.R - len * mCharWidth;
  } else if (mText.mAlign == IText::kAlignCenter) {
    x0 = mRECT.L + (width - len * mCharWidth) / 2;
  }
  int perLine = width / mCharWidth;
  int lines = 1;
  if (mMultiLine) {
    if (len * mCharWidth > width) {
      // With width 100, cells 12 wide and 10 characters: 120 > 100 gives 2 lines of 8 cells each.
      lines = len * mCharWidth / width + 1;
    } else {
      perLine = len;
    }
  }
  // A rectangle narrower than one cell draws nothing.
  if (perLine < 1) return true;

  const IChannelBlend blend = GetBlend();
  bool ok = true;
  int c = 0;
  for (int line = 0; line < lines && c < len; ++line, y += mCharHeight) {
    int x = x0;
    // mCharOffset adds spacing between cells, but the layout above leaves it out.
    for (int k = 0; k < perLine && c < len; ++k, ++c, x += mCharWidth + mCharOffset) {
      int frame = static_cast<unsigned char>(mStr[c]) - 31;
      // Codes outside the strip draw frame 1 instead of reading past it.
      if (frame < 1 || frame > mTextBitmap.N) frame = 1;
      IRECT r(x, y, x + mCharWidth, y + mCharHeight);
      ok &= graphics->DrawBitmap(&mTextBitmap, &r, frame, &blend);
    }
  }
  return ok;
}
