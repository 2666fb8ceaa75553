#include "InputTap.h"

#include <algorithm>
#include <bit>

#include <emmintrin.h>

namespace {

uint64_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Two frames' sums as one word: the first frame in the low half.
uint64_t PairWord(const double* left, const double* right) {
  const __m128 sums = _mm_cvtpd_ps(_mm_add_pd(_mm_loadu_pd(left), _mm_loadu_pd(right)));
  return static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_castps_si128(sums)));
}

}  // namespace

InputTap::InputTap() : mWords(std::make_unique<std::atomic<uint64_t>[]>(kWords)) {}

void InputTap::Write(const double* left, const double* right, int n) {
  if (n <= 0) return;
  uint64_t pos = mWritten.load(std::memory_order_relaxed);
  const uint64_t end = pos + static_cast<uint64_t>(n);
  // Announced before any sample is stored; acquire keeps the stores after it.
  mClaimed.exchange((end + 1) & ~uint64_t{1}, std::memory_order_acq_rel);
  int i = 0;
  if (pos & 1) {
    // The word's first frame came with the previous block.
    std::atomic<uint64_t>& word = mWords[(pos >> 1) % kWords];
    const uint64_t first = word.load(std::memory_order_relaxed) & 0xFFFFFFFFu;
    word.store(first | Bits(static_cast<float>(left[0] + right[0])) << 32,
               std::memory_order_relaxed);
    i = 1;
    ++pos;
  }
  while (n - i >= 2) {
    // Whole words up to the end of the ring or of the block, four frames a round.
    const uint64_t first = (pos >> 1) % kWords;
    const int pairs = static_cast<int>(std::min<uint64_t>((n - i) / 2, kWords - first));
    std::atomic<uint64_t>* words = &mWords[first];
    const double* l = left + i;
    const double* r = right + i;
    int k = 0;
    for (; k + 2 <= pairs; k += 2) {
      words[k].store(PairWord(l + 2 * k, r + 2 * k), std::memory_order_relaxed);
      words[k + 1].store(PairWord(l + 2 * k + 2, r + 2 * k + 2), std::memory_order_relaxed);
    }
    if (k < pairs) words[k].store(PairWord(l + 2 * k, r + 2 * k), std::memory_order_relaxed);
    i += 2 * pairs;
    pos += 2 * static_cast<uint64_t>(pairs);
  }
  if (i < n) {
    mWords[(pos >> 1) % kWords].store(Bits(static_cast<float>(left[i] + right[i])),
                                      std::memory_order_relaxed);
  }
  mWritten.store(end, std::memory_order_release);
}

bool InputTap::ReadNewest(float* out, int n, uint64_t* end) const {
  if (n < 1 || n > kMaxRead) return false;
  const uint64_t last = mWritten.load(std::memory_order_acquire);
  const uint64_t count = static_cast<uint64_t>(n);
  const uint64_t missing = last < count ? count - last : 0;
  std::fill_n(out, missing, 0.0f);
  for (uint64_t frame = last + missing - count; frame < last; ++frame) {
    const uint64_t word = mWords[(frame >> 1) % kWords].load(std::memory_order_relaxed);
    const uint32_t bits = static_cast<uint32_t>(frame & 1 ? word >> 32 : word);
    out[missing + frame - (last + missing - count)] = std::bit_cast<float>(bits);
  }
  if (end) *end = last;
  // A read that writes nothing, ordered after the copy: it sees every block whose samples
  // the copy may have read.
  const uint64_t claimed = mClaimed.fetch_add(0, std::memory_order_acq_rel);
  return claimed <= last + missing - count + kCapacity;
}
