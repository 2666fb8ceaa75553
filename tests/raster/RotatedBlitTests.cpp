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

// A 2 × 2 source enlarged four times: samples at every quarter pixel, weighted per channel,
// alpha included, the last row and column held.
TEST(ScaledBlit, BilinearSamplesAtQuarterPixels) {
  LICE_MemBitmap src(2, 2), dst(8, 8);
  src.getBits()[0] = LICE_ARGB(255, 0, 100, 200);
  src.getBits()[1] = LICE_ARGB(255, 255, 0, 40);
  src.getBits()[src.getRowSpan()] = LICE_ARGB(0, 30, 250, 0);
  src.getBits()[src.getRowSpan() + 1] = LICE_ARGB(128, 90, 60, 255);
  LICE_ScaledBlit(&dst, &src, 0, 0, 8, 8, 0, 0, 2, 2, 1.0f,
                  LICE_BLIT_MODE_COPY | LICE_BLIT_FILTER_BILINEAR);
  const struct {
    int x, y;
    LICE_pixel expected;  // 0xBBGGRRAA
  } samples[] = {{1, 0, 0xA04B3FFF}, {2, 0, 0x78327FFF}, {5, 0, 0x2800FFFF}, {1, 1, 0x876A3BC7},
                 {3, 1, 0x6B2DA2D7}, {2, 3, 0x7D804C6F}, {5, 3, 0xC92D839F}};
  for (const auto& s : samples) {
    EXPECT_EQ(Hex(LICE_GetPixel(&dst, s.x, s.y)), Hex(s.expected)) << s.x << "," << s.y;
  }
}
