// Programs and their chunks as a host uses them: the factory bank byte for byte and the values
// each program selects, edits that stay with the program being left, renaming, a program that
// was never used, and state that survives a save and a load.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/e2e/TundraxPlugin.h"

namespace {

using e2e::kNumParams;
using e2e::kNumPrograms;
using host::ChunkKind;

const uint8_t kHeader[8] = {'t', 'f', 'f', 'p', 0x00, 0x00, 0x01, 0x00};

// The bank: the header, then per program its name (length first), a flag 1 and 17 doubles.
TEST(Programs, TheFactoryBankAndWhatEachProgramSelects) {
  auto plugin = e2e::openTundrax();
  EXPECT_EQ(plugin->program(), 0);
  const std::vector<uint8_t> bank = plugin->getChunk(ChunkKind::Bank);
  ASSERT_EQ(bank.size(), 1691u);
  EXPECT_EQ(std::memcmp(bank.data(), kHeader, 8), 0);
  std::size_t pos = 8;
  for (int p = 0; p < kNumPrograms; ++p) {
    SCOPED_TRACE(e2e::kProgramNames[p]);
    const std::string name = e2e::kProgramNames[p];
    EXPECT_EQ(e2e::readInt32(bank, pos), static_cast<int32_t>(name.size()));
    EXPECT_EQ(std::string(bank.begin() + pos + 4, bank.begin() + pos + 4 + name.size()), name);
    pos += 4 + name.size();
    EXPECT_EQ(bank[pos++], 1);
    plugin->setProgram(p);
    EXPECT_EQ(plugin->program(), p);
    EXPECT_EQ(plugin->programName(), name);
    EXPECT_EQ(plugin->programNameIndexed(p), name);
    const std::vector<double> values = e2e::realValues(*plugin);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kNumParams));
    for (int i = 0; i < kNumParams; ++i) {
      const double expected = i >= 3 && i <= 11 ? e2e::kPresetSteps[p][i - 3] : e2e::kDefaults[i];
      EXPECT_EQ(e2e::readDouble(bank, pos + 8 * i), expected) << i;
      EXPECT_EQ(values[i], expected) << i;
    }
    pos += 8 * kNumParams;
    // Step parameters show their step and report it normalised over 0..2.
    EXPECT_EQ(plugin->paramDisplay(3), std::to_string(e2e::kPresetSteps[p][0]));
    EXPECT_EQ(plugin->getParameter(3), e2e::kPresetSteps[p][0] / 2.0f);
  }
  EXPECT_EQ(pos, bank.size());
}

TEST(Programs, EditsStayWithTheProgramBeingLeftAndRenamingKeepsThem) {
  auto plugin = e2e::openTundrax();
  plugin->setProgram(4);
  plugin->setParameter(13, 0.5f);  // threshold 24 dB
  plugin->setParameter(3, 0.0f);
  plugin->setProgram(1);
  EXPECT_EQ(e2e::realValues(*plugin)[13], 0.0);
  EXPECT_EQ(e2e::realValues(*plugin)[3], 1.0);
  plugin->setProgram(4);
  EXPECT_EQ(e2e::realValues(*plugin)[13], 24.0);
  EXPECT_EQ(e2e::realValues(*plugin)[3], 0.0);
  // Selecting the current program again keeps the edit too.
  plugin->setParameter(16, 0.25f);
  plugin->setProgram(4);
  EXPECT_EQ(e2e::realValues(*plugin)[16], 12.0);

  plugin->setProgram(2);
  plugin->setParameter(12, 1.0f);
  plugin->setProgramName("Big Kick");
  EXPECT_EQ(plugin->programNameIndexed(2), "Big Kick");
  plugin->setProgram(0);
  plugin->setProgram(2);
  EXPECT_EQ(e2e::realValues(*plugin)[12], 20.0);
  plugin->setProgramName("");  // an empty name keeps the old one
  EXPECT_EQ(plugin->programName(), "Big Kick");
}

// A bank whose sixth program carries no state: selecting it captures the current sound under a
// generated name instead of changing it.
TEST(Programs, ANeverUsedProgramCapturesTheCurrentSound) {
  auto plugin = e2e::openTundrax();
  std::vector<uint8_t> bank = plugin->getChunk(ChunkKind::Bank);
  // Walk to program 5 and rewrite it as "never used": name, flag 0, no state.
  std::size_t pos = 8;
  for (int p = 0; p < 5; ++p) pos += 4 + e2e::readInt32(bank, pos) + 1 + 8 * kNumParams;
  ASSERT_EQ(std::string(bank.begin() + pos + 4, bank.begin() + pos + 4 + 13), "HipHop Kick 1");
  std::size_t flag = pos + 4 + 13;
  bank[flag] = 0;
  bank.erase(bank.begin() + flag + 1, bank.begin() + flag + 1 + 8 * kNumParams);
  ASSERT_TRUE(plugin->setChunk(ChunkKind::Bank, bank));

  plugin->setProgram(8);
  plugin->setParameter(15, 0.9f);
  std::vector<double> before = e2e::realValues(*plugin);
  plugin->setProgram(5);
  EXPECT_EQ(plugin->program(), 5);
  EXPECT_EQ(plugin->programName(), "user preset 1");
  EXPECT_EQ(e2e::realValues(*plugin), before);
  // It is an ordinary program from then on.
  plugin->setProgram(0);
  plugin->setProgram(5);
  EXPECT_EQ(e2e::realValues(*plugin), before);
}

TEST(Chunks, ProgramChunkIsTheHeaderAndSeventeenDoubles) {
  auto plugin = e2e::openTundrax();
  plugin->setProgram(7);
  plugin->setParameter(14, 1.0f);
  std::vector<uint8_t> chunk = plugin->getChunk(ChunkKind::Program);
  ASSERT_EQ(chunk.size(), 144u);
  EXPECT_EQ(std::memcmp(chunk.data(), kHeader, 8), 0);
  EXPECT_EQ(e2e::readDouble(chunk, 8 + 8 * 14), 100.0);
  EXPECT_EQ(e2e::readDouble(chunk, 8 + 8 * 16), 0.0);
}

TEST(Chunks, BankAndProgramSurviveSaveAndLoad) {
  auto library = e2e::loadTundrax();
  auto source = e2e::openTundrax(library);
  source->setProgram(3);
  source->setParameter(12, 0.3f);
  source->setProgramName("Edited");
  source->setProgram(6);
  source->setParameter(13, 0.8f);
  source->setParameter(1, 1.0f);
  std::vector<uint8_t> bank = source->getChunk(ChunkKind::Bank);
  std::vector<uint8_t> program = source->getChunk(ChunkKind::Program);

  auto target = e2e::openTundrax(library);
  ASSERT_TRUE(target->setChunk(ChunkKind::Bank, bank));
  target->setProgram(6);
  ASSERT_TRUE(target->setChunk(ChunkKind::Program, program));
  EXPECT_EQ(target->getChunk(ChunkKind::Bank), bank);
  EXPECT_EQ(target->getChunk(ChunkKind::Program), program);
  EXPECT_EQ(target->programNameIndexed(3), "Edited");
  for (int i = 0; i < kNumParams; ++i)
    EXPECT_EQ(target->getParameter(i), source->getParameter(i)) << i;
}

TEST(Chunks, PlainStateShortChunksAndValuesOutOfRange) {
  auto plugin = e2e::openTundrax();
  // 136 bytes of doubles without a header are one program's state.
  std::vector<uint8_t> plain(136);
  for (int i = 0; i < kNumParams; ++i) e2e::writeDouble(plain, 8 * i, e2e::kParams[i].max);
  EXPECT_TRUE(plugin->setChunk(ChunkKind::Program, plain));
  std::vector<double> values = e2e::realValues(*plugin);
  for (int i = 0; i < kNumParams; ++i) EXPECT_EQ(values[i], e2e::kParams[i].max) << i;

  // Only the header, or a program cut short: refused, and nothing changes.
  const std::vector<uint8_t> bank = plugin->getChunk(ChunkKind::Bank);
  std::vector<uint8_t> header(kHeader, kHeader + 8), cut(kHeader, kHeader + 8);
  cut.resize(8 + 8 * 5, 0);
  for (const auto& refused : {header, cut}) {
    EXPECT_FALSE(plugin->setChunk(ChunkKind::Program, refused));
    EXPECT_EQ(e2e::realValues(*plugin), values);
    EXPECT_EQ(plugin->getChunk(ChunkKind::Bank), bank);
  }

  // Values outside a parameter's range are clamped into it.
  std::vector<uint8_t> program = plugin->getChunk(ChunkKind::Program);
  e2e::writeDouble(program, 8 + 8 * 12, 1000.0);
  e2e::writeDouble(program, 8 + 8 * 13, -5.0);
  e2e::writeDouble(program, 8 + 8 * 3, 7.0);
  EXPECT_TRUE(plugin->setChunk(ChunkKind::Program, program));
  values = e2e::realValues(*plugin);
  EXPECT_EQ(values[12], 20.0);
  EXPECT_EQ(values[13], 0.0);
  EXPECT_EQ(values[3], 2.0);
}

}  // namespace
