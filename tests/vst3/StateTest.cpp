// The state: the processor's chunk is the VST2 library's program chunk for the same settings,
// written after whatever the host wrote first, and read back from streams that deliver it in
// pieces or answer past its end as different hosts do; streams of another length or kind
// change nothing, in either half.
#include <gtest/gtest.h>

#include "tests/e2e/TundraxPlugin.h"
#include "tests/vst3/Vst3TestSupport.h"

namespace vst3test {
namespace {

constexpr ParamID kThreshold = 13;

// Program 4 and a threshold of 18 dB, as a host sends them.
void Configure(Instance& plug) {
  ParamChanges changes;
  IEditController& controller = plug.Controller();
  changes.Add(ProgramParamId(controller),
              controller.plainParamToNormalized(ProgramParamId(controller), 4));
  changes.Add(kThreshold, controller.plainParamToNormalized(kThreshold, 18.0));
  ASSERT_EQ(plug.Flush(changes), kResultOk);
}

std::vector<ParamValue> ControllerValues(IEditController& controller) {
  std::vector<ParamValue> values;
  for (ParamID id = 0; id < e2e::kNumParams; ++id)
    values.push_back(controller.getParamNormalized(id));
  return values;
}

TEST(Vst3State, TheVst2ProgramChunkFromAndIntoAnyStreamPosition) {
  auto vst2 = e2e::openTundrax();
  vst2->setProgram(4);
  vst2->setParameter(kThreshold, e2e::normalisedFor(kThreshold, 18.0));
  const std::vector<uint8_t> expected = vst2->getChunk(host::ChunkKind::Program);

  Module module(Bundle());
  Instance source(module);
  Configure(source);
  const std::vector<uint8_t> chunk = source.GetState(48);  // after a host's 48-byte header
  EXPECT_EQ(chunk, expected);

  // A stream that stands after the host's header and delivers 7 bytes per read, answering
  // kResultFalse at its end (as Cubase does), and one answering kResultOk there (as Ardour).
  Instance target(module);
  MemoryStream pieces(std::vector<uint8_t>(48, 0xEE), MemoryStream::PastEnd::False, 7);
  std::vector<uint8_t> bytes = chunk;
  pieces.seek(48, IBStream::kSeekSet, nullptr);
  pieces.write(bytes.data(), static_cast<int32_t>(bytes.size()), nullptr);
  pieces.seek(48, IBStream::kSeekSet, nullptr);
  EXPECT_EQ(target.Component().setState(&pieces), kResultOk);
  MemoryStream whole(chunk);
  EXPECT_EQ(target.Controller().setComponentState(&whole), kResultOk);
  EXPECT_EQ(target.GetState(0), expected);
  for (ParamID id = 0; id < e2e::kNumParams; ++id) {
    const double real = e2e::readDouble(expected, 8 + 8 * id);
    EXPECT_EQ(target.Controller().getParamNormalized(id),
              target.Controller().plainParamToNormalized(id, real));
  }
  EXPECT_EQ(target.Controller().getParamNormalized(kThreshold), 18.0 / 48.0);
}

TEST(Vst3State, RefusesOtherStreamsAndChangesNothing) {
  Module module(Bundle());
  Instance plug(module);
  Configure(plug);
  const std::vector<uint8_t> chunk = plug.GetState();
  const std::vector<ParamValue> shown = ControllerValues(plug.Controller());

  std::vector<uint8_t> foreign = chunk, future = chunk, longer = chunk;
  foreign[0] ^= 0xFF;  // another plug-in's magic
  future[6] = 2;       // a version of ours to come
  longer.push_back(0);
  const std::vector<std::vector<uint8_t>> streams = {
      {},    {chunk.begin(), chunk.end() - 1}, {chunk.begin(), chunk.begin() + 8}, longer, foreign,
      future};
  for (const auto& bytes : streams) {
    SCOPED_TRACE(bytes.size());
    MemoryStream forComponent(bytes), forController(bytes);
    EXPECT_NE(plug.Component().setState(&forComponent), kResultOk);
    EXPECT_NE(plug.Controller().setComponentState(&forController), kResultOk);
    EXPECT_EQ(plug.GetState(), chunk);
    EXPECT_EQ(ControllerValues(plug.Controller()), shown);
  }
  EXPECT_EQ(plug.Component().setState(nullptr), kInvalidArgument);
  EXPECT_EQ(plug.Controller().setComponentState(nullptr), kInvalidArgument);
}

}  // namespace
}  // namespace vst3test
