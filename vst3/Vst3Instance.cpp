/*
 * Moves an instance's program chunk between host state streams and the instance. A missing
 * instance gives kNotInitialized, a null stream kInvalidArgument, a failed transfer kResultFalse
 * and an exception kOutOfMemory.
 */
#include "Vst3Instance.h"

#include <cstdint>
#include <vector>

#include "vst3/Vst3Streams.h"

namespace vst3 {

tresult SaveProgramChunk(IPlugVST3* plug, IBStream* state) {
  if (!plug) return kNotInitialized;
  if (!state) return kInvalidArgument;
  try {
    ByteChunk chunk;
    plug->GetProgramChunk(&chunk);
    return WriteStream(state, chunk.GetBytes(), chunk.Size()) ? kResultOk : kResultFalse;
  } catch (...) {
    return kOutOfMemory;
  }
}

tresult LoadProgramChunk(IPlugVST3* plug, IBStream* state) {
  if (!plug) return kNotInitialized;
  if (!state) return kInvalidArgument;
  try {
    // One byte more than a chunk: a longer stream is not ours.
    std::vector<uint8_t> bytes;
    // With a 100-byte chunk size, up to 101 bytes are read, so a longer stream reaches
    // SetProgramChunk as 101 bytes.
    if (!ReadStream(state, plug->ProgramChunkSize() + 1, &bytes)) return kResultFalse;
    return plug->SetProgramChunk(bytes.data(), bytes.size()) ? kResultOk : kResultFalse;
  } catch (...) {
    return kOutOfMemory;
  }
}

}  // namespace vst3
