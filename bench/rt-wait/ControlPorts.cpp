/*
 * Mirrors the plug-in's parameter and meter ports in atomics. The constructor copies the plug-in's
 * current values. Exchange, run on the audio thread, copies the meter outputs into mMeters and the
 * stored parameter values into the plug-in's ports.
 */
#include "bench/rt-wait/ControlPorts.h"

namespace rtwait {

ControlPorts::ControlPorts(lv2test::Lv2Plugin& plugin) : mPlugin(plugin) {
  for (uint32_t i = 0; i < lv2test::kNumParams; ++i) mParams[i].store(plugin.param(i));
  for (uint32_t m = 0; m < mMeters.size(); ++m) {
    mMeters[m].store(plugin.control(lv2test::kGainReductionPort + m));
  }
}

void ControlPorts::Exchange() {
  for (uint32_t m = 0; m < mMeters.size(); ++m) {
    mMeters[m].store(mPlugin.control(lv2test::kGainReductionPort + m), std::memory_order_relaxed);
  }
  for (uint32_t i = 0; i < lv2test::kNumParams; ++i) {
    mPlugin.param(i) = mParams[i].load(std::memory_order_relaxed);
  }
}

}  // namespace rtwait
