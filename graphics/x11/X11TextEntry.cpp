/*
 * Implements the value entry field. The constructor sets up the editing model, a font at nine
 * tenths of the control's text size and a bitmap of the field's size, then draws the field once.
 * HandleKey turns each X key press into a result for the window, trying the editing keys first,
 * then Control shortcuts or typed text, and redraws only when something changed. Overlay copies
 * that bitmap into the presenter's image at the field's place, and Commit passes the text to the
 * engine.
 */
#include "X11TextEntry.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <string>

#include "LICE.h"
#include "LICE_Platform.h"
#include "X11EditorWindow.h"
#include "X11Presenter.h"
#include "X11UiText.h"
#include "core/IParam.h"
#include "graphics/IGraphics.h"

namespace {

// A negative entry length from the control counts as 0.
int MaxLengthOf(IGraphicsControl* control) { return std::max(control->GetTextEntryLength(), 0); }

// Latin-1 bytes as UTF-8 (XLookupString gives Latin-1 for the keys of this field).
std::string Utf8FromLatin1(const char* text, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Each byte from 0x80 up becomes two bytes. Example: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9
      // (0x80 | 0x29).
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 63));
    }
  }
  return out;
}

}  // namespace

// The model gets a character set and a maximum length only when there is a parameter. Font
// example: a text size of 14 gives 12 pixels (12.6 truncated), and sizes of 7 and below give the
// minimum of 6. The bitmap is at least 1 × 1 even for an empty area.
X11TextEntry::X11TextEntry(IGraphicsControl* control, IText* text, IRECT area, const char* initial,
                           IParam* param)
    : mControl(control),
      mParam(param),
      mArea(area),
      mForeground(text->mTextEntryFGColor),
      mBackground(text->mTextEntryBGColor),
      mAlign(text->mAlign),
      mModel(param ? TextEntryModel::CharSetForParamType(param->Type()) : "",
             param ? MaxLengthOf(control) : 0, initial),
      mFont(MakeUiFont(std::max(static_cast<int>(text->mSize * 0.9), 6), text->mFont,
                       text->mStyle & IText::kStyleBold)),
      mBitmap(std::max(area.W(), 1), std::max(area.H(), 1)) {
  // Drawn at once, so the first Overlay already shows the initial text and the caret.
  Render();
}

X11TextEntry::KeyResult X11TextEntry::HandleKey(XKeyEvent& event, X11EditorWindow& window) {
  char buffer[32];
  KeySym keysym = NoSymbol;
  const int length = XLookupString(&event, buffer, sizeof buffer, &keysym, nullptr);
  // Enter and Escape are decided before any edit, so they never reach the model.
  if (keysym == XK_Return || keysym == XK_KP_Enter) return KeyResult::Commit;
  if (keysym == XK_Escape) return KeyResult::Cancel;
  // Editing keys win even with Control held. With Control, the unshifted keysym picks the shortcut
  // and the typed text is ignored.
  const bool changed =
      ApplyEditKey(keysym) ||
      ((event.state & ControlMask) ? ApplyShortcut(XLookupKeysym(&event, 0), window)
                                   : Type(buffer, length));
  if (!changed) return KeyResult::Ignored;
  Render();
  return KeyResult::Changed;
}

bool X11TextEntry::ApplyEditKey(KeySym keysym) {
  static constexpr struct {
    KeySym key;
    void (TextEntryModel::*edit)();
  } kEditKeys[] = {
      {XK_BackSpace, &TextEntryModel::Backspace}, {XK_Delete, &TextEntryModel::Delete},
      {XK_KP_Delete, &TextEntryModel::Delete},    {XK_Left, &TextEntryModel::MoveLeft},
      {XK_KP_Left, &TextEntryModel::MoveLeft},    {XK_Right, &TextEntryModel::MoveRight},
      {XK_KP_Right, &TextEntryModel::MoveRight},  {XK_Home, &TextEntryModel::MoveHome},
      {XK_KP_Home, &TextEntryModel::MoveHome},    {XK_End, &TextEntryModel::MoveEnd},
      {XK_KP_End, &TextEntryModel::MoveEnd},
  };
  for (const auto& entry : kEditKeys) {
    if (entry.key != keysym) continue;
    (mModel.*entry.edit)();
    // Counts as a change even when the model had nothing to do, such as Backspace at the start;
    // the field is then just redrawn.
    return true;
  }
  return false;
}

bool X11TextEntry::ApplyShortcut(KeySym lower, X11EditorWindow& window) {
  if (lower == XK_a) {
    mModel.SelectAll();
    return true;
  }
  if (lower != XK_v) return false;
  std::string pasted;
  if (!window.ReadClipboard(&pasted)) return false;
  // The field holds one line, so line breaks in the pasted text are dropped.
  std::erase_if(pasted, [](char c) { return c == '\n' || c == '\r'; });
  return mModel.Insert(pasted);
}

bool X11TextEntry::Type(const char* text, int length) {
  // Text starting with a control character, such as the 0x09 of Tab, is not typed.
  if (length <= 0 || static_cast<unsigned char>(text[0]) < 0x20) return false;
  return mModel.Insert(Utf8FromLatin1(text, length));
}

void X11TextEntry::Render() {
  const int w = mBitmap.getWidth(), h = mBitmap.getHeight();
  const bool selected = mModel.AllSelected();
  const LICE_pixel background =
      selected ? LICE_ARGB(255, 170, 200, 255) : mBackground.ToPixel() | LICE_ARGB(255, 0, 0, 0);
  LICE_FillRect(&mBitmap, 0, 0, w, h, background, 1.0f, LICE_BLIT_MODE_COPY);
  if (!mFont) return;
  const std::string& text = mModel.Text();
  const int textWidth = UiTextWidth(mFont.get(), text.c_str(), static_cast<int>(text.size()));
  int x = 2;
  if (mAlign == IText::kAlignCenter) x = (w - textWidth) / 2;
  if (mAlign == IText::kAlignFar) x = w - 2 - textWidth;
  // Keep the caret inside the field when the text is wider than it.
  const int caretX = UiTextWidth(mFont.get(), text.c_str(), static_cast<int>(mModel.Caret()));
  // Example: width 100, text and caret at 150 pixels, x 2: 2 + 150 > 98, so x becomes -52 and the
  // text scrolls left with the caret at 98.
  if (x + caretX > w - 2) x = w - 2 - caretX;
  if (x + caretX < 1) x = 1 - caretX;
  mFont->SetTextColor(mForeground.ToPixel() | LICE_ARGB(255, 0, 0, 0));
  RECT r{x, 0, x + textWidth + 1, h};
  mFont->DrawText(&mBitmap, text.c_str(), static_cast<int>(text.size()), &r,
                  LICE_DT_SINGLELINE | LICE_DT_VCENTER | LICE_DT_NOPREFIX | LICE_DT_USEFGALPHA);
  // The caret is as tall as a line but never taller than the field, and it is centred vertically.
  const int lineHeight = std::min(mFont->GetLineHeight(), h);
  const int top = (h - lineHeight) / 2;
  LICE_Line(&mBitmap, x + caretX, top, x + caretX, top + lineHeight - 1,
            mForeground.ToPixel() | LICE_ARGB(255, 0, 0, 0), 1.0f, LICE_BLIT_MODE_COPY, false);
}

void X11TextEntry::Overlay(X11Presenter& presenter, IRECT r) {
  if (!mArea.Intersects(r)) return;
  // The field's offset places its bitmap at mArea within the presenter's image.
  presenter.Convert(&mBitmap, r, mArea.L, mArea.T);
}

void X11TextEntry::Commit(IGraphics& graphics) {
  if (!mParam) return;
  graphics.SetFromStringAfterPrompt(mControl, mParam, mModel.Text().c_str());
}
