/*
 * Paints one level of the popup menu into its bitmap in editor pixels. PaintFrame lays a light
 * panel with a one-pixel border, then PaintItem draws each item in its band between tops[i] and
 * tops[i + 1] of the level's layout. An item is lit only when it is highlighted and can be chosen
 * or opens an enabled submenu, and its ink colour follows from that and from its title and enabled
 * flags.
 */
#include "X11PopupPainter.h"

#include <string>

#include "LICE.h"
#include "LICE_Platform.h"
#include "graphics/IPopupMenu.h"

namespace x11popup {

namespace {

void PaintFrame(LICE_IBitmap* bmp, int width, int height) {
  LICE_FillRect(bmp, 0, 0, width, height, LICE_ARGB(255, 242, 242, 242), 1.0f, LICE_BLIT_MODE_COPY);
  const LICE_pixel frame = LICE_ARGB(255, 120, 120, 120);
  LICE_Line(bmp, 0, 0, width - 1, 0, frame, 1.0f, 0, false);
  LICE_Line(bmp, 0, height - 1, width - 1, height - 1, frame, 1.0f, 0, false);
  LICE_Line(bmp, 0, 0, 0, height - 1, frame, 1.0f, 0, false);
  LICE_Line(bmp, width - 1, 0, width - 1, height - 1, frame, 1.0f, 0, false);
}

LICE_pixel InkOf(const IPopupMenuItem* item, bool lit) {
  if (lit) return LICE_ARGB(255, 255, 255, 255);
  if (item->GetIsTitle()) return LICE_ARGB(255, 80, 80, 80);
  if (!item->GetEnabled()) return LICE_ARGB(255, 150, 150, 150);
  return LICE_ARGB(255, 20, 20, 20);
}

void PaintItem(LICE_IBitmap* bmp, const LevelLayout& level, const Fonts& fonts, int i) {
  IPopupMenuItem* item = level.model->GetItem(i);
  // tops holds one entry more than there are items, so the last item's band ends at
  // tops[GetNItems()].
  const int top = level.tops[i], bottom = level.tops[i + 1];
  const int mid = (top + bottom) / 2;
  // Separators get only a line across the middle, never a highlight or text.
  if (item->GetIsSeparator()) {
    LICE_Line(bmp, 4, mid, level.width - 5, mid, LICE_ARGB(255, 190, 190, 190), 1.0f, 0, false);
    return;
  }
  // The same test MoveHighlight uses to skip items, so a highlighted index that cannot be chosen
  // is not shown lit.
  const bool lit =
      i == level.highlighted && (Choosable(item) || (item->mSubmenu && item->GetEnabled()));
  if (lit) {
    LICE_FillRect(bmp, 1, top, level.width - 2, bottom - top, LICE_ARGB(255, 60, 110, 200), 1.0f,
                  LICE_BLIT_MODE_COPY);
  }
  const LICE_pixel ink = InkOf(item, lit);
  // Without a font for the item, the text is left out but the tick and the arrow are still drawn.
  if (LICE_CachedFont* font = fonts.For(item)) {
    const std::string text = level.model->GetDisplayText(i);
    font->SetTextColor(ink);
    RECT r{kSideSpace, top, level.width - kSideSpace, bottom};
    font->DrawText(bmp, text.c_str(), int(text.size()), &r,
                   LICE_DT_SINGLELINE | LICE_DT_VCENTER | LICE_DT_NOPREFIX | LICE_DT_USEFGALPHA);
  }
  if (item->GetChecked()) {
    LICE_Line(bmp, 6, mid, 9, mid + 3, ink, 1.0f, 0, true);
    LICE_Line(bmp, 9, mid + 3, 15, mid - 4, ink, 1.0f, 0, true);
  }
  if (item->mSubmenu) {
    // The arrow is a 5-pixel-wide triangle 14 pixels in from the right edge.
    const int x = level.width - 14;
    LICE_FillTriangle(bmp, x, mid - 4, x, mid + 4, x + 5, mid, ink, 1.0f, 0);
  }
}

}  // namespace

void Paint(LICE_IBitmap* bitmap, const LevelLayout& level, const Fonts& fonts) {
  PaintFrame(bitmap, level.width, level.height);
  for (int i = 0; i < level.model->GetNItems(); ++i) PaintItem(bitmap, level, fonts, i);
}

}  // namespace x11popup
