// What a host cannot reach through the plug-in's fixed factory bank: generated names of
// never-used presets, and state cut short inside a value, a header or a bank.
#include <gtest/gtest.h>

#include "TestPlug.h"

namespace {

// Three parameters: a bool, an int 0..2 and a double 1..20.
class PresetTest : public ::testing::Test {
 protected:
  void SetUp() override { Init(plug); }

  static void Init(TestPlug& p) {
    p.GetParam(0)->InitBool("Switch", false);
    p.GetParam(1)->InitInt("Step", 0, 0, 2);
    p.GetParam(2)->InitDouble("Amount", 2.0, 1.0, 20.0, 0.1);
  }

  static std::vector<double> Values(TestPlug& p) {
    return {p.GetParam(0)->Value(), p.GetParam(1)->Value(), p.GetParam(2)->Value()};
  }

  TestPlug plug{3, "2-2", 4};
};

}  // namespace

TEST_F(PresetTest, NeverUsedPresetsTakeTheNextFreeNumber) {
  ASSERT_TRUE(plug.RestorePreset(2));
  EXPECT_STREQ(plug.GetPresetName(2), "user preset 1");
  plug.ModifyCurrentPreset("my user preset");  // a second name containing the words
  ASSERT_TRUE(plug.RestorePreset(3));
  EXPECT_STREQ(plug.GetPresetName(3), "user preset 2");

  TestPlug other(3, "2-2", 3);
  Init(other);
  other.MakePreset("user preset A", 0, 0, 1.0);
  other.MakePreset("old user preset", 0, 0, 1.0);
  ASSERT_TRUE(other.RestorePreset(2));
  EXPECT_STREQ(other.GetPresetName(2), "user preset 3");
}

TEST_F(PresetTest, ShortStateSetsTheFirstUnreadValueAndNotifiesEveryParameter) {
  plug.GetParam(1)->Set(2.0);
  plug.GetParam(2)->Set(5.0);
  ByteChunk chunk;
  IPlugBase::InitChunkWithIPlugVer(&chunk);
  chunk.Put(1.0);  // only the first value
  plug.changed.clear();
  EXPECT_EQ(plug.UnserializeParams(&chunk, 8), -1);
  EXPECT_EQ(Values(plug), (std::vector<double>{1, 0, 5}));
  { IPlugBase::ProcessingBlock block(plug); }
  EXPECT_EQ(plug.changed, (std::vector<int>{0, 1, 2}));
}

TEST_F(PresetTest, AVersionHeaderCutShortIsNoState) {
  ByteChunk magicOnly;
  magicOnly.Put(IPlugBase::kChunkMagic);
  magicOnly.PutBytes("\1\2", 2);
  int pos = 0;
  EXPECT_EQ(IPlugBase::GetIPlugVerFromChunk(&magicOnly, &pos), 0);
  EXPECT_EQ(pos, -1);
}

TEST_F(PresetTest, BankCutShortLeavesNoPresetWithAPartialState) {
  plug.MakePreset("A", 1, 2, 3.0);
  plug.MakePreset("B", 0, 1, 4.0);
  ByteChunk bank;
  plug.SerializePresets(&bank);

  TestPlug target(3, "2-2", 4);
  Init(target);
  target.MakePreset("Keep", 0, 0, 9.0);
  ByteChunk cut;
  cut.PutBytes(bank.GetBytes(), bank.Size() - 30);  // B's state is cut
  EXPECT_EQ(target.UnserializePresets(&cut, 0), -1);
  EXPECT_STREQ(target.GetPresetName(1), "B");
  ASSERT_TRUE(target.RestorePreset(1)) << "still never used, so it captures the current state";

  ByteChunk saved;  // and a save writes a bank that reads back whole
  target.SerializePresets(&saved);
  TestPlug reader(3, "2-2", 4);
  Init(reader);
  EXPECT_EQ(reader.UnserializePresets(&saved, 0), saved.Size());
}
