#pragma once
// InputTap: the audio thread's copy of the input for the editor's spectrum display. A ring of
// the last kCapacity frames, each the sum of the two input channels in single precision, that
// the audio thread writes and the editor thread reads without either ever waiting.
//
// Threads:
// - SetListening: a host thread opening or closing the editor (the product's OnGUIOpen and
//   OnGUIClose). While nobody listens the product does not call Write at all, so a closed
//   editor costs the audio thread one flag test per block.
// - SetSampleRate: the product's Reset (processing lock held).
// - Write: the audio thread only (the single producer). It never waits, allocates or fails.
// - Written, ReadNewest, SampleRate, Listening: any thread (the editor thread reads), lock-free.
//
// The samples are relaxed atomics, two frames to a word, and the count of written frames is
// published with release after each block. Before a block the writer also announces how far it
// is about to write (an atomic exchange), so a reader can tell afterwards whether the frames it
// copied were overwritten meanwhile: ReadNewest then returns false.
#include <atomic>
#include <cstdint>
#include <memory>

class InputTap {
 public:
  static constexpr int kCapacity = 1 << 15;  // frames
  // The most frames ReadNewest copies: half the ring, so a block of the writer's fits beside.
  static constexpr int kMaxRead = kCapacity / 2;

  InputTap();

  void SetListening(bool listening) { mListening.store(listening, std::memory_order_relaxed); }
  bool Listening() const { return mListening.load(std::memory_order_relaxed); }

  void SetSampleRate(double sampleRate) {
    mSampleRate.store(sampleRate, std::memory_order_relaxed);
  }
  double SampleRate() const { return mSampleRate.load(std::memory_order_relaxed); }

  // Appends left[i] + right[i], rounded to single precision, for i < n (none for n <= 0).
  // The two pointers may be the same (a mono input counted twice).
  void Write(const double* left, const double* right, int n);

  // Frames written since construction.
  uint64_t Written() const { return mWritten.load(std::memory_order_acquire); }
  // Copies the newest n frames (1 <= n <= kMaxRead) into out, oldest first; frames older than
  // the first one written read as 0. *end (if given) receives the count of frames written up to
  // the last one copied. False when the writer overwrote some of them during the copy, or n is
  // out of range: out is then not to be used.
  bool ReadNewest(float* out, int n, uint64_t* end = nullptr) const;

 private:
  static constexpr uint64_t kWords = kCapacity / 2;

  std::unique_ptr<std::atomic<uint64_t>[]> mWords;  // frame 2k in the low half, 2k + 1 high
  std::atomic<uint64_t> mWritten{0};                // frames published
  // Frames (rounded up to a word) being written; readers change it by 0 to order their copy.
  mutable std::atomic<uint64_t> mClaimed{0};
  std::atomic<bool> mListening{false};
  std::atomic<double> mSampleRate{44100.0};
};
