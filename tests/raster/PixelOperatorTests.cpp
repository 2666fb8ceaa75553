// Every operator on one known pair of pixels, and the word-parallel shortcuts (fills and blits at
// 3/4, 1/2 and 1/4, exact word blends elsewhere) on rows that end in a partial group of four.
// Expected pixels are written 0xBBGGRRAA, as they lie in memory.
#include "RasterTestSupport.h"

using rastertest::Hex;

namespace {
const LICE_pixel kDst = LICE_ARGB(200, 100, 30, 220), kSrc = LICE_ARGB(128, 250, 140, 10);

// Six destination pixels, each a little off the one before.
void Row(LICE_IBitmap& bm) {
  for (int x = 0; x < 6; ++x) bm.getBits()[x] = kDst + x * 0x01020304u;
}
}  // namespace

TEST(PixelOperators, EveryOperatorWeightAndSourceAlpha) {
  const struct {
    float alpha;
    int mode;
    LICE_pixel expected;
  } cases[] = {
      {1.0f, LICE_BLIT_MODE_COPY, 0x0A8CFA80},
      {0.3f, LICE_BLIT_MODE_COPY, 0x9D3F91B2},
      {1.0f, LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA, 0x7256B0FF},
      {0.3f, LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA, 0xBC2F7BEE},
      {0.75f, LICE_BLIT_MODE_ADD, 0xE387FFFF},
      {1.0f, LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA, 0xE164E1FF},
      {0.5f, LICE_BLIT_MODE_DODGE, 0xE029C3FF},
      {1.0f, LICE_BLIT_MODE_DODGE | LICE_BLIT_USE_ALPHA, 0xE029C3FF},
      {1.0f, LICE_BLIT_MODE_MUL, 0x09106264},
      {0.6f, LICE_BLIT_MODE_MUL | LICE_BLIT_USE_ALPHA, 0x9D1A64C8},
      {1.0f, LICE_BLIT_MODE_OVERLAY, 0xBC20C4C9},
      {1.0f, LICE_BLIT_MODE_HSVADJ, 0x110104C8},
      {0.5f, LICE_BLIT_MODE_CHANCOPY | 3 | 0 << 2, 0xDC1E6469},  // source blue into alpha
      {1.0f, 9, kDst},                                           // no such operator
      {std::nanf(""), LICE_BLIT_MODE_ADD, kDst},
  };
  for (const auto& c : cases) {
    LICE_MemBitmap bm(1, 1);
    bm.getBits()[0] = kDst;
    LICE_PutPixel(&bm, 0, 0, kSrc, c.alpha, c.mode);
    EXPECT_EQ(Hex(bm.getBits()[0]), Hex(c.expected)) << "mode " << c.mode << " alpha " << c.alpha;
  }
}

TEST(WordParallelShortcuts, FillsLinesAndTheHalfBlit) {
  const struct {
    float alpha;
    LICE_pixel expected[6];
  } fills[] = {
      {0.75f, {0x3E70D492, 0x3E71D493, 0x3E71D594, 0x3E72D695, 0x3F72D796, 0x3F73D797}},
      {0.5f, {0x7355AFA4, 0x7356B0A6, 0x7457B2A8, 0x7458B3AA, 0x7559B5AC, 0x755AB6AE}},
      {0.25f, {0xA73989B6, 0xA73B8AB9, 0xA83C8DBC, 0xA83E8FBF, 0xAA3F92C2, 0xAA4193C5}},
      {0.4f, {0x884AA0AB, 0x884CA2AD, 0x894DA4B0, 0x8A4EA6B2, 0x8A4FA7B4, 0x8B50A9B7}},
  };
  for (const auto& f : fills) {
    LICE_MemBitmap fill(6, 1), line(6, 1);
    Row(fill);
    Row(line);
    LICE_FillRect(&fill, 0, 0, 6, 1, kSrc, f.alpha, LICE_BLIT_MODE_COPY);
    LICE_Line(&line, 0, 0, 5, 0, kSrc, f.alpha, LICE_BLIT_MODE_COPY, false);
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(Hex(fill.getBits()[x]), Hex(f.expected[x])) << "fill " << f.alpha << " at " << x;
      if (f.alpha == 0.4f) {
        EXPECT_EQ(Hex(line.getBits()[x]), Hex(f.expected[x])) << "line " << x;
      }
    }
  }
  LICE_MemBitmap src(6, 1), dst(6, 1);
  Row(dst);
  for (int x = 0; x < 6; ++x) src.getBits()[x] = kSrc + x * 0x05030201u;
  LICE_Blit(&dst, &src, 0, 0, nullptr, 0.5f, LICE_BLIT_MODE_COPY);
  const LICE_pixel blit[] = {0x7355AFA4, 0x7557B1A6, 0x795AB4A9,
                             0x7B5D36AB, 0x7F5F39AE, 0x81623BB0};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(Hex(dst.getBits()[x]), Hex(blit[x])) << "blit " << x;
}
