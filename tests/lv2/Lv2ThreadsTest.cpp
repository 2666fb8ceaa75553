// LV2 run on the audio thread while the host's other thread works with the state: run completes
// while a save is held in the host's store and all through restores one after another, writes
// the meters even when a switch off and on keeps it from processing, and control ports the
// audio thread writes race with nothing a save reads (checked under the thread sanitizer).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "Lv2Host.h"
#include "tests/e2e/Blocking.h"

namespace {

using e2e::Attempt;
using e2e::Latch;
using lv2test::Lv2Plugin;
using lv2test::StoredProperty;
using namespace std::chrono_literals;

constexpr uint32_t kBlock = 256;
constexpr uint32_t kThreshold = 13;

// An instance connected to a block of a sine, activated and run once.
void StartPlaying(Lv2Plugin& plugin) {
  plugin.inL.resize(kBlock);
  for (uint32_t i = 0; i < kBlock; ++i) plugin.inL[i] = 0.5f * std::sin(0.05f * i);
  plugin.inR = plugin.inL;
  plugin.outL.resize(kBlock);
  plugin.outR.resize(kBlock);
  plugin.connectAll();
  plugin.activate();
  plugin.run(kBlock);
}

LV2_State_Status HoldingStore(LV2_State_Handle handle, uint32_t, const void*, size_t, uint32_t,
                              uint32_t) {
  static_cast<Latch*>(handle)->Pass();
  return LV2_STATE_SUCCESS;
}

TEST(Lv2Threads, RunCompletesWhileASaveIsHeldInTheStore) {
  Lv2Plugin plugin;
  StartPlaying(plugin);
  Latch latch;
  const auto release = [&] { latch.Release(); };
  std::atomic<LV2_State_Status> saved{LV2_STATE_ERR_UNKNOWN};
  Attempt save(
      [&] {
        saved = plugin.stateInterface()->save(plugin.handle(), HoldingStore, &latch,
                                              LV2_STATE_IS_POD, nullptr);
      },
      release);
  ASSERT_TRUE(latch.Reached()) << "the save stored nothing";
  {
    Attempt audio(
        [&] {
          for (int i = 0; i < 16; ++i) plugin.run(kBlock);
        },
        release);
    EXPECT_TRUE(audio.Completed()) << "run waited for the save";
  }
  EXPECT_TRUE(save.Completed(1min));
  EXPECT_EQ(saved, LV2_STATE_SUCCESS);
}

// The host's thread takes steps while the audio thread runs blocks (each after audioStep, if
// any); each side goes on until the other has done its share, so that the two overlap.
void RunWhileTheHostThreadLoops(Lv2Plugin& plugin, const std::function<void(int)>& hostStep,
                                const std::function<void(int)>& audioStep = {}) {
  constexpr int kSteps = 300, kRuns = 300;
  std::atomic<bool> stop{false};
  std::atomic<int> runs{0}, steps{0};
  const auto release = [&] { stop = true; };
  Attempt host(
      [&] {
        for (int i = 0; !stop && (i < kSteps || runs < kRuns); steps = ++i) hostStep(i);
      },
      release);
  Attempt audio(
      [&] {
        for (int i = 0; !stop && (i < kRuns || steps < kSteps); runs = ++i) {
          if (audioStep) audioStep(i);
          plugin.run(kBlock);
        }
      },
      release);
  // Far more than the work needs, even under the thread sanitizer.
  EXPECT_TRUE(audio.Completed(20s)) << "run stalled";
  EXPECT_TRUE(host.Completed(20s)) << "the host's thread stalled";
}

TEST(Lv2Threads, RunCompletesThroughRestoresThenTheLastStateHolds) {
  Lv2Plugin plugin;
  StartPlaying(plugin);
  std::vector<std::vector<StoredProperty>> states(3);
  for (uint32_t s = 0; s < states.size(); ++s) {
    plugin.param(kThreshold) = -10.0f * static_cast<float>(s + 1);
    plugin.param(12) = 2.0f + static_cast<float>(s);  // ratio
    plugin.run(kBlock);
    ASSERT_EQ(plugin.save(&states[s]), LV2_STATE_SUCCESS);
  }
  std::atomic<int> failures{0}, last{-1};
  RunWhileTheHostThreadLoops(plugin, [&](int i) {
    failures += plugin.restore(states[i % 3]) != LV2_STATE_SUCCESS;
    last = i % 3;
  });
  EXPECT_EQ(failures, 0);
  ASSERT_GE(last, 0);
  plugin.run(kBlock);
  EXPECT_EQ(plugin.programChunk(), states[last][0].value);
}

// The host switches the plug-in off and on from its other thread while the audio thread runs:
// a run that meets the switch cannot process and outputs silence (a run after it processes and
// is not silent), but like every other run it writes both meter outputs.
TEST(Lv2Threads, EveryRunWritesTheMetersEvenOneThatCouldNotProcess) {
  Lv2Plugin plugin;
  StartPlaying(plugin);
  float& reduction = plugin.control(lv2test::kGainReductionPort);
  float& level = plugin.control(lv2test::kOutputLevelPort);
  std::atomic<bool> stop{false};
  std::atomic<int> unwritten{0}, silent{0};
  const auto release = [&] { stop = true; };
  Attempt host(
      [&] {
        while (!stop) {
          plugin.deactivate();
          plugin.activate();
        }
      },
      release);
  Attempt audio(
      [&] {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (silent < 20 && std::chrono::steady_clock::now() < end) {
          reduction = level = std::numeric_limits<float>::quiet_NaN();
          plugin.run(kBlock);
          unwritten += std::isnan(reduction) || std::isnan(level);
          silent += std::all_of(plugin.outL.begin(), plugin.outL.end(),
                                [](float s) { return s == 0.0f; });
        }
        stop = true;
      },
      release);
  EXPECT_TRUE(audio.Completed(20s)) << "run stalled";
  EXPECT_TRUE(host.Completed(20s)) << "the host's thread stalled";
  EXPECT_EQ(unwritten, 0);
  EXPECT_GT(silent, 0) << "no run met the switch";
}

// The audio thread writes a control port before each run, as hosts do; saves on the main
// thread must not read the port behind its back.
TEST(Lv2Threads, SavesRaceWithNoControlPortTheAudioThreadWrites) {
  Lv2Plugin plugin;
  StartPlaying(plugin);
  std::atomic<int> failures{0};
  std::atomic<float> lastWritten{0.0f};
  RunWhileTheHostThreadLoops(
      plugin, [&](int) { failures += plugin.programChunk().size() != 144u; },
      [&](int i) {
        plugin.param(kThreshold) = -static_cast<float>(i % 48);
        lastWritten = plugin.param(kThreshold);
      });
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(lv2test::chunkValue(plugin.programChunk(), kThreshold), 0.0f - lastWritten);
}

}  // namespace
