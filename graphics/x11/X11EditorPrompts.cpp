/*
 * Keyboard focus, value text entry, popup menus and clipboard reading for the editor window, all
 * on the editor thread. A text entry takes the keyboard focus when it opens and gives it back when
 * it ends, and its area is then marked exposed so the next frame shows the back buffer there
 * again. Opening a menu first commits any open entry; while the menu runs, only exposure,
 * destruction and button releases of the editor window reach it. Reading the clipboard asks the
 * selection owner to convert into a property on the window, then waits with a timeout for the
 * answer.
 */
#include "X11EditorWindow.h"

#include <X11/Xatom.h>

#include "IGraphicsX11.h"
#include "X11Clock.h"
#include "X11ErrorTrap.h"
#include "X11PopupMenu.h"
#include "X11TextEntry.h"

namespace {

// Milliseconds ReadClipboard waits for the selection owner's answer before it returns false.
constexpr int kClipboardTimeoutMs = 500;

}  // namespace

// --- Keyboard focus -----------------------------------------------------------------------------

void X11EditorWindow::TakeFocus() {
  // Nothing to do without a window or when focus is already held, so a second call never
  // overwrites the remembered earlier focus.
  if (mWindowGone || mHasFocus) return;
  XWindowAttributes attributes;
  // Setting focus on a window that is not viewable is an X error, so an unmapped window does not
  // take it.
  if (!XGetWindowAttributes(mDisplay, mWindow, &attributes) || attributes.map_state != IsViewable) {
    return;
  }
  int revert = 0;
  // The earlier focus is remembered so ReturnFocus can hand it back.
  XGetInputFocus(mDisplay, &mFocusBefore, &revert);
  XSetInputFocus(mDisplay, mWindow, RevertToParent, CurrentTime);
  mHasFocus = true;
}

void X11EditorWindow::ReturnFocus() {
  if (!mHasFocus) return;
  // Cleared before the gone check, so a destroyed window no longer counts as holding focus.
  mHasFocus = false;
  if (mWindowGone) return;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(mDisplay, &focus, &revert);
  if (focus != mWindow) return;  // someone else took it meanwhile
  // The window that had it before, unless that was none, the pointer root or ourselves.
  const Window to = mFocusBefore > PointerRoot && mFocusBefore != mWindow ? mFocusBefore : mParent;
  X11ErrorTrap trap(mDisplay);
  XSetInputFocus(mDisplay, to, RevertToParent, CurrentTime);
  // If giving focus to the earlier window raised an error (it may no longer exist), the parent
  // gets it instead.
  if (trap.Sync() && to != mParent) XSetInputFocus(mDisplay, mParent, RevertToParent, CurrentTime);
}

// --- Value entry --------------------------------------------------------------------------------

void X11EditorWindow::OpenTextEntry(IGraphicsControl* control, IText* text, IRECT area,
                                    const char* initial, IParam* param) {
  // Only one entry exists at a time; a request while one is open, or after the window is gone, is
  // ignored.
  if (mEntry || mWindowGone) return;
  mEntry = std::make_unique<X11TextEntry>(control, text, area, initial, param);
  TakeFocus();
  // Presents the area at once so the entry shows without waiting for the next frame.
  Present(area);
}

void X11EditorWindow::EndTextEntry(bool commit) {
  if (!mEntry) return;
  // Moved out first, so mEntry is already null during Commit and the repaint, and a nested
  // EndTextEntry returns at once.
  std::unique_ptr<X11TextEntry> entry = std::move(mEntry);
  ReturnFocus();
  if (commit) entry->Commit(mGraphics);
  // The entry covered the back buffer only on screen; show what lies beneath again.
  const IRECT& a = entry->Area();
  // The area is in editor units and AddExposed takes window pixels: at 2x, an area at 10,20 of
  // 30x8 becomes 20,40 of 60x16.
  AddExposed(a.L * mScale, a.T * mScale, a.W() * mScale, a.H() * mScale);
}

// --- Popup menu ---------------------------------------------------------------------------------

IPopupMenu* X11EditorWindow::ShowMenu(IPopupMenu* menu, IRECT area) {
  if (mWindowGone || !menu) return nullptr;
  // Any open entry is committed, so it never stays on screen under the menu.
  EndTextEntry(true);
  // The menu's top-left corner goes below the area's left edge.
  int rootX = 0, rootY = 0;
  Window child = 0;
  if (!XTranslateCoordinates(mDisplay, mWindow, DefaultRootWindow(mDisplay), area.L * mScale,
                             area.B * mScale, &rootX, &rootY, &child)) {
    return nullptr;
  }
  return x11popup::Run(*this, menu, rootX, rootY);
}

void X11EditorWindow::HandleEventDuringMenu(XEvent& event) {
  // Events for other windows, such as the menu's own, are not handled here.
  if (event.xany.window != mWindow) return;
  switch (event.type) {
    case Expose:
    case DestroyNotify:
      // Repainting and noticing destruction go on while the menu is open; all other input to the
      // editor is dropped.
      HandleEvent(event);
      break;
    case ButtonRelease:
      // The release of the press that opened the menu: the press is over.
      mButtonsDown &= ~(1u << event.xbutton.button);
      break;
    default:
      break;
  }
}

// --- Clipboard ----------------------------------------------------------------------------------

bool X11EditorWindow::ReadClipboard(std::string* text) {
  text->clear();
  // With no selection owner there is nothing to paste, and no request is sent.
  if (mWindowGone || XGetSelectionOwner(mDisplay, mClipboard) == None) return false;
  // Deleted first, so a value left from an earlier read cannot pass for the answer.
  XDeleteProperty(mDisplay, mWindow, mTargetProperty);
  XConvertSelection(mDisplay, mClipboard, mUtf8String, mTargetProperty, mWindow, CurrentTime);
  XFlush(mDisplay);
  const int64_t deadline = x11clock::NowMs() + kClipboardTimeoutMs;
  XEvent event;
  // Checks the queue for the SelectionNotify, waiting on the connection between checks, until the
  // deadline passes or a stop is requested.
  while (!XCheckTypedWindowEvent(mDisplay, mWindow, SelectionNotify, &event)) {
    const int64_t left = deadline - x11clock::NowMs();
    if (left <= 0 || StopRequested()) return false;
    WaitForInput(static_cast<int>(left));
    XPending(mDisplay);  // reads what arrived into the queue
  }
  // None as property means the owner could not convert to UTF-8 text.
  if (event.xselection.property == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length is counted in 32-bit units, and True deletes the property after reading; only 8-bit
  // data is taken, so other formats yield false.
  if (XGetWindowProperty(mDisplay, mWindow, mTargetProperty, 0, 1 << 16, True, AnyPropertyType,
                         &type, &format, &count, &after, &data) != Success) {
    return false;
  }
  if (data && format == 8) text->assign(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  return !text->empty();
}
