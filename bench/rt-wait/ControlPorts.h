// An LV2 host's control values between its threads and the audio thread. Parameter values
// set from any thread (automation, the UI's writes) are written to the plug-in's control
// input ports by the audio thread before each run, as LV2 hosts do; the meter outputs it
// read after the previous run are there for the UI.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "tests/lv2/Lv2Host.h"

namespace rtwait {

class ControlPorts {
 public:
  // Starts from the host's control values: the ports' described defaults.
  explicit ControlPorts(lv2test::Lv2Plugin& plugin);

  // Any thread.
  void Set(uint32_t param, float value) { mParams[param].store(value); }
  float Get(uint32_t param) const { return mParams[param].load(); }
  float Meter(uint32_t meter) const { return mMeters[meter].load(); }

  // The audio thread, before each run: meter outputs out, parameter values in.
  void Exchange();

 private:
  lv2test::Lv2Plugin& mPlugin;
  std::array<std::atomic<float>, lv2test::kNumParams> mParams;
  std::array<std::atomic<float>, lv2test::kNumPorts - lv2test::kGainReductionPort> mMeters;
};

}  // namespace rtwait
