/*
 * Lays out one popup menu level in editor pixels, places it on the screen in screen pixels, and
 * turns screen points back into item indices. LayOut fills a LevelLayout that ItemAt and Contains
 * then read. Those two methods convert between the spaces with the same scale given to LayOut.
 */
#include "X11PopupLayout.h"

#include <algorithm>
#include <string>

#include "X11UiText.h"
#include "graphics/IPopupMenu.h"

namespace x11popup {

namespace {
constexpr int kFontHeight = 13;
}  // namespace

Fonts Fonts::Make() {
  Fonts fonts;
  fonts.plain = MakeUiFont(kFontHeight, "DejaVu Sans", false);
  fonts.title = MakeUiFont(kFontHeight, "DejaVu Sans", true);
  return fonts;
}

LICE_CachedFont* Fonts::For(const IPopupMenuItem* item) const {
  return item->GetIsTitle() ? title.get() : plain.get();
}

bool Choosable(const IPopupMenuItem* item) {
  return item && item->GetEnabled() && !item->GetIsSeparator() && !item->GetIsTitle();
}

// The raw bounds test comes first because integer division truncates toward zero, so x = rootX - 1
// at scale 2 would give lx = 0. Example: scale 2, rootY 100, y 143 gives ly 21; with tops {1, 21,
// 29} that is item 1.
int LevelLayout::ItemAt(int x, int y, int scale) const {
  const int lx = (x - rootX) / scale, ly = (y - rootY) / scale;
  if (x < rootX || y < rootY || lx >= width || ly >= height) return -1;
  for (size_t i = 0; i + 1 < tops.size(); ++i) {
    if (ly >= tops[i] && ly < tops[i + 1]) return static_cast<int>(i);
  }
  return -1;
}

bool LevelLayout::Contains(int x, int y, int scale) const {
  return x >= rootX && y >= rootY && x < rootX + width * scale && y < rootY + height * scale;
}

LevelLayout LayOut(IPopupMenu* model, const Fonts& fonts, int rootX, int rootY, int scale,
                   int screenW, int screenH) {
  LevelLayout level;
  level.model = model;
  // Starting at 1 leaves a one-pixel top border; height adds the matching bottom pixel.
  int y = 1, textWidth = 0;
  for (int i = 0; i < model->GetNItems(); ++i) {
    level.tops.push_back(y);
    IPopupMenuItem* item = model->GetItem(i);
    y += item->GetIsSeparator() ? kSeparatorHeight : kItemHeight;
    const std::string text = model->GetDisplayText(i);
    textWidth = std::max(textWidth, UiTextWidth(fonts.For(item), text.c_str(), int(text.size())));
  }
  level.tops.push_back(y);
  level.width = std::max(textWidth + 2 * kSideSpace, kMinWidth);
  level.height = y + 1;
  const int w = level.width * scale, h = level.height * scale;
  // Example: screenW 1920, w 200, rootX 1800 gives 1720. A level wider than the screen is pinned
  // to 0.
  level.rootX = std::clamp(rootX, 0, std::max(screenW - w, 0));
  level.rootY = std::clamp(rootY, 0, std::max(screenH - h, 0));
  return level;
}

}  // namespace x11popup
