// Rotated blits: exact reproduction at angle 0, exact quarter turns, and clipping that does
// not move the image.
#include "RasterTestSupport.h"

#include <numbers>

using namespace rastertest;

namespace {
constexpr float kQuarterTurn = float(std::numbers::pi / 2);

void ExpectSame(LICE_IBitmap& a, LICE_IBitmap& b) {
  ASSERT_EQ(a.getWidth(), b.getWidth());
  for (int y = 0; y < a.getHeight(); ++y)
    for (int x = 0; x < a.getWidth(); ++x)
      ASSERT_EQ(LICE_GetPixel(&a, x, y), LICE_GetPixel(&b, x, y)) << "at " << x << "," << y;
}
}  // namespace

TEST(RotatedBlit, AngleZeroReproducesTheSourcePixelForPixel) {
  SeededRandom rnd(31337);
  SCOPED_TRACE(rnd.Trace());
  for (int size : {75, 8, 1})
    for (int mode : {LICE_BLIT_MODE_COPY | LICE_BLIT_FILTER_BILINEAR, int(LICE_BLIT_MODE_COPY)}) {
      LICE_MemBitmap src(size, size + 3), dst(size, size + 3);
      FillRandom(src, rnd);
      FillRandom(dst, rnd);
      LICE_RotatedBlit(&dst, &src, 0, 0, size, size + 3, 0, 0, float(size), float(size + 3), 0.0f,
                       false, 1.0f, mode, 0.0f, 0.0f);
      ExpectSame(dst, src);
    }
}

// A quarter turn clockwise shows source pixel (x = j, y = n − 1 − i) at destination (i, j).
// Samples are taken at pixel corners, so the caller moves the rotation centre by half a
// pixel to land every sample in the middle of a source pixel.
TEST(RotatedBlit, QuarterTurnRotatesAPatternExactly) {
  SeededRandom rnd(90);
  SCOPED_TRACE(rnd.Trace());
  for (int n : {8, 7, 75}) {
    LICE_MemBitmap src(n, n), dst(n, n);
    FillRandom(src, rnd);
    LICE_RotatedBlit(&dst, &src, 0, 0, n, n, 0, 0, float(n), float(n), kQuarterTurn, false, 1.0f,
                     LICE_BLIT_MODE_COPY, 0.5f, -0.5f);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        ASSERT_EQ(LICE_GetPixel(&dst, i, j), LICE_GetPixel(&src, j, n - 1 - i))
            << "n " << n << " at " << i << "," << j;
  }
}

TEST(RotatedBlit, DestinationClippingDoesNotMoveTheImage) {
  SeededRandom rnd(2718);
  SCOPED_TRACE(rnd.Trace());
  LICE_MemBitmap src(40, 30), big(120, 120), small(50, 50);
  FillRandom(src, rnd);
  for (float angle : {0.3f, -1.1f, 2.5f}) {
    LICE_ClearRect(&big, 0, 0, 120, 120, 0, 0);
    LICE_ClearRect(&small, 0, 0, 50, 50, 0, 0);
    LICE_RotatedBlit(&big, &src, 20, 30, 60, 50, 0, 0, 40, 30, angle, false, 1.0f,
                     LICE_BLIT_MODE_COPY, 0, 0);
    LICE_RotatedBlit(&small, &src, -20, -10, 60, 50, 0, 0, 40, 30, angle, false, 1.0f,
                     LICE_BLIT_MODE_COPY, 0, 0);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(LICE_GetPixel(&small, x, y), LICE_GetPixel(&big, x + 40, y + 40))
            << "angle " << angle << " at " << x << "," << y;
  }
}
