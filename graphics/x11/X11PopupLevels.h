// The popup menu's open levels on the screen: one override-redirect window on the root per
// level, showing the level drawn at the editor's scale. The first level is the menu, each
// further one a submenu of an item of the one before. Editor thread, inside an X11ErrorTrap.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "LICE_Bitmap.h"
#include "X11PopupLayout.h"

class X11Presenter;

namespace x11popup {

// A level on the screen: its layout, window and image.
struct Level : LevelLayout {
  Window window = 0;
  std::unique_ptr<LICE_MemBitmap> bitmap;
  std::unique_ptr<X11Presenter> presenter;
  ~Level();
};

class Levels {
 public:
  Levels(Display* display, int scale);
  // Destroys every window.
  ~Levels();
  Levels(const Levels&) = delete;
  Levels& operator=(const Levels&) = delete;

  // Shows the model as the new innermost level at (rootX, rootY), moved to stay on the screen.
  void Open(IPopupMenu* model, int rootX, int rootY);
  void CloseInnermost();
  // Draws the level again and shows it.
  void Render(Level& level);
  // Renders the level whose window this is, if any (an exposure).
  void RenderWindow(Window window);

  int Count() const { return static_cast<int>(mLevels.size()); }
  Level& operator[](int i) { return *mLevels[static_cast<size_t>(i)]; }
  // The innermost level containing the screen point, or -1.
  int LevelAt(int x, int y) const;
  bool Owns(Window window) const;
  int Scale() const { return mScale; }

 private:
  Display* mDisplay;
  int mScale;
  int mScreen;
  Fonts mFonts;
  std::vector<std::unique_ptr<Level>> mLevels;
};

}  // namespace x11popup
