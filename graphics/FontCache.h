// The process-wide cache of text fonts, shared by every editor in the host process: one
// LICE_CachedFont per face, size, orientation, style and quality, made on first use and
// deleted when the module unloads.
//
// Threads: any. One mutex guards the list; fonts are made outside it (two threads missing at
// once both make one, and the later one is dropped). A font draws on one thread at a time (its
// glyph cache is its own), and every editor in the process draws with the same fonts on a
// thread of its own: so every drawing pass that may draw text holds DrawLock(), which
// serialises the passes of all editors in the process. It is held for one pass at a time, never
// across waiting.
#pragma once

#include <mutex>

struct IText;
class LICE_IFont;

namespace FontCache {
// The font for the text style, or null when no font can be made. The cache keeps ownership.
LICE_IFont* Get(const IText& text);
// For tests: how many fonts the cache holds.
int Size();
// Held by every drawing pass (see above); recursive, so a pass may call another drawing step.
std::recursive_mutex& DrawLock();
}  // namespace FontCache
