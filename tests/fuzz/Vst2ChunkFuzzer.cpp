// Program and bank chunks through effSetChunk on a loaded instance: the first byte picks the
// kind, the rest is the chunk. A refused chunk leaves everything a host can see as it was; an
// accepted one, saved again and loaded into a second instance, gives that instance the same
// state.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzVst2Instance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static fuzz::Vst2Instance plugin;
  const bool bank = data[0] & 1;
  const std::vector<uint8_t> chunk(data + 1, data + size);
  const fuzz::Vst2Instance::State before = plugin.Snapshot();
  if (!plugin.SetChunk(bank, chunk)) {
    if (plugin.Snapshot() != before) __builtin_trap();
    return 0;
  }
  const fuzz::Vst2Instance::State after = plugin.Snapshot();
  static fuzz::Vst2Instance fresh;
  fresh.Dispatch(vst2::effSetProgram, 0, after.program);  // banks do not carry it
  if (!fresh.SetChunk(bank, plugin.Chunk(bank))) __builtin_trap();
  const fuzz::Vst2Instance::State again = fresh.Snapshot();
  if (bank ? again != after : again.params != after.params) __builtin_trap();
  return 0;
}
