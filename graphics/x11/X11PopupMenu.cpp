/*
 * Runs a popup menu as a modal session. Run builds a MenuSession, which opens the first level at
 * the given root point and grabs pointer and keyboard on that level's window. Loop then dispatches
 * X events until an item is chosen, the menu is dismissed or the owner asks to stop. Motion
 * highlights items and opens submenus, presses and releases choose or dismiss, and keys walk the
 * levels through a table of member commands. Events for the editor's own windows go to the owner,
 * whose Frame keeps running every 40 ms. Every X call happens under an X11ErrorTrap, and
 * destroying the session releases the grabs.
 */
#include "X11PopupMenu.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <memory>

#include "X11Clock.h"
#include "X11EditorWindow.h"
#include "X11ErrorTrap.h"
#include "X11PopupLevels.h"
#include "graphics/IPopupMenu.h"

namespace x11popup {
namespace {

// A release this soon after opening, with no press inside the menu, is ignored so that the click
// which opened the menu does not choose the item under the pointer.
constexpr int kHoldToChooseMs = 300;
class MenuSession {
 public:
  MenuSession(X11EditorWindow& owner, int rootX, int rootY)
      : mOwner(owner),
        mDisplay(owner.GetDisplay()),
        mLevels(mDisplay, owner.Scale()),
        mStartX(rootX),
        mStartY(rootY) {}
  ~MenuSession() {
    XUngrabPointer(mDisplay, CurrentTime);
    XUngrabKeyboard(mDisplay, CurrentTime);
  }

  void Open(IPopupMenu* menu) {
    mLevels.Open(menu, mStartX, mStartY);
    // The grabs sit on the first level's window, which stays open for the whole session because
    // only deeper levels are ever closed.
    const Window grabWindow = mLevels[0].window;
    XGrabPointer(mDisplay, grabWindow, True,
                 ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                 GrabModeAsync, None, None, CurrentTime);
    XGrabKeyboard(mDisplay, grabWindow, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    // Timestamps the opening for the hold-to-choose test in HandleRelease.
    mOpenedAt = x11clock::NowMs();
  }

  IPopupMenu* Loop() {
    const int64_t period = 40;
    int64_t nextFrame = x11clock::NowMs() + period;
    // Each pass drains the pending events, runs an editor frame when its 40 ms are up, flushes the
    // requests, then sleeps until input or the next frame.
    while (!mDone && !mOwner.StopRequested()) {
      {
        X11ErrorTrap trap(mDisplay);
        while (!mDone && XPending(mDisplay) > 0) {
          XEvent event;
          XNextEvent(mDisplay, &event);
          Handle(event);
        }
        if (x11clock::NowMs() >= nextFrame) {
          mOwner.Frame();
          nextFrame = x11clock::NowMs() + period;
        }
        XFlush(mDisplay);
      }
      // The timeout is the time left until the next frame, so the editor keeps its frame rate
      // while the menu is open.
      if (!mDone) mOwner.WaitForInput(static_cast<int>(nextFrame - x11clock::NowMs()));
    }
    return mChosen;
  }

 private:
  void Highlight(int levelIdx, int item) {
    Level& level = mLevels[levelIdx];
    // Closes levels from the innermost outwards. Example: with item 2 of level 0 highlighted and
    // its submenu at level 1, hovering item 2 again breaks at once, while hovering item 3 closes
    // level 1 and everything below it.
    while (mLevels.Count() > levelIdx + 1) {
      // Moving within a level closes the submenus of its other items.
      if (item == level.highlighted && level.model->GetItem(item) &&
          mLevels[levelIdx + 1].model == level.model->GetItem(item)->mSubmenu) {
        break;
      }
      mLevels.CloseInnermost();
    }
    // Redraws only on a real change, so motion inside one item does not repaint.
    if (item != level.highlighted) {
      level.highlighted = item;
      mLevels.Render(level);
    }
  }

  void OpenSubmenu(int levelIdx, bool highlightFirst) {
    Level& level = mLevels[levelIdx];
    IPopupMenuItem* item = level.model->GetItem(level.highlighted);
    if (!item || !item->mSubmenu || !item->GetEnabled()) return;
    // A submenu is never opened twice; Highlight has already closed the levels of other items.
    if (mLevels.Count() > levelIdx + 1) return;  // already open
    // The submenu overlaps its parent by 2 editor pixels and lines up with the item's top, in
    // screen pixels. Example: rootX 500, width 120, scale 2 gives x 736.
    mLevels.Open(item->mSubmenu, level.rootX + (level.width - 2) * Scale(),
                 level.rootY + (level.tops[level.highlighted] - 1) * Scale());
    if (highlightFirst) MoveHighlight(1);
  }

  void Choose(int levelIdx, int item) {
    Level& level = mLevels[levelIdx];
    // Items with a submenu are never chosen; they only open. The model handed back is the level's
    // own model, which may be a submenu.
    if (!Choosable(level.model->GetItem(item)) || level.model->GetItem(item)->mSubmenu) return;
    level.model->SetChosenItemIdx(item);
    mChosen = level.model;
    mDone = true;
  }

  void MoveHighlight(int step) {
    // Always acts on the innermost level, whichever level the pointer is over.
    Level& level = mLevels[Deepest()];
    const int n = level.model->GetNItems();
    int i = level.highlighted;
    for (int tries = 0; tries < n; ++tries) {
      // With nothing highlighted, a forward step starts at the first item and a backward step at
      // the last. Otherwise the index wraps: n 4, i 3, step 1 gives (3 + 1 + 4) % 4 = 0.
      i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
      IPopupMenuItem* item = level.model->GetItem(i);
      // Skips items that can be neither chosen nor entered. After n tries with none found, the
      // highlight stays where it was.
      if (Choosable(item) || (item->mSubmenu && item->GetEnabled())) {
        Highlight(Deepest(), i);
        return;
      }
    }
  }

  void Handle(XEvent& event) {
    const bool mine = mLevels.Owns(event.xany.window);
    switch (event.type) {
      case Expose:
        return mine ? mLevels.RenderWindow(event.xexpose.window)
                    : mOwner.HandleEventDuringMenu(event);
      case MotionNotify:
        // Motion always goes to the menu, because the pointer grab delivers it to the menu's
        // windows.
        return HandleMotion(event.xmotion.x_root, event.xmotion.y_root);
      case ButtonPress:
        return HandlePress(event, mine);
      case ButtonRelease:
        // The owner also receives releases on its own windows, so a press it saw before the menu
        // opened gets its release; the menu still handles the release.
        if (!mine) mOwner.HandleEventDuringMenu(event);
        return HandleRelease(event.xbutton.x_root, event.xbutton.y_root);
      case KeyPress:
        // Index 0 gives the unshifted keysym, so Shift does not change which command runs.
        return HandleKey(XLookupKeysym(&event.xkey, 0));
      default:
        if (!mine) mOwner.HandleEventDuringMenu(event);
    }
  }

  void HandleMotion(int x, int y) {
    const int levelIdx = mLevels.LevelAt(x, y);
    if (levelIdx < 0) return;
    const int item = mLevels[levelIdx].ItemAt(x, y, Scale());
    if (item < 0) return;
    Highlight(levelIdx, item);
    OpenSubmenu(levelIdx, false);
  }

  void HandlePress(XEvent& event, bool mine) {
    // Buttons 4 and 5 are wheel steps and must not dismiss the menu.
    if (event.xbutton.button == Button4 || event.xbutton.button == Button5) return;
    if (mLevels.LevelAt(event.xbutton.x_root, event.xbutton.y_root) >= 0) {
      // Marks a real click inside, so its release chooses even within the hold time.
      mPressedInside = true;
      return;
    }
    mDone = true;  // a press outside dismisses
    if (!mine) mOwner.HandleEventDuringMenu(event);
  }

  void HandleRelease(int x, int y) {
    const int levelIdx = mLevels.LevelAt(x, y);
    if (levelIdx < 0) return;
    // Example: opened at 1000 ms with no press inside, a release at 1200 ms is ignored, while one
    // at 1400 ms chooses.
    if (!mPressedInside && x11clock::NowMs() - mOpenedAt < kHoldToChooseMs) return;
    const int item = mLevels[levelIdx].ItemAt(x, y, Scale());
    if (item >= 0) Choose(levelIdx, item);
  }

  void HandleKey(KeySym key) {
    static constexpr struct {
      KeySym key;
      void (MenuSession::*command)();
    } kKeys[] = {
        {XK_Escape, &MenuSession::CloseInnermost},   {XK_Up, &MenuSession::HighlightPrevious},
        {XK_KP_Up, &MenuSession::HighlightPrevious}, {XK_Down, &MenuSession::HighlightNext},
        {XK_KP_Down, &MenuSession::HighlightNext},   {XK_Left, &MenuSession::CloseSubmenu},
        {XK_KP_Left, &MenuSession::CloseSubmenu},    {XK_Right, &MenuSession::EnterSubmenu},
        {XK_KP_Right, &MenuSession::EnterSubmenu},   {XK_Return, &MenuSession::Activate},
        {XK_KP_Enter, &MenuSession::Activate},       {XK_space, &MenuSession::Activate},
    };
    for (const auto& entry : kKeys) {
      // Keys not in the table do nothing.
      if (entry.key == key) return (this->*entry.command)();
    }
  }

  int Deepest() const { return mLevels.Count() - 1; }
  int Scale() const { return mLevels.Scale(); }

  // Escape: the innermost submenu closes, or the menu when none is open.
  void CloseInnermost() {
    if (Deepest() > 0) {
      mLevels.CloseInnermost();
    } else {
      mDone = true;
    }
  }
  void HighlightPrevious() { MoveHighlight(-1); }
  void HighlightNext() { MoveHighlight(1); }
  void CloseSubmenu() {
    if (Deepest() > 0) mLevels.CloseInnermost();
  }
  void EnterSubmenu() { OpenSubmenu(Deepest(), true); }
  // Enter or Space: the highlighted item's submenu opens, or the item is chosen.
  void Activate() {
    Level& level = mLevels[Deepest()];
    IPopupMenuItem* item = level.model->GetItem(level.highlighted);
    if (item && item->mSubmenu) {
      OpenSubmenu(Deepest(), true);
    } else if (level.highlighted >= 0) {
      Choose(Deepest(), level.highlighted);
    }
  }

  X11EditorWindow& mOwner;
  Display* mDisplay;
  Levels mLevels;
  int mStartX, mStartY;
  IPopupMenu* mChosen = nullptr;
  bool mDone = false;
  bool mPressedInside = false;
  int64_t mOpenedAt = 0;
};

}  // namespace

IPopupMenu* Run(X11EditorWindow& owner, IPopupMenu* menu, int rootX, int rootY) {
  // An empty menu shows nothing and reports no choice.
  if (!menu || menu->GetNItems() == 0) return nullptr;
  std::unique_ptr<MenuSession> session;
  {
    X11ErrorTrap trap(owner.GetDisplay());
    session = std::make_unique<MenuSession>(owner, rootX, rootY);
    session->Open(menu);
  }
  // Each pass of the loop has a trap of its own.
  IPopupMenu* chosen = session->Loop();
  // The session is destroyed under a trap of its own, because its destructor ungrabs pointer and
  // keyboard.
  X11ErrorTrap trap(owner.GetDisplay());
  session.reset();
  return chosen;
}

}  // namespace x11popup
