// What tundrax-host tells a plug-in of itself, from inside the entry point too, and the time
// record, which follows its transport.
#include <gtest/gtest.h>

#include "tools/host/HostCallback.h"
#include "tools/host/HostContext.h"

namespace {

TEST(HostCallback, NamesItselfWithoutAnInstance) {
  char text[64] = {};
  EXPECT_EQ(host::hostCallback(nullptr, vst2::audioMasterGetProductString, 0, 0, text, 0.0f), 1);
  EXPECT_STREQ(text, "tundrax-host");
}

TEST(HostCallback, TimeRecordFollowsTheTransport) {
  host::HostContext context({.sampleRate = 48000.0, .tempo = 120.0}, "/plugins");
  vst2::AEffect effect{};
  context.attach(effect);
  auto* info = reinterpret_cast<const vst2::VstTimeInfo*>(
      host::hostCallback(&effect, vst2::audioMasterGetTime, 0, 0x3E00, nullptr, 0.0f));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->samplePos, 0.0);
  EXPECT_EQ(info->sampleRate, 48000.0);
  EXPECT_EQ(info->timeSigNumerator, 4);
  EXPECT_EQ(info->flags & vst2::kVstTransportPlaying, 0);

  context.setPlaying(true);
  context.advance(48000 * 3);  // three seconds: six beats at 120 BPM
  EXPECT_EQ(info->samplePos, 144000.0);
  EXPECT_DOUBLE_EQ(info->ppqPos, 6.0);
  EXPECT_DOUBLE_EQ(info->barStartPos, 4.0);
  EXPECT_NE(info->flags & vst2::kVstTransportPlaying, 0);
}

}  // namespace
