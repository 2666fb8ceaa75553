#pragma once
// Shared by the raster tests: seeded random rasters and a bottom-up raster.

#include "LICE.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace rastertest {
// A random engine whose seed is printed with every failure of the test that made it.
struct SeededRandom {
  explicit SeededRandom(unsigned seed) : seed(seed), engine(seed) {}
  LICE_pixel Pixel() { return LICE_pixel(engine()); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); }
  std::string Trace() const { return "random seed " + std::to_string(seed); }
  unsigned seed;
  std::mt19937 engine;
};

inline void FillRandom(LICE_IBitmap& bm, SeededRandom& rnd) {
  for (int y = 0; y < bm.getHeight(); ++y)
    for (int x = 0; x < bm.getWidth(); ++x) bm.getBits()[y * bm.getRowSpan() + x] = rnd.Pixel();
}

inline void Fill(LICE_IBitmap& bm, LICE_pixel color = 0) {
  LICE_ClearRect(&bm, 0, 0, bm.getWidth(), bm.getHeight(), 0, color);
}

inline std::string Hex(LICE_pixel p) {
  char text[16];
  snprintf(text, sizeof text, "%08X", p);
  return text;
}

// Row 0 in memory is the bottom row of the image.
class FlippedBitmap : public LICE_MemBitmap {
 public:
  using LICE_MemBitmap::LICE_MemBitmap;
  bool isFlipped() override { return true; }
};

inline int Channel(LICE_pixel p, int c) { return int((p >> (8 * c)) & 255); }
}  // namespace rastertest
