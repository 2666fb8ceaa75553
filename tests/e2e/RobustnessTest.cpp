// Bad input from a host never crashes the plug-in and never corrupts its state: truncated chunks
// and chunks holding values that are not numbers (random and mutated ones are the chunk
// fuzzer's), and string buffers that must not be written past the sizes the plug-in promises.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "tests/e2e/TundraxPlugin.h"

namespace {

using e2e::kNumParams;
using host::ChunkKind;

// effSetChunk's raw result, which must be 0 or 1.
intptr_t setChunkRaw(host::PluginInstance& plugin, ChunkKind kind, std::vector<uint8_t> bytes) {
  return plugin.dispatch(vst2::effSetChunk, static_cast<int32_t>(kind),
                         static_cast<intptr_t>(bytes.size()), bytes.data());
}

TEST(Robustness, TruncatedChunksAreRefusedSafely) {
  auto plugin = e2e::openTundrax();
  plugin->setProgram(4);
  const std::vector<uint8_t> bank = plugin->getChunk(ChunkKind::Bank);
  const std::vector<uint8_t> program = plugin->getChunk(ChunkKind::Program);
  for (ChunkKind kind : {ChunkKind::Bank, ChunkKind::Program}) {
    for (const std::vector<uint8_t>* whole : {&bank, &program}) {
      for (std::size_t length = 0; length < whole->size(); ++length) {
        std::vector<uint8_t> cut(whole->begin(), whole->begin() + length);
        intptr_t result = setChunkRaw(*plugin, kind, cut);
        ASSERT_TRUE(result == 0 || result == 1) << length;
        ASSERT_TRUE(e2e::allParamsSane(*plugin)) << "after " << length << " bytes";
      }
    }
  }
  // Whole chunks still load afterwards.
  EXPECT_TRUE(plugin->setChunk(ChunkKind::Bank, bank));
  EXPECT_TRUE(plugin->setChunk(ChunkKind::Program, program));
  EXPECT_EQ(plugin->getChunk(ChunkKind::Bank), bank);
}

TEST(Robustness, NonFiniteChunkValuesNeverReachAParameter) {
  auto plugin = e2e::openTundrax();
  plugin->setProgram(2);
  const std::vector<double> before = e2e::realValues(*plugin);
  std::vector<uint8_t> program = plugin->getChunk(ChunkKind::Program);
  for (int i = 0; i < kNumParams; ++i) {
    e2e::writeDouble(program, 8 + 8 * i,
                     i % 2 ? std::numeric_limits<double>::quiet_NaN()
                           : std::numeric_limits<double>::infinity() * (i % 4 ? 1 : -1));
  }
  setChunkRaw(*plugin, ChunkKind::Program, program);
  EXPECT_TRUE(e2e::allParamsSane(*plugin));
  std::vector<double> after = e2e::realValues(*plugin);
  for (int i = 1; i < kNumParams; i += 2) EXPECT_EQ(after[i], before[i]) << "NaN changed " << i;
}

// How many bytes of a canary-filled buffer an opcode wrote: the index after the last changed one.
std::size_t bytesTouched(host::PluginInstance& plugin, int32_t opcode, int32_t index,
                         intptr_t value = 0, float opt = 0.0f) {
  unsigned char buffer[512];
  std::memset(buffer, 0xA5, sizeof buffer);
  plugin.dispatch(opcode, index, value, buffer, opt);
  std::size_t touched = sizeof buffer;
  while (touched > 0 && buffer[touched - 1] == 0xA5) --touched;
  return touched;
}

TEST(Robustness, TextsStayInsideTheirBuffers) {
  // What the plug-in promises: parameter texts in 24 bytes (hosts pass at least that much; the
  // interface's 8 would cut "Boxiness frequency" to nothing useful), program names in 24,
  // the effect name in 32, vendor and product strings in 64.
  constexpr std::size_t kParamText = 24;
  auto plugin = e2e::openTundrax();
  // Long names and displays: the largest values, a renamed program with a long name.
  std::string longName(200, 'n');
  plugin->dispatch(vst2::effSetProgramName, 0, 0, longName.data());
  for (int i = 0; i < kNumParams; ++i) {
    for (float value : {0.0f, 1.0f}) {
      plugin->setParameter(i, value);
      EXPECT_LE(bytesTouched(*plugin, vst2::effGetParamName, i), kParamText) << i;
      EXPECT_LE(bytesTouched(*plugin, vst2::effGetParamLabel, i), kParamText) << i;
      EXPECT_LE(bytesTouched(*plugin, vst2::effGetParamDisplay, i), kParamText) << i;
      EXPECT_LE(bytesTouched(*plugin, vst2::effVendorSpecific, 7, i, value), kParamText) << i;
    }
  }
  EXPECT_LE(bytesTouched(*plugin, vst2::effGetProgramName, 0), 24u);
  EXPECT_EQ(bytesTouched(*plugin, vst2::effGetProgramName, 0), 24u);  // cut, not dropped
  EXPECT_EQ(plugin->programName(), std::string(23, 'n'));
  for (int p = -1; p <= e2e::kNumPrograms; ++p) {
    EXPECT_LE(bytesTouched(*plugin, vst2::effGetProgramNameIndexed, p), 24u) << p;
  }
  EXPECT_LE(bytesTouched(*plugin, vst2::effGetEffectName, 0), 32u);
  EXPECT_LE(bytesTouched(*plugin, vst2::effGetVendorString, 0), 64u);
  EXPECT_LE(bytesTouched(*plugin, vst2::effGetProductString, 0), 64u);
  EXPECT_LE(bytesTouched(*plugin, vst2::effGetInputProperties, 1), sizeof(vst2::VstPinProperties));
  EXPECT_LE(bytesTouched(*plugin, vst2::effGetMidiKeyName, 0), sizeof(vst2::MidiKeyName));
}

}  // namespace
