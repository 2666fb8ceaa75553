// The LV2 state: exactly the VST2 program chunk, restorable in either format, and refused
// without any change when it is not one complete chunk of this plug-in.
#include <gtest/gtest.h>

#include <lv2/atom/atom.h>

#include <cstring>
#include <random>

#include "Lv2Host.h"
#include "tests/e2e/TundraxPlugin.h"

namespace {

using lv2test::Lv2Plugin;
using lv2test::StoredProperty;

// The zero-frame run is the cycle that takes the port values in; a save only sees values a cycle
// has applied.
void editSome(Lv2Plugin& plugin) {
  plugin.param(0) = 1.0f;
  plugin.param(4) = 2.0f;
  plugin.param(12) = 7.5f;
  plugin.param(13) = -18.0f;  // the threshold port in dBFS: a depth of 18
  plugin.param(14) = 33.3f;
  plugin.param(15) = 120.0f;
  plugin.param(16) = 4.5f;
  plugin.connectAll();
  plugin.run(0);
}

TEST(Lv2State, RoundTripBetweenInstances) {
  Lv2Plugin source;
  editSome(source);
  std::vector<StoredProperty> stored;
  ASSERT_EQ(source.save(&stored), LV2_STATE_SUCCESS);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].key, source.stateKey());
  EXPECT_EQ(stored[0].type, source.chunkType());
  EXPECT_TRUE(stored[0].flags & LV2_STATE_IS_POD);
  // 8 header bytes plus 17 parameters of 8 bytes each gives 144.
  ASSERT_EQ(stored[0].value.size(), 144u);
  EXPECT_EQ(std::string(stored[0].value.begin(), stored[0].value.begin() + 4), "tffp");
  // 7.5 is exact in both float and double, so the comparison can be exact.
  EXPECT_EQ(lv2test::chunkValue(stored[0].value, 12), 7.5f);  // the port's float, exactly

  Lv2Plugin target;
  // The stored type and key are URIDs of the source's map; the target maps them the same way.
  stored[0].key = target.stateKey();
  stored[0].type = target.chunkType();
  ASSERT_EQ(target.restore(stored), LV2_STATE_SUCCESS);
  // The restored program saves back byte for byte.
  EXPECT_EQ(target.programChunk(), stored[0].value);
}

TEST(Lv2State, RefusesAnythingButOneWholeChunkAndStaysAsItWas) {
  Lv2Plugin plugin;
  editSome(plugin);
  const std::vector<uint8_t> before = plugin.programChunk();
  ASSERT_EQ(before.size(), 144u);

  auto attempt = [&plugin](std::vector<uint8_t> bytes, uint32_t type) {
    return plugin.restore({{plugin.stateKey(), std::move(bytes), type, LV2_STATE_IS_POD}});
  };
  // The accepted restore shows an all-zero body under this header passes; the restore of before
  // that follows, with flags 0, puts the edited values back.
  std::vector<uint8_t> zeroed(before.size(), 0);  // all parameters 0: would change several
  zeroed[0] = 't';
  zeroed[1] = 'f';
  zeroed[2] = 'f';
  zeroed[3] = 'p';
  zeroed[6] = 1;
  ASSERT_EQ(attempt(zeroed, plugin.chunkType()), LV2_STATE_SUCCESS);
  ASSERT_EQ(plugin.restore({{plugin.stateKey(), before, plugin.chunkType(), 0}}),
            LV2_STATE_SUCCESS);

  // Cut short, only the header, longer, huge, another plug-in's magic, another version.
  const auto edited = [&zeroed](std::size_t size, std::size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = zeroed;
    bytes.resize(size);
    bytes[at] ^= value;
    return bytes;
  };
  // Sizes 143, 8, 145 and 16777217 (16 MiB plus one) are all refused, as are the two flipped
  // headers.
  for (const std::vector<uint8_t>& bytes :
       {edited(143, 0, 0), edited(8, 0, 0), edited(145, 0, 0), edited((16u << 20) + 1, 0, 0),
        edited(144, 0, 1), edited(144, 6, 3)}) {
    EXPECT_EQ(attempt(bytes, plugin.chunkType()), LV2_STATE_ERR_UNKNOWN) << bytes.size();
  }
  // The right bytes under the wrong type are refused for the type; an empty property list finds no
  // key.
  EXPECT_EQ(attempt(zeroed, plugin.urids().map(LV2_ATOM__String)), LV2_STATE_ERR_BAD_TYPE);
  EXPECT_EQ(plugin.restore({}), LV2_STATE_ERR_NO_PROPERTY);

  // None of the refused attempts changed what a save returns.
  EXPECT_EQ(plugin.programChunk(), before);
}

TEST(Lv2State, SaveTakesTheValuesACycleAppliedAndARestoreStaysUntilAPortMoves) {
  Lv2Plugin plugin;
  editSome(plugin);
  plugin.param(13) = -12.5f;  // set, but no cycle ran since: the host keeps it with its ports
  // Still 18 from editSome, because no cycle has run since the port moved.
  EXPECT_EQ(lv2test::chunkValue(plugin.programChunk(), 13), 18.0);
  plugin.run(0);
  std::vector<uint8_t> chunk = plugin.programChunk();
  EXPECT_EQ(lv2test::chunkValue(chunk, 13), 12.5);

  double thirty = 30.0;
  // The new value goes straight into the chunk at byte 112 (8 + 8 * 13).
  std::memcpy(chunk.data() + 8 + 8 * 13, &thirty, sizeof thirty);
  ASSERT_EQ(plugin.restore({{plugin.stateKey(), chunk, plugin.chunkType(), LV2_STATE_IS_POD}}),
            LV2_STATE_SUCCESS);
  plugin.run(0);  // the port still shows -12.5
  // The restored 30 holds even though the port still reads -12.5; only a port that moves
  // afterwards, as below, replaces it.
  EXPECT_EQ(lv2test::chunkValue(plugin.programChunk(), 13), 30.0);
  plugin.param(13) = -6.0f;
  plugin.run(0);
  EXPECT_EQ(lv2test::chunkValue(plugin.programChunk(), 13), 6.0);
}

TEST(Lv2State, WithoutAUriMapThereIsNoStateButTheRestWorks) {
  // Without the URI map the state calls report a missing feature, yet processing a constant 0.5
  // input still yields output.
  Lv2Plugin plugin(48000.0, std::nullopt, false);
  std::vector<StoredProperty> stored;
  EXPECT_EQ(plugin.save(&stored), LV2_STATE_ERR_NO_FEATURE);
  EXPECT_EQ(plugin.restore(stored), LV2_STATE_ERR_NO_FEATURE);
  plugin.inL.assign(1000, 0.5f);
  plugin.inR = plugin.inL;
  plugin.connectAll();
  plugin.activate();
  plugin.process(1000);
  EXPECT_NE(plugin.outL[999], 0.0f);
}

TEST(Lv2State, ExchangesProgramChunksWithTheVst2Plugin) {
  // An instance of the other format from the e2e helpers, used to trade program chunks with.
  auto vst = e2e::openTundrax();
  vst->setProgram(4);  // "808 Kick"
  vst->setParameter(13, 0.375f);
  const std::vector<uint8_t> vstChunk = vst->getChunk(host::ChunkKind::Program);

  Lv2Plugin lv2;
  ASSERT_EQ(lv2.restore({{lv2.stateKey(), vstChunk, lv2.chunkType(), LV2_STATE_IS_POD}}),
            LV2_STATE_SUCCESS);
  EXPECT_EQ(lv2.programChunk(), vstChunk);

  editSome(lv2);
  const std::vector<uint8_t> lv2Chunk = lv2.programChunk();
  ASSERT_TRUE(vst->setChunk(host::ChunkKind::Program, lv2Chunk));
  EXPECT_EQ(vst->getChunk(host::ChunkKind::Program), lv2Chunk);

  // Random states travel VST2 -> LV2 -> VST2 byte for byte.
  std::mt19937 random = e2e::seededRandom("Lv2State.Exchanges", 2026u);
  for (int round = 0; round < 2000; ++round) {
    // Header taken from the other side's chunk, body filled with doubles each drawn within its
    // parameter's range: a unit of 0.5 over a range of 0 to 100 gives 50.
    std::vector<uint8_t> chunk(vstChunk.begin(), vstChunk.begin() + 8);
    chunk.resize(e2e::kProgramChunkSize);
    for (int i = 0; i < e2e::kNumParams; ++i) {
      const e2e::ParamInfo& p = e2e::kParams[i];
      const double unit = std::uniform_real_distribution<double>(0.0, 1.0)(random);
      e2e::writeDouble(chunk, 8 + 8 * i, p.min + unit * (p.max - p.min));
    }
    // Every chunk must survive the other side and then this one unchanged, byte for byte.
    ASSERT_TRUE(vst->setChunk(host::ChunkKind::Program, chunk)) << "round " << round;
    const std::vector<uint8_t> fromVst = vst->getChunk(host::ChunkKind::Program);
    ASSERT_EQ(fromVst, chunk) << "round " << round;
    ASSERT_EQ(lv2.restore({{lv2.stateKey(), fromVst, lv2.chunkType(), LV2_STATE_IS_POD}}),
              LV2_STATE_SUCCESS);
    ASSERT_EQ(lv2.programChunk(), chunk) << "round " << round;
  }
  vst->close();
}

}  // namespace
