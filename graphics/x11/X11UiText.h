// Text for what the X11 view draws itself (popup menus, the value entry). Its drawing passes
// hold FontCache::DrawLock(), like the engine's.
#pragma once

#include <memory>

#include "LICE_CachedFont.h"

// A glyph-cached font of about pixelHeight pixels per line, from the named face (a monospace
// stand-in when it is missing); null when no font at all can be loaded.
std::unique_ptr<LICE_CachedFont> MakeUiFont(int pixelHeight, const char* face, bool bold);

// Width in pixels of the first length bytes of text.
int UiTextWidth(LICE_CachedFont* font, const char* text, int length);
