/*
 * Shows each open menu level as its own override-redirect window on the root window, painted into
 * a bitmap at editor size and sent through a presenter at the menu's scale. Levels stack innermost
 * last: Open pushes, CloseInnermost pops and destroys the window, and the destructor closes them
 * all. RenderWindow repaints the level owning an exposed window, and LevelAt hit-tests from the
 * innermost level outward.
 */
#include "X11PopupLevels.h"

#include <algorithm>
#include <mutex>

#include "X11PopupPainter.h"
#include "X11Presenter.h"
#include "graphics/FontCache.h"

namespace x11popup {

namespace {
constexpr long kMenuEvents =
    ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;
}  // namespace

Level::~Level() = default;

Levels::Levels(Display* display, int scale)
    : mDisplay(display), mScale(scale), mScreen(DefaultScreen(display)), mFonts(Fonts::Make()) {}

Levels::~Levels() {
  while (!mLevels.empty()) CloseInnermost();
}

void Levels::Open(IPopupMenu* model, int rootX, int rootY) {
  auto level = std::make_unique<Level>();
  // Assigns only the LevelLayout part of the Level, so the window, bitmap and presenter set below
  // are untouched.
  static_cast<LevelLayout&>(*level) =
      LayOut(model, mFonts, rootX, rootY, mScale, DisplayWidth(mDisplay, mScreen),
             DisplayHeight(mDisplay, mScreen));
  const int w = level->width * mScale, h = level->height * mScale;
  XSetWindowAttributes attributes{};
  // Override-redirect keeps the window manager from placing or decorating the menu, so it appears
  // exactly at the clamped root position.
  attributes.override_redirect = True;
  attributes.save_under = True;
  attributes.event_mask = kMenuEvents;
  attributes.colormap = DefaultColormap(mDisplay, mScreen);
  attributes.border_pixel = 0;
  Visual* visual = DefaultVisual(mDisplay, mScreen);
  const int depth = DefaultDepth(mDisplay, mScreen);
  level->window = XCreateWindow(
      mDisplay, RootWindow(mDisplay, mScreen), level->rootX, level->rootY, static_cast<unsigned>(w),
      static_cast<unsigned>(h), 0, depth, InputOutput, visual,
      CWOverrideRedirect | CWSaveUnder | CWEventMask | CWColormap | CWBorderPixel, &attributes);
  // The bitmap stays in editor pixels, while the window and presenter get the scaled size w × h.
  level->bitmap = std::make_unique<LICE_MemBitmap>(level->width, level->height);
  level->presenter =
      std::make_unique<X11Presenter>(mDisplay, level->window, visual, depth, w, h, mScale, false);
  XMapRaised(mDisplay, level->window);
  mLevels.push_back(std::move(level));
  // Painted as soon as it is pushed, so the new level has content without waiting for an Expose.
  Render(*mLevels.back());
}

void Levels::CloseInnermost() {
  // Needs at least one open level.
  XDestroyWindow(mDisplay, mLevels.back()->window);
  mLevels.pop_back();
}

void Levels::Render(Level& level) {
  // The font cache's draw lock is held through painting and presenting.
  std::lock_guard lock(FontCache::DrawLock());
  Paint(level.bitmap.get(), level, mFonts);
  level.presenter->Convert(level.bitmap.get(), IRECT(0, 0, level.width, level.height));
  level.presenter->Send(IRECT(0, 0, level.width, level.height));
}

void Levels::RenderWindow(Window window) {
  for (auto& level : mLevels) {
    if (level->window == window) Render(*level);
  }
}

int Levels::LevelAt(int x, int y) const {
  // Searches innermost first because each level is mapped raised after its parent, so where levels
  // overlap the newest one is on top.
  for (int i = Count() - 1; i >= 0; --i) {
    if (mLevels[static_cast<size_t>(i)]->Contains(x, y, mScale)) return i;
  }
  return -1;
}

bool Levels::Owns(Window window) const {
  return std::any_of(mLevels.begin(), mLevels.end(),
                     [window](const auto& level) { return level->window == window; });
}

}  // namespace x11popup
