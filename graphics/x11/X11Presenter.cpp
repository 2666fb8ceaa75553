/*
 * Moves editor-pixel bitmaps onto an X window. The constructor prepares one XImage of the window's
 * size in screen pixels, in MIT-SHM shared memory when allowed and accepted by the server,
 * otherwise in ordinary memory. Convert copies a rectangle of a LICE bitmap into that image,
 * widening each pixel to a scale × scale block and packing its channels at the visual's shifts.
 * Send then puts the matching screen rectangle on the window, so callers convert before they send.
 * Both return without effect when no image could be made.
 */
#include "X11Presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "LICE_Bitmap.h"
#include "X11ErrorTrap.h"

namespace {

// The shift of a channel is the position of its mask's lowest set bit, e.g. 0xFF0000 gives 16.
int ShiftOf(unsigned long mask) { return mask ? std::countr_zero(mask) : 0; }

}  // namespace

X11Presenter::X11Presenter(Display* display, Window window, Visual* visual, int depth, int width,
                           int height, int scale, bool allowShm)
    : mDisplay(display), mWindow(window), mWidth(width), mHeight(height), mScale(scale) {
  mShiftR = ShiftOf(visual->red_mask);
  mShiftG = ShiftOf(visual->green_mask);
  mShiftB = ShiftOf(visual->blue_mask);
  mGC = XCreateGC(display, window, 0, nullptr);
  if (allowShm && XShmQueryExtension(display)) MakeShmImage(visual, depth);
  if (!mImage) MakePlainImage(visual, depth);
}

X11Presenter::~X11Presenter() {
  if (mShmAttached) {
    // The detach is synced so the server has let go of the segment before it is unmapped below.
    XShmDetach(mDisplay, &mShm);
    XSync(mDisplay, False);
  }
  if (mImage) {
    if (mShm.shmaddr) {
      // Data is cleared before XDestroyImage, which would otherwise free the shared memory as if
      // it came from malloc.
      mImage->data = nullptr;
      shmdt(mShm.shmaddr);
    } else {
      free(mImage->data);
      mImage->data = nullptr;
    }
    XDestroyImage(mImage);
  }
  if (mGC) XFreeGC(mDisplay, mGC);
}

void X11Presenter::MakeShmImage(Visual* visual, int depth) {
  XImage* image =
      XShmCreateImage(mDisplay, visual, depth, ZPixmap, nullptr, &mShm, mWidth, mHeight);
  if (!image) return;
  // Convert writes 32-bit words, so any other pixel size falls back to the plain image.
  if (image->bits_per_pixel != 32) {
    XDestroyImage(image);
    return;
  }
  mShm.shmid =
      shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * mHeight, IPC_CREAT | 0600);
  if (mShm.shmid < 0) {
    XDestroyImage(image);
    return;
  }
  void* address = shmat(mShm.shmid, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(mShm.shmid, IPC_RMID, nullptr);
    XDestroyImage(image);
    return;
  }
  mShm.shmaddr = image->data = static_cast<char*>(address);
  mShm.readOnly = False;
  bool attached;
  {
    // A server that cannot reach our memory (another machine, another IPC namespace) refuses
    // the attach with an error, which must not reach the host's handler.
    X11ErrorTrap trap(mDisplay);
    attached = XShmAttach(mDisplay, &mShm) && !trap.Sync();
  }
  // The segment goes away with the last detach, also if we die.
  shmctl(mShm.shmid, IPC_RMID, nullptr);
  if (!attached) {
    shmdt(mShm.shmaddr);
    // Clearing mShm leaves shmaddr null, so nothing later mistakes the image for a shared one.
    mShm = {};
    image->data = nullptr;
    XDestroyImage(image);
    return;
  }
  mShmAttached = true;
  mImage = image;
}

void X11Presenter::MakePlainImage(Visual* visual, int depth) {
  // Four bytes per pixel match the 32-bit image that XCreateImage is asked for; calloc starts it
  // black.
  char* data = static_cast<char*>(calloc(static_cast<size_t>(mWidth) * mHeight, 4));
  if (!data) return;
  mImage = XCreateImage(mDisplay, visual, depth, ZPixmap, 0, data, mWidth, mHeight, 32, 0);
  if (!mImage || mImage->bits_per_pixel != 32) {
    if (mImage)
      XDestroyImage(mImage);  // frees data too
    else
      free(data);
    mImage = nullptr;
  }
}

void X11Presenter::Convert(LICE_IBitmap* src, IRECT r, int srcOffsetX, int srcOffsetY) {
  if (!mImage || !src || !src->getBits()) return;
  // Clip to the source and to the image, both in source pixels.
  const int srcW = src->getWidth(), srcH = src->getHeight();
  // The lower bounds clip to the source's top-left at its offset and to the image's origin; the
  // upper bounds clip to the source's far edge and to the image divided by the scale.
  r.L = std::max({r.L, srcOffsetX, 0});
  r.T = std::max({r.T, srcOffsetY, 0});
  r.R = std::min({r.R, srcOffsetX + srcW, mWidth / mScale});
  r.B = std::min({r.B, srcOffsetY + srcH, mHeight / mScale});
  if (r.R <= r.L || r.B <= r.T) return;
  const LICE_pixel* bits = src->getBits();
  const int span = src->getRowSpan();
  const int stride = mImage->bytes_per_line / 4;
  auto* out = reinterpret_cast<uint32_t*>(mImage->data);
  if (mScale == 1 && mShiftR == 16 && mShiftG == 8 && mShiftB == 0) {
    // The usual visual: the pixel's bytes reversed are 0xAARRGGBB, alpha then cleared. The
    // same words as below, in a loop the compiler vectorises.
    for (int y = r.T; y < r.B; ++y) {
      // row[x] is the source pixel at (x - srcOffsetX, y - srcOffsetY), so r stays in image
      // coordinates while the source sits at its offset.
      const LICE_pixel* row = bits + static_cast<size_t>(y - srcOffsetY) * span - srcOffsetX;
      uint32_t* dest = out + static_cast<size_t>(y) * stride;
      for (int x = r.L; x < r.R; ++x) dest[x] = __builtin_bswap32(row[x]) & 0x00FFFFFFu;
    }
    return;
  }
  for (int y = r.T; y < r.B; ++y) {
    const LICE_pixel* row = bits + static_cast<size_t>(y - srcOffsetY) * span - srcOffsetX;
    // Each source row fills mScale image rows, and each pixel mScale words on each of them.
    for (int s = 0; s < mScale; ++s) {
      uint32_t* dest = out + static_cast<size_t>(y * mScale + s) * stride;
      for (int x = r.L; x < r.R; ++x) {
        const LICE_pixel p = row[x];
        const uint32_t word =
            LICE_GETR(p) << mShiftR | LICE_GETG(p) << mShiftG | LICE_GETB(p) << mShiftB;
        for (int k = 0; k < mScale; ++k) dest[x * mScale + k] = word;
      }
    }
  }
}

void X11Presenter::Send(IRECT r) {
  if (!mImage) return;
  // Scales the editor rectangle to screen pixels and clips it to the image. Example: scale 2 and r
  // {10, 5, 20, 15} send 20 × 20 pixels at (20, 10).
  const int x = std::max(r.L * mScale, 0), y = std::max(r.T * mScale, 0);
  const int right = std::min(r.R * mScale, mWidth), bottom = std::min(r.B * mScale, mHeight);
  if (right <= x || bottom <= y) return;
  const unsigned w = static_cast<unsigned>(right - x), h = static_cast<unsigned>(bottom - y);
  if (mShmAttached) {
    XShmPutImage(mDisplay, mWindow, mGC, mImage, x, y, x, y, w, h, False);
  } else {
    XPutImage(mDisplay, mWindow, mGC, mImage, x, y, x, y, w, h);
  }
}
