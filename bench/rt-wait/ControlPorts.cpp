#include "bench/rt-wait/ControlPorts.h"

#include <vector>

namespace rtwait {

ControlPorts::ControlPorts(lv2test::Lv2Plugin& plugin) : mPlugin(plugin) {
  const std::vector<uint8_t> chunk = plugin.programChunk();
  for (uint32_t i = 0; i < lv2test::kNumParams; ++i) {
    mParams[i].store(chunk.empty() ? 0.0f : static_cast<float>(lv2test::chunkValue(chunk, i)));
  }
  for (auto& meter : mMeters) meter.store(0.0f);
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
