// The bitmap cache keeps what decoded and forgets what failed, so a later load tries again.
#include <gtest/gtest.h>

#include "LICE_Bitmap.h"
#include "graphics/BitmapCache.h"

TEST(BitmapCache, AFailedDecodingIsTriedAgain) {
  const int before = BitmapCache::DecodeCount();
  EXPECT_EQ(BitmapCache::Load(301, [] { return static_cast<LICE_IBitmap*>(nullptr); }), nullptr);
  LICE_IBitmap* loaded =
      BitmapCache::Load(301, [] { return static_cast<LICE_IBitmap*>(new LICE_MemBitmap(2, 2)); });
  EXPECT_NE(loaded, nullptr);
  EXPECT_EQ(BitmapCache::Load(301, [] { return static_cast<LICE_IBitmap*>(nullptr); }), loaded);
  EXPECT_EQ(BitmapCache::DecodeCount(), before + 2);
}
