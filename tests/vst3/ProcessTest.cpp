// Processing through the bundle as a host drives it: the generated kick comes out bit for bit
// as the VST2 library renders it, whatever the precision, program or a threshold set in real
// units; mono where the host asks; and what a host sends besides audio (a flush without
// buffers, unknown parameters, values that are not numbers) handled without harm.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/e2e/TundraxPlugin.h"
#include "tests/vst3/Vst3TestSupport.h"

namespace vst3test {
namespace {

constexpr ParamID kRatio = 12, kThreshold = 13;

struct RenderCase {
  const char* name;
  int program;         // -1: none chosen
  double thresholdDb;  // a depth as the VST2 parameter holds it; 0: left alone
  host::Precision precision;
};

void PrintTo(const RenderCase& c, std::ostream* out) { *out << c.name; }

class Vst3Render : public ::testing::TestWithParam<RenderCase> {};

TEST_P(Vst3Render, TheKickMatchesVst2BitForBit) {
  const RenderCase& c = GetParam();
  const Planar<double> kick = StereoKick(2.0);

  auto vst2 = e2e::openTundrax();
  if (c.program >= 0) vst2->setProgram(c.program);
  if (c.thresholdDb > 0.0) vst2->setParameter(kThreshold, e2e::normalisedFor(13, c.thresholdDb));
  const e2e::Signal expected = e2e::render(*vst2, c.precision, kick);

  Module module(Bundle());
  const bool single = c.precision == host::Precision::Single;
  Instance vst3(module, {.sampleSize = single ? kSample32 : kSample64});
  ParamChanges first;
  if (c.program >= 0) {
    first.Add(ProgramParamId(vst3.Controller()), vst3.Controller().plainParamToNormalized(
                                                     ProgramParamId(vst3.Controller()), c.program));
  }
  if (c.thresholdDb > 0.0) {
    first.Add(kThreshold, vst3.Controller().plainParamToNormalized(kThreshold, c.thresholdDb));
  }
  size_t differing = 0;
  if (single) {
    const Planar<float> out = Render<float>(vst3, kick, &first);
    for (size_t ch = 0; ch < 2; ++ch) {
      for (size_t i = 0; i < out[ch].size(); ++i) {
        const auto want = static_cast<float>(expected[ch][i]);
        if (std::memcmp(&out[ch][i], &want, sizeof want) != 0 && differing++ == 0) {
          ADD_FAILURE() << "channel " << ch << " frame " << i << ": " << out[ch][i] << " for "
                        << want;
        }
      }
    }
  } else {
    const Planar<double> out = Render<double>(vst3, kick, &first);
    for (size_t ch = 0; ch < 2; ++ch) {
      const size_t bytes = out[ch].size() * sizeof(double);
      differing += out[ch].size() != expected[ch].size() ||
                   std::memcmp(out[ch].data(), expected[ch].data(), bytes) != 0;
    }
  }
  EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Vst3Render,
    ::testing::Values(RenderCase{"Default", 0, 0.0, host::Precision::Single},
                      RenderCase{"Kick808", 4, 0.0, host::Precision::Single},
                      RenderCase{"DubKick", 7, 0.0, host::Precision::Single},
                      RenderCase{"Threshold18", -1, 18.0, host::Precision::Single},
                      RenderCase{"Kick808Double", 4, 18.0, host::Precision::Double}),
    [](const auto& info) { return std::string(info.param.name); });

// The host's mono arrangement: one channel in and out, processed as VST2 processes its one
// channel; a mixed arrangement is refused and stereo kept.
TEST(Vst3Process, MonoWhereTheHostAsksForIt) {
  const Planar<double> kick = StereoKick(0.5);
  auto vst2 = e2e::openTundrax();
  vst2->setSpeakerArrangement(1, 1);
  const e2e::Signal expected = e2e::render(*vst2, host::Precision::Single, {kick[0]});

  Module module(Bundle());
  Instance mono(module, {.arrangement = kSpeakerMono});
  BusInfo bus{};
  ASSERT_EQ(mono.Component().getBusInfo(kAudio, kOutput, 0, bus), kResultOk);
  EXPECT_EQ(bus.channelCount, 1);
  const std::vector<float> out = Render<float>(mono, {kick[0]}, nullptr)[0];
  ASSERT_EQ(out.size(), expected[0].size());
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], static_cast<float>(expected[0][i]));

  Instance stereo(module);
  SpeakerArrangement in = kSpeakerStereo, out2 = kSpeakerMono;
  EXPECT_EQ(stereo.Processor().setBusArrangements(&in, 1, &out2, 1), kResultFalse);
  EXPECT_EQ(stereo.Component().getBusInfo(kAudio, kInput, 0, bus), kResultOk);
  EXPECT_EQ(bus.channelCount, 2);
}

// A flush (no frames, no buses) applies its changes; unknown ids and values that are not
// numbers change nothing; calls without frames or without buffers write nothing and fail
// nothing.
TEST(Vst3Process, FlushesAndIgnoresWhatItDoesNotKnow) {
  Module module(Bundle());
  Instance plug(module);
  const std::vector<uint8_t> before = plug.GetState();
  ParamChanges changes;
  changes.Add(kThreshold, plug.Controller().plainParamToNormalized(kThreshold, 24.0));
  changes.Add(999, 0.5);
  changes.Add(kRatio, std::nan(""));
  EXPECT_EQ(plug.Flush(changes), kResultOk);
  std::vector<uint8_t> after = plug.GetState();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(e2e::readDouble(after, 8 + 8 * kThreshold), 24.0);
  e2e::writeDouble(after, 8 + 8 * kThreshold, 0.0);
  EXPECT_EQ(after, before);  // nothing else moved

  Planar<float> none(2), silent(2, std::vector<float>(64, 0.5f));
  EXPECT_EQ(plug.Process(none, none), kResultOk);
  ProcessData data{};
  data.numSamples = 64;
  data.numInputs = data.numOutputs = 1;
  AudioBusBuffers nullBuses[1] = {};
  nullBuses[0].numChannels = 2;  // channel pointers missing
  data.inputs = data.outputs = nullBuses;
  EXPECT_EQ(plug.Processor().process(data), kResultOk);
  data.inputs = data.outputs = nullptr;
  EXPECT_EQ(plug.Processor().process(data), kResultOk);
  EXPECT_EQ(plug.Process(silent, silent), kResultOk);
}

}  // namespace
}  // namespace vst3test
