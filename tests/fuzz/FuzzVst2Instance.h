// A VST2 instance of the product made in-process the way the entry point makes one (the
// fuzzers link the product itself, so it carries their instrumentation), and what a host can
// see of its state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vst2/VstAbi.h"

class IPlugVST;

namespace fuzz {

class Vst2Instance {
 public:
  Vst2Instance();
  ~Vst2Instance();
  Vst2Instance(const Vst2Instance&) = delete;
  Vst2Instance& operator=(const Vst2Instance&) = delete;

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f);
  std::vector<uint8_t> Chunk(bool bank);
  bool SetChunk(bool bank, const std::vector<uint8_t>& bytes);
  float Param(int idx) { return mEffect->getParameter(mEffect, idx); }
  IPlugVST& Plug() { return *static_cast<IPlugVST*>(mEffect->object); }
  int NParams() const { return mEffect->numParams; }

  // Every parameter, every program's name, the current program and the bank's bytes.
  struct State {
    std::vector<float> params;
    std::vector<std::string> names;
    intptr_t program = 0;
    std::vector<uint8_t> bank;
    bool operator==(const State&) const = default;
  };
  State Snapshot();

 private:
  vst2::AEffect* mEffect;
};

}  // namespace fuzz
