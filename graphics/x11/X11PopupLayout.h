// The popup menu's geometry: where each item of a level lies, how wide and high the level is
// (editor pixels; a level shows at the editor's scale) and which item a screen point falls on.
// Items are kItemHeight rows high, separators kSeparatorHeight; kSideSpace on either side of
// the text leaves room for the tick and the submenu arrow.
#pragma once

#include <memory>
#include <vector>

#include "LICE_CachedFont.h"

class IPopupMenu;
struct IPopupMenuItem;

namespace x11popup {

inline constexpr int kItemHeight = 20;
inline constexpr int kSeparatorHeight = 8;
inline constexpr int kSideSpace = 22;
inline constexpr int kMinWidth = 80;

// The faces of the menu's items: titles bold, the others plain (either null when missing).
struct Fonts {
  std::unique_ptr<LICE_CachedFont> plain, title;
  static Fonts Make();
  LICE_CachedFont* For(const IPopupMenuItem* item) const;
};

// Items that can be chosen: enabled, neither separators nor titles.
bool Choosable(const IPopupMenuItem* item);

// One level of the menu laid out: its model, its place on the screen and its item rows.
struct LevelLayout {
  IPopupMenu* model = nullptr;
  int rootX = 0, rootY = 0;   // screen pixels
  int width = 0, height = 0;  // editor pixels
  std::vector<int> tops;      // top of each item, plus the bottom of the last
  int highlighted = -1;

  // The item at the screen point, or -1.
  int ItemAt(int x, int y, int scale) const;
  bool Contains(int x, int y, int scale) const;
};

// Lays the model's items out and places the level at (rootX, rootY), moved as little as needed
// to keep it whole on a screen of screenW × screenH pixels.
LevelLayout LayOut(IPopupMenu* model, const Fonts& fonts, int rootX, int rootY, int scale,
                   int screenW, int screenH);

}  // namespace x11popup
