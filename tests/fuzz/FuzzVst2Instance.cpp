/*
 * Builds one in-process plug-in whose host callback answers the version query with 2400 and
 * everything else with 0, then opens it; the destructor closes it. Every request goes through
 * Dispatch into the effect's own dispatcher. Chunk and SetChunk move program or bank chunks, and
 * Snapshot gathers the parameters, program names, current program and bank chunk into a State that
 * the fuzzers compare with ==.
 */
#include "FuzzVst2Instance.h"

#include <cstring>

#include "vst2/IPlugVST.h"

namespace fuzz {

namespace {
intptr_t SilentHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == vst2::audioMasterVersion ? 2400 : 0;
}
}  // namespace

Vst2Instance::Vst2Instance() {
  IPlugVST* plug = MakePlug({.mHostCallback = &SilentHost});
  plug->MakeDefaultPreset(nullptr, plug->NPresets());
  mEffect = plug->GetAEffect();
  Dispatch(vst2::effOpen);
}

Vst2Instance::~Vst2Instance() { Dispatch(vst2::effClose); }

intptr_t Vst2Instance::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                float opt) {
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

std::vector<uint8_t> Vst2Instance::Chunk(bool bank) {
  void* data = nullptr;
  // A bank maps to index 0 and a program to index 1.
  const intptr_t size = Dispatch(vst2::effGetChunk, bank ? 0 : 1, 0, &data);
  const auto* bytes = static_cast<const uint8_t*>(data);
  // A zero or negative size, or a null pointer, gives an empty vector.
  return size > 0 && bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>();
}

bool Vst2Instance::SetChunk(bool bank, const std::vector<uint8_t>& bytes) {
  // A copy the plug-in may read as it likes, never past its end.
  std::vector<uint8_t> copy = bytes;
  return Dispatch(vst2::effSetChunk, bank ? 0 : 1, static_cast<intptr_t>(copy.size()),
                  copy.data()) == 1;
}

Vst2Instance::State Vst2Instance::Snapshot() {
  State state;
  for (int i = 0; i < NParams(); ++i) state.params.push_back(Param(i));
  for (int p = 0; p < mEffect->numPrograms; ++p) {
    char name[vst2::kVstMaxProgNameLen + 1] = {};
    Dispatch(vst2::effGetProgramNameIndexed, p, 0, name);
    state.names.emplace_back(name);
  }
  state.program = Dispatch(vst2::effGetProgram);
  state.bank = Chunk(true);
  return state;
}

}  // namespace fuzz
