// PNG decoding: every colour type and bit depth round-trips to A, R, G, B bytes; broken files
// give null without leaking (run under ASan).
#include "LICE_PNG.h"
#include "PngWriter.h"
#include "RasterTestSupport.h"

#include <zlib.h>

#include <memory>

using namespace rastertest;

namespace {
// One PNG variant to encode: with transparency set, a palette image gets a tRNS alpha table and
// any other type a single transparent colour.
struct Format {
  int colorType;
  int bitDepth;
  bool transparency;
  bool interlaced;
};

// Scales a raw sample to 8 bits. A 16-bit sample keeps its high byte (0xABCD gives 0xAB), and
// 8-bit samples and palette indices pass through. Lower depths stretch to 0..255, so depth 2 value
// 1 gives 1 * 255 / 3 = 85 and depth 4 value 7 gives 119.
int To8(const PngImage& im, uint16_t v) {
  if (im.bitDepth == 16) return v >> 8;
  if (im.bitDepth == 8 || im.colorType == PNG_COLOR_TYPE_PALETTE) return v;
  return v * 255 / ((1 << im.bitDepth) - 1);
}

// Samples are stored row by row with each pixel's channels together, so pixel (x, y) starts at (y
// * width + x) * Channels().
LICE_pixel Expected(const PngImage& im, int x, int y) {
  const uint16_t* s = &im.samples[(size_t(y) * im.width + x) * im.Channels()];
  const png_color_16& t = im.transparentColor;
  switch (im.colorType) {
    case PNG_COLOR_TYPE_GRAY: {
      const int g = To8(im, s[0]);
      // Transparency is decided on the raw sample before scaling, so every pixel sharing the
      // chosen value turns clear, not only pixel (1, 0).
      return LICE_ARGB(im.hasTransparentColor && s[0] == t.gray ? 0 : 255, g, g, g);
    }
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return LICE_ARGB(To8(im, s[1]), To8(im, s[0]), To8(im, s[0]), To8(im, s[0]));
    case PNG_COLOR_TYPE_RGB: {
      const bool clear =
          im.hasTransparentColor && s[0] == t.red && s[1] == t.green && s[2] == t.blue;
      return LICE_ARGB(clear ? 0 : 255, To8(im, s[0]), To8(im, s[1]), To8(im, s[2]));
    }
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return LICE_ARGB(To8(im, s[3]), To8(im, s[0]), To8(im, s[1]), To8(im, s[2]));
    // Palette type: the sample is an index. Indices past the end of the alpha table are opaque, so
    // short tRNS tables leave the rest of the palette at 255.
    default: {
      const png_color& c = im.palette[s[0]];
      const int a = s[0] < im.paletteAlpha.size() ? im.paletteAlpha[s[0]] : 255;
      return LICE_ARGB(a, c.red, c.green, c.blue);
    }
  }
}

PngImage RandomImage(const Format& f, SeededRandom& rnd, int width, int height) {
  PngImage im;
  im.width = width;
  im.height = height;
  im.colorType = f.colorType;
  im.bitDepth = f.bitDepth;
  im.interlaced = f.interlaced;
  const int maxSample = (1 << f.bitDepth) - 1;
  if (f.colorType == PNG_COLOR_TYPE_PALETTE) {
    // The palette has 2^depth entries, so every random index drawn below names a real entry.
    for (int i = 0; i <= maxSample; ++i)
      im.palette.push_back(png_color{png_byte(rnd.Int(0, 255)), png_byte(rnd.Int(0, 255)),
                                     png_byte(rnd.Int(0, 255))});
    // The alpha table covers only about half the palette: 1 of 2 entries at depth 1 and 128 of 256
    // at depth 8. This makes both the listed alphas and the opaque default get decoded.
    if (f.transparency)
      for (int i = 0; i < (maxSample + 2) / 2; ++i)
        im.paletteAlpha.push_back(png_byte(rnd.Int(0, 255)));
  }
  for (int i = 0; i < width * height * im.Channels(); ++i)
    im.samples.push_back(uint16_t(rnd.Int(0, maxSample)));
  // Pixel (1, 0) starts at offset Channels(), so its colour becomes the transparent one. For RGB
  // the whole struct is replaced in libpng's index, red, green, blue, gray order, leaving gray at
  // 0.
  if (f.transparency && f.colorType != PNG_COLOR_TYPE_PALETTE) {
    // The colour of pixel (1, 0) becomes transparent.
    const uint16_t* s = &im.samples[size_t(im.Channels())];
    im.hasTransparentColor = true;
    im.transparentColor.gray = s[0];
    if (f.colorType == PNG_COLOR_TYPE_RGB)
      im.transparentColor = png_color_16{0, s[0], s[1], s[2], 0};
  }
  return im;
}

// The process id in the name keeps concurrent test runs from overwriting each other's files.
std::string TempPath(const std::string& name) {
  return testing::TempDir() + "tundrax_raster_" + std::to_string(getpid()) + "_" + name;
}

// The ASSERTs end only this helper, so a caller keeps running after a failed check. Pixels are
// compared through Hex so a mismatch prints readable words.
void ExpectDecodes(const PngImage& im, LICE_IBitmap* bm, const std::string& what) {
  ASSERT_NE(bm, nullptr) << what;
  ASSERT_EQ(bm->getWidth(), im.width) << what;
  ASSERT_EQ(bm->getHeight(), im.height) << what;
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x)
      ASSERT_EQ(Hex(LICE_GetPixel(bm, x, y)), Hex(Expected(im, x, y)))
          << what << " at " << x << "," << y;
}

// A 9 × 6 RGBA image with 8 bits per channel, used below as a well-formed file to cut or alter.
std::vector<unsigned char> SmallValidPng(SeededRandom& rnd) {
  return EncodePng(RandomImage({PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, rnd, 9, 6));
}

// zlib's crc32 started from 0 is the CRC that PNG stores after each chunk.
uint32_t Crc(const unsigned char* data, size_t n) { return uint32_t(crc32(0, data, uInt(n))); }

// Replaces IHDR's width and height and fixes the chunk's CRC.
std::vector<unsigned char> WithSize(std::vector<unsigned char> png, uint32_t w, uint32_t h) {
  // After the 8-byte signature come IHDR's length and its type at offsets 12 to 15, then width at
  // 16 and height at 20, both big-endian. A width of 20000 (0x00004E20) is written as 00 00 4E 20.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = (unsigned char)(w >> (24 - 8 * i));
    png[20 + i] = (unsigned char)(h >> (24 - 8 * i));
  }
  // The chunk CRC covers the type and the 13 data bytes, which is 17 bytes from offset 12, and it
  // is stored right after them at 29.
  const uint32_t crc = Crc(&png[12], 17);
  for (int i = 0; i < 4; ++i) png[29 + i] = (unsigned char)(crc >> (24 - 8 * i));
  return png;
}
}  // namespace

TEST(LoadPNG, EveryColourTypeAndBitDepthRoundTripsToArgbBytes) {
  SeededRandom rnd(1606);
  SCOPED_TRACE(rnd.Trace());
  // Every legal pairing of colour type and bit depth appears at least once, with tRNS and
  // interlacing spread across them.
  const Format formats[] = {
      {PNG_COLOR_TYPE_GRAY, 1, false, false},       {PNG_COLOR_TYPE_GRAY, 2, true, false},
      {PNG_COLOR_TYPE_GRAY, 4, false, true},        {PNG_COLOR_TYPE_GRAY, 8, true, false},
      {PNG_COLOR_TYPE_GRAY, 16, true, true},        {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
      {PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, true}, {PNG_COLOR_TYPE_RGB, 8, false, false},
      {PNG_COLOR_TYPE_RGB, 8, true, true},          {PNG_COLOR_TYPE_RGB, 16, true, false},
      {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, true},   {PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
      {PNG_COLOR_TYPE_PALETTE, 1, false, false},    {PNG_COLOR_TYPE_PALETTE, 2, true, false},
      {PNG_COLOR_TYPE_PALETTE, 4, true, true},      {PNG_COLOR_TYPE_PALETTE, 8, true, false},
      {PNG_COLOR_TYPE_PALETTE, 8, false, false},
  };
  for (const Format& f : formats) {
    const std::string what = "colour type " + std::to_string(f.colorType) + " depth " +
                             std::to_string(f.bitDepth) + (f.transparency ? " tRNS" : "") +
                             (f.interlaced ? " interlaced" : "");
    // The odd width of 13 makes sub-byte rows end in a partly used byte (13 bits at depth 1 fill 2
    // bytes), and interlace passes end in partial blocks.
    const PngImage im = RandomImage(f, rnd, 13, 7);
    const auto bytes = EncodePng(im);
    ASSERT_FALSE(bytes.empty()) << what;
    std::unique_ptr<LICE_IBitmap> fromMemory(LICE_LoadPNGFromMemory(bytes.data(), bytes.size()));
    ExpectDecodes(im, fromMemory.get(), what + " (memory)");
    // One path is reused for every format, and each write replaces the last.
    const std::string path = TempPath("roundtrip.png");
    ASSERT_TRUE(WriteBytes(path, bytes));
    std::unique_ptr<LICE_IBitmap> fromFile(LICE_LoadPNG(path.c_str()));
    ExpectDecodes(im, fromFile.get(), what + " (file)");
  }
}

TEST(LoadPNG, DecodesIntoAGivenRasterAndLeavesItToItsOwnerOnFailure) {
  SeededRandom rnd(77);
  SCOPED_TRACE(rnd.Trace());
  const PngImage im = RandomImage({PNG_COLOR_TYPE_RGB, 8, false, false}, rnd, 5, 4);
  const auto bytes = EncodePng(im);
  // The 50 × 50 raster must be resized to the image's 5 × 4, which ExpectDecodes checks. The
  // decoder returns the raster it was given.
  LICE_SysBitmap sys(50, 50);
  EXPECT_EQ(LICE_LoadPNGFromMemory(bytes.data(), bytes.size(), &sys), &sys);
  ExpectDecodes(im, &sys, "into a LICE_SysBitmap");
  FlippedBitmap flipped;
  EXPECT_EQ(LICE_LoadPNGFromMemory(bytes.data(), bytes.size(), &flipped), &flipped);
  ExpectDecodes(im, &flipped, "into a flipped raster");

  // Failure returns null and the raster stays alive (ASan would report a double delete).
  EXPECT_EQ(LICE_LoadPNGFromMemory(bytes.data(), 40, &sys), nullptr);
  // A missing file fails like a short buffer, and the given raster still belongs to the caller.
  EXPECT_EQ(LICE_LoadPNG(TempPath("does-not-exist.png").c_str(), &sys), nullptr);
  EXPECT_EQ(LICE_LoadPNG(nullptr), nullptr);
  EXPECT_EQ(LICE_LoadPNGFromMemory(nullptr, 10), nullptr);
}

TEST(LoadPNG, TruncatedFilesGiveNull) {
  SeededRandom rnd(31);
  SCOPED_TRACE(rnd.Trace());
  const auto png = SmallValidPng(rnd);
  // Anything cut before the end of the image data (IEND is the last 12 bytes).
  for (size_t n = 0; n + 12 < png.size(); ++n) {
    // Every prefix length from 0 up to the start of IEND is tried, so each cut falls in the
    // signature, a header, or the image data.
    std::unique_ptr<LICE_IBitmap> bm(LICE_LoadPNGFromMemory(png.data(), n));
    ASSERT_EQ(bm, nullptr) << "cut at " << n << " of " << png.size();
  }
  const std::string path = TempPath("truncated.png");
  // A 60-byte prefix checks the file path's failure handling as well as the memory path's.
  ASSERT_TRUE(WriteBytes(path, std::vector<unsigned char>(png.begin(), png.begin() + 60)));
  EXPECT_EQ(LICE_LoadPNG(path.c_str()), nullptr);
}

TEST(LoadPNG, HeadersOfImpossibleOrOversizedImagesGiveNull) {
  SeededRandom rnd(4040);
  const auto png = SmallValidPng(rnd);
  // They pass their CRC; corrupted files at large are the fuzzer's.
  EXPECT_EQ(LICE_LoadPNGFromMemory(WithSize(png, 0, 6).data(), png.size()), nullptr);
  // The altered headers keep the original buffer length, since WithSize changes bytes in place.
  // Only the stated size differs from the valid image.
  EXPECT_EQ(LICE_LoadPNGFromMemory(WithSize(png, 20000, 6).data(), png.size()), nullptr);
  EXPECT_EQ(LICE_LoadPNGFromMemory(WithSize(png, 16384, 16384).data(), png.size()), nullptr);
  // The header claims 600 rows while the image data holds only the 6 rows it was encoded with.
  EXPECT_EQ(LICE_LoadPNGFromMemory(WithSize(png, 9, 600).data(), png.size()), nullptr);
  // sizeof includes the terminating NUL, and the bytes do not begin with the PNG signature.
  const unsigned char notPng[] = "GIF89a not a PNG at all";
  EXPECT_EQ(LICE_LoadPNGFromMemory(notPng, sizeof notPng), nullptr);
}
