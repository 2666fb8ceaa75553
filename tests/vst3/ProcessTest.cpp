// Processing through the bundle as a host drives it: the generated kick comes out bit for bit
// as the VST2 library renders it; mono where the host asks; and what a host sends besides audio (a
// flush without buffers, unknown parameters, values that are not numbers) handled without harm.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/e2e/TundraxPlugin.h"
#include "tests/vst3/Vst3TestSupport.h"

namespace vst3test {
namespace {

constexpr ParamID kRatio = 12, kThreshold = 13;

// Ardour bounces the kick in single precision through programs and a threshold set in real
// units (ArdourTest); here the double-precision path, with a program change and a threshold.
TEST(Vst3Process, TheKickMatchesVst2BitForBitInDoublePrecision) {
  const Planar<double> kick = StereoKick(2.0);
  auto vst2 = e2e::openTundrax();
  vst2->setProgram(4);
  vst2->setParameter(kThreshold, e2e::normalisedFor(13, 18.0));
  const e2e::Signal expected = e2e::render(*vst2, host::Precision::Double, kick);

  Module module(Bundle());
  Instance vst3(module, {.sampleSize = kSample64});
  IEditController& controller = vst3.Controller();
  ParamChanges first;
  first.Add(ProgramParamId(controller),
            controller.plainParamToNormalized(ProgramParamId(controller), 4));
  first.Add(kThreshold, controller.plainParamToNormalized(kThreshold, 18.0));
  const Planar<double> out = Render<double>(vst3, kick, &first);
  for (size_t ch = 0; ch < 2; ++ch) {
    ASSERT_EQ(out[ch].size(), expected[ch].size());
    EXPECT_EQ(std::memcmp(out[ch].data(), expected[ch].data(), out[ch].size() * sizeof(double)), 0)
        << "channel " << ch;
  }
}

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
