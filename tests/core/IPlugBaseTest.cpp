#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "TestPlug.h"

// The layouts a host may ask for; the plug-in's own "1-1 2-2" is heard through
// setSpeakerArrangement.
TEST(IPlugBase, ChannelStringDeclaresTheLegalLayouts) {
  TestPlug both(1, "1-1 2-2");
  EXPECT_TRUE(both.LegalIO(1, -1));
  EXPECT_TRUE(both.LegalIO(2, 2));
  EXPECT_FALSE(both.LegalIO(1, 2));
  EXPECT_FALSE(both.LegalIO(2, 1));
  TestPlug stereo(1, "2-2");
  EXPECT_FALSE(stereo.LegalIO(1, -1));
  EXPECT_TRUE(stereo.LegalIO(-1, 2));
}

TEST(IPlugBase, ParameterFromEditorReportsTheValueAsGiven) {
  TestPlug plug(1);
  plug.GetParam(0)->InitInt("Step", 0, 0, 2);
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
    IPlugBase::ParamBatch batch(plug);
    plug.SetParameterValueFromHost(1, 3.0);
    { IPlugBase::ProcessingBlock block(plug); }
    EXPECT_TRUE(plug.changed.empty());  // half a batch is never applied
  }
  { IPlugBase::ProcessingBlock block(plug); }
  EXPECT_EQ(plug.changed, std::vector<int>{1});

  auto lock = plug.LockProcessing();
  std::thread([&] { EXPECT_FALSE(IPlugBase::ProcessingBlock(plug).Ready()); }).join();
}
