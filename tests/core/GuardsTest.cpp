// Boundaries no host reaches through the plug-in: reads that would end one byte past a chunk,
// integers from doubles beyond int's range, and host names in any case.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "core/ByteChunk.h"
#include "core/HostId.h"
#include "core/TextUtil.h"

TEST(ByteChunk, ReadsEndingOnePastTheEndAreRefused) {
  ByteChunk chunk;
  chunk.Put(int32_t{4});
  chunk.PutBytes("abc", 3);  // a string of 4 announced, 3 there
  double d = 7.0;
  EXPECT_EQ(chunk.Get(&d, 0), -1);
  EXPECT_EQ(chunk.GetBytes(&d, 7, 1), -1);
  EXPECT_EQ(d, 7.0);
  std::string text = "x";
  EXPECT_EQ(chunk.GetStr(&text, 0), -1);
  EXPECT_EQ(text, "x");
  chunk.PutBytes("d", 1);
  EXPECT_EQ(chunk.GetStr(&text, 0), 8);
  EXPECT_EQ(text, "abcd");
}

TEST(TextUtil, TruncationSaturatesAndHostNamesIgnoreCase) {
  EXPECT_EQ(TruncToInt(-2.7), -2);
  EXPECT_EQ(TruncToInt(1e300), INT_MAX);
  EXPECT_EQ(TruncToInt(-1e300), INT_MIN);
  EXPECT_EQ(TruncToInt(std::nan("")), 0);
  EXPECT_EQ(LookUpHost("REAPER"), kHostReaper);
  EXPECT_EQ(LookUpHost("SONAR by CaKeWaLk"), kHostSonar);
  EXPECT_EQ(LookUpHost(nullptr), kHostUnknown);
}
