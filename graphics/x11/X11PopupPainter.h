// Draws one level of the popup menu into its raster (editor pixels): a light panel with a
// grey frame, separators as lines, the highlighted item on blue, titles bold, disabled items
// grey, checked items with a tick and items with a submenu with an arrow.
#pragma once

#include "X11PopupLayout.h"

class LICE_IBitmap;

namespace x11popup {

void Paint(LICE_IBitmap* bitmap, const LevelLayout& level, const Fonts& fonts);

}  // namespace x11popup
