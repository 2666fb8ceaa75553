// What a host sees when it loads Tundrax: the effect record and the parameters; and instances
// that come and go cleanly (side by side on several threads in StressTest).
#include <gtest/gtest.h>

#include <fstream>

#include "TundraxVersion.h"
#include "tests/e2e/TundraxPlugin.h"

namespace {

using e2e::kNumParams;
using e2e::kNumPrograms;

// The identity a scanner reads (name, vendor, ID, channels, flags) is checked through
// tundrax-host info and Ardour's scanner; here the rest of the record and the parameters.
TEST(EffectRecord, RecordAndParameters) {
  auto plugin = e2e::openTundrax();
  const vst2::AEffect& e = plugin->effect();
  EXPECT_EQ(e.magic, vst2::kEffectMagic);
  EXPECT_EQ(e.numParams, kNumParams);
  EXPECT_EQ(e.numPrograms, kNumPrograms);
  EXPECT_EQ(e.version, kTundraxVersionDecimal);
  EXPECT_EQ(e.initialDelay, 0);
  EXPECT_EQ(e.ioRatio, 1.0f);
  EXPECT_NE(e.processDoubleReplacing, nullptr);
  EXPECT_EQ(e.resvd2, 0);
  for (char byte : e.future) EXPECT_EQ(byte, 0);
  EXPECT_EQ(plugin->productString(), "");
  EXPECT_EQ(plugin->dispatch(vst2::effGetTailSize), 0);

  const char* defaultDisplays[kNumParams] = {"off", "off", "off",  "0",    "0",  "0",
                                             "0",   "0",   "0",    "0",    "0",  "0",
                                             "2.0", "0.0", "10.0", "50.0", "0.0"};
  for (int i = 0; i < kNumParams; ++i) {
    SCOPED_TRACE(i);
    if (*e2e::kParams[i].name) {
      EXPECT_EQ(plugin->paramName(i), e2e::kParams[i].name);
    }
    EXPECT_FALSE(plugin->paramName(i).empty());
    EXPECT_EQ(plugin->paramLabel(i), e2e::kParams[i].label);
    EXPECT_EQ(plugin->paramDisplay(i), defaultDisplays[i]);
    EXPECT_TRUE(plugin->canBeAutomated(i));
  }
}

bool isMapped(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  std::string name = path.substr(path.rfind('/') + 1);
  for (std::string line; std::getline(maps, line);) {
    if (line.find(name) != std::string::npos) return true;
  }
  return false;
}

TEST(EffectRecord, LoadsAndUnloadsRepeatedly) {
  for (int round = 0; round < 20; ++round) {
    auto library = e2e::loadTundrax();
    auto a = e2e::openTundrax(library);
    a->resume();
    a->suspend();
    auto b = e2e::openTundrax(library);
    if (round % 2) std::swap(a, b);
    a.reset();
    b.reset();
  }
  // Nothing keeps the library mapped once every instance and handle is gone (a symbol of
  // unique binding would).
  EXPECT_FALSE(isMapped(TUNDRAX_PLUGIN_PATH));
}

}  // namespace
