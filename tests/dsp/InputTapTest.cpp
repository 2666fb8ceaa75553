// The input tap against a plain reference: each frame is float(left + right), the newest
// frames come back oldest first across blocks of every size (odd ones, single frames, blocks
// that wrap the ring), with zeros before the first frame, and a mono input counted twice.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "InputTap.h"

namespace {

// The newest n reference frames, zeros before the first.
std::vector<float> Newest(const std::vector<float>& all, int n) {
  std::vector<float> out(static_cast<size_t>(n), 0.0f);
  for (int i = 0; i < n && i < static_cast<int>(all.size()); ++i) {
    out[n - 1 - i] = all[all.size() - 1 - i];
  }
  return out;
}

TEST(InputTap, KeepsTheNewestSumsInOrderAcrossEveryBlockSize) {
  const unsigned seed = 1818;
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> sample(-1.5, 1.5);
  std::uniform_int_distribution<int> blockSize(1, 700);
  InputTap tap;
  std::vector<float> reference;
  std::vector<float> out(InputTap::kMaxRead);
  for (int block = 0; reference.size() < 3 * InputTap::kCapacity; ++block) {
    const int n = block < 3 ? 1 : blockSize(rng);
    std::vector<double> left(n), right(n);
    for (int i = 0; i < n; ++i) {
      left[i] = sample(rng);
      right[i] = sample(rng);
    }
    const bool mono = block % 5 == 0;
    tap.Write(left.data(), mono ? left.data() : right.data(), n);
    for (int i = 0; i < n; ++i) {
      reference.push_back(static_cast<float>(left[i] + (mono ? left[i] : right[i])));
    }
    ASSERT_EQ(tap.Written(), reference.size());
    for (int count : {1, 7, 4096, InputTap::kMaxRead}) {
      uint64_t end = 0;
      ASSERT_TRUE(tap.ReadNewest(out.data(), count, &end)) << count;
      ASSERT_EQ(end, reference.size());
      const std::vector<float> expected = Newest(reference, count);
      ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()))
          << "block " << block << ", newest " << count;
    }
  }
  EXPECT_FALSE(tap.ReadNewest(out.data(), 0));
  EXPECT_FALSE(tap.ReadNewest(out.data(), InputTap::kMaxRead + 1));
}

}  // namespace
