// Meter values crossing from the processor's instance to the controller's editor without the
// host: a block of atomics that the processor owns and writes on the audio thread after every
// block, and that the editor thread reads at its frame rate; and the editor's requests to
// restart a meter's held peak once it has shown it, going the other way.
//
// The controller finds the processor's block through a number the processor sends it in a
// message (IConnectionPoint), looked up in a process-wide registry, so no address ever crosses
// the host and a stale or foreign number finds nothing. Both halves live in one process: the
// component does not declare itself distributable. The registry is the binding's one
// process-wide table, guarded by its mutex; a block leaves it when its last owner lets go.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class Vst3MeterBlock {
 public:
  static constexpr int kMaxMeters = 4;

  // A new block, registered under a number no other block of the process had.
  static std::shared_ptr<Vst3MeterBlock> Create();
  // The registered block with this number, or null. Any thread but the audio thread.
  static std::shared_ptr<Vst3MeterBlock> Find(int64_t id);

  ~Vst3MeterBlock();
  Vst3MeterBlock(const Vst3MeterBlock&) = delete;
  Vst3MeterBlock& operator=(const Vst3MeterBlock&) = delete;

  int64_t Id() const { return mId; }
  // Audio thread: never waits.
  void Store(int idx, float value);
  void MarkWritten() { mWritten.store(true, std::memory_order_release); }
  // Any thread: false until the processor first wrote its values.
  bool Written() const { return mWritten.load(std::memory_order_acquire); }
  float Load(int idx) const;
  // The editor has shown meter idx: its held peak starts again. Any thread; the processor
  // takes the requests at its next block (TakeResetRequests, one bit per meter).
  void RequestReset(int idx);
  uint32_t TakeResetRequests() { return mResetRequests.exchange(0, std::memory_order_acquire); }

 private:
  explicit Vst3MeterBlock(int64_t id) : mId(id) {}

  const int64_t mId;
  std::atomic<float> mValues[kMaxMeters] = {};
  std::atomic<bool> mWritten{false};
  std::atomic<uint32_t> mResetRequests{0};
};
