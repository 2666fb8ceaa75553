/*
 * Keeps a process-wide table from number to weak pointer, so the controller can reach the
 * processor's meter block by number without owning it. Create, Find and the destructor each hold
 * the registry mutex; Store, Load and RequestReset touch only the block's atomics.
 */
#include "Vst3Meters.h"

#include <map>
#include <mutex>

namespace {

struct Registry {
  std::mutex mutex;
  std::map<int64_t, std::weak_ptr<Vst3MeterBlock>> blocks;
  int64_t lastId = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

std::shared_ptr<Vst3MeterBlock> Vst3MeterBlock::Create() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // Numbers start at 1 and only grow under the lock, so no two blocks share one. The table holds a
  // weak pointer, so being registered never keeps a block alive.
  std::shared_ptr<Vst3MeterBlock> block(new Vst3MeterBlock(++registry.lastId));
  registry.blocks[block->Id()] = block;
  return block;
}

std::shared_ptr<Vst3MeterBlock> Vst3MeterBlock::Find(int64_t id) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const auto found = registry.blocks.find(id);
  // lock() gives null when the last owner has let go but the destructor has not yet erased the
  // entry.
  return found == registry.blocks.end() ? nullptr : found->second.lock();
}

Vst3MeterBlock::~Vst3MeterBlock() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.blocks.erase(mId);
}

void Vst3MeterBlock::Store(int idx, float value) {
  if (idx >= 0 && idx < kMaxMeters) mValues[idx].store(value, std::memory_order_relaxed);
}

float Vst3MeterBlock::Load(int idx) const {
  return idx >= 0 && idx < kMaxMeters ? mValues[idx].load(std::memory_order_relaxed) : 0.0f;
}

void Vst3MeterBlock::RequestReset(int idx) {
  if (idx >= 0 && idx < kMaxMeters) {
    mResetRequests.fetch_or(1u << idx, std::memory_order_release);
  }
}
