/*
 * Tests IPlugBase through TestPlug: parsing of the channel string, scratch buffers across
 * block-size changes, pass-through, version packing, and how editor and host parameter changes
 * reach the processing. TestPlug keeps what the host was told in `automated` and the indices the
 * processing applied in `changed`.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "TestPlug.h"

TEST(IPlugBase, ChannelStringDeclaresLayoutsAndChannelCounts) {
  // Two layouts; the channel counts are their maxima, 2 and 2, and -1 matches any count, so (2,-1)
  // is legal but (1,2) is not.
  TestPlug both(1, "1-1 2-2");
  EXPECT_EQ(both.NInChannels(), 2);
  EXPECT_EQ(both.NOutChannels(), 2);
  EXPECT_TRUE(both.LegalIO(1, -1));
  EXPECT_TRUE(both.LegalIO(2, 2));
  EXPECT_TRUE(both.LegalIO(2, -1));
  EXPECT_TRUE(both.LegalIO(-1, -1));
  EXPECT_FALSE(both.LegalIO(1, 2));

  TestPlug stereo(1, "2-2");
  EXPECT_FALSE(stereo.LegalIO(1, -1));
  EXPECT_TRUE(stereo.LegalIO(-1, 2));

  // With no string there is no layout at all, so even (-1,-1) fails.
  TestPlug none(1, nullptr);
  EXPECT_EQ(none.NInChannels(), 0);
  EXPECT_FALSE(none.LegalIO(-1, -1));
}

TEST(IPlugBase, BlockSizeChangeClearsScratchOnlyWhenTheSizeChanges) {
  TestPlug plug(1, "1-1");
  plug.SetBlockSize(4);
  plug.SetInputChannelConnections(0, 1, true);
  plug.SetOutputChannelConnections(0, 1, true);
  float in[4] = {1, 2, 3, 4}, out[4];
  float* ins[] = {in};
  float* outs[] = {out};
  plug.AttachInputBuffers(0, 1, ins, 4);
  // An equal size keeps the scratch holding 1..4 from the attach above.
  plug.SetBlockSize(4);
  // Without a new attach the routine reads the scratch: unchanged by an equal size...
  double* noOutputs[] = {nullptr};
  plug.AttachOutputBuffers(0, 1, noOutputs);
  plug.ProcessBuffers<double>(4);
  plug.AttachOutputBuffers(0, 1, outs);
  plug.ProcessBuffers<float>(4);
  EXPECT_EQ(out[3], 4.0f);
  // ...and cleared by a new one.
  plug.SetBlockSize(6);
  plug.AttachOutputBuffers(0, 1, outs);
  plug.ProcessBuffers<float>(4);
  EXPECT_EQ(out[3], 0.0f);
}

TEST(IPlugBase, PassThroughCopiesAndZeroFillsExtraOutputs) {
  TestPlug plug(1, "1-2");
  plug.SetBlockSize(3);
  plug.SetInputChannelConnections(0, 1, true);
  plug.SetOutputChannelConnections(0, 2, true);
  // out1 starts at 7 so the checks show the extra output was overwritten with zeros.
  double in[3] = {0.5, -0.5, 0.25}, out0[3] = {}, out1[3] = {7, 7, 7};
  double* ins[] = {in};
  double* outs[] = {out0, out1};
  plug.AttachInputBuffers(0, 1, ins, 3);
  plug.AttachOutputBuffers(0, 2, outs);
  plug.ProcessBuffers<double>(3);
  EXPECT_EQ(out0[1], -0.5);
  EXPECT_EQ(out1[0], 0.0);
  EXPECT_EQ(out1[2], 0.0);
}

TEST(IPlugBase, VersionsPackAndPrint) {
  TestPlug plug(1);
  EXPECT_EQ(plug.GetEffectVersion(false), 0x10002);
  // The decimal form reads the packed fields 1, 0, 2 as digits: 10002.
  EXPECT_EQ(plug.GetEffectVersion(true), 10002);
  char text[32];
  plug.GetEffectVersionStr(text);
  EXPECT_STREQ(text, "v1.0.2");
  plug.SetHost("REAPER", 0x060A03);
  EXPECT_EQ(plug.GetHost(), 1);
  // 0x060A03 has fields 6, 10 and 3, giving 61003.
  EXPECT_EQ(plug.GetHostVersion(true), 61003);
}

TEST(IPlugBase, ParameterFromEditorReportsTheValueAsGiven) {
  TestPlug plug(1);
  plug.GetParam(0)->InitInt("Step", 0, 0, 2);
  // 0.4 of 0..2 is 0.8, rounded to step 1, while the host hears the 0.4 as given.
  plug.SetParameterFromGUI(0, 0.4);
  EXPECT_EQ(plug.GetParam(0)->Value(), 1.0);
  ASSERT_EQ(plug.automated.size(), 1u);
  EXPECT_EQ(plug.automated[0].second, 0.4);
  EXPECT_TRUE(plug.changed.empty());  // the processing applies it at its next block
  plug.SetParameterFromGUI(5, 0.5);   // no such parameter: nothing happens
  EXPECT_EQ(plug.automated.size(), 1u);
  { IPlugBase::ProcessingBlock block(plug); }
  EXPECT_EQ(plug.changed, std::vector<int>{0});
}

// Changes reach the processing at block starts, in index order, a batch only when whole, and
// a block that meets a change of the processing state does not wait for it.
TEST(IPlugBase, TheProcessingTakesChangesAtBlockStartsWithoutWaiting) {
  TestPlug plug(3);
  for (int i = 0; i < 3; ++i) plug.GetParam(i)->InitDouble("p", 0.0, 0.0, 10.0, 0.1);
  plug.SetParameterValueFromHost(2, 7.0);
  plug.SetParameterFromHost(0, 0.5);
  // Normalised 0.5 of 0..10 gives 5.
  plug.SetParameterFromHost(1, std::nan(""));  // ignored
  {
    IPlugBase::ProcessingBlock block(plug);
    ASSERT_TRUE(block.Ready());
    EXPECT_EQ(plug.changed, (std::vector<int>{0, 2}));
    EXPECT_EQ(plug.ProcessingValue(0), 5.0);
    EXPECT_EQ(plug.ProcessingValue(2), 7.0);
  }
  plug.changed.clear();
  {
    std::lock_guard lock(plug.GetMutex());
    // While a batch is open under the mutex, a block sees none of it.
    IPlugBase::ParamBatch batch(plug);
    plug.SetParameterValueFromHost(1, 3.0);
    { IPlugBase::ProcessingBlock block(plug); }
    EXPECT_TRUE(plug.changed.empty());  // half a batch is never applied
  }
  { IPlugBase::ProcessingBlock block(plug); }
  EXPECT_EQ(plug.changed, std::vector<int>{1});

  // With the processing lock held elsewhere, a block on another thread returns not Ready instead
  // of waiting.
  auto lock = plug.LockProcessing();
  std::thread([&] { EXPECT_FALSE(IPlugBase::ProcessingBlock(plug).Ready()); }).join();
}
