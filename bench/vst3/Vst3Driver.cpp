// vst3_bench_driver IN.wav FRAMES [INDEX=VALUE | program=N]...: runs the VST3 Tundrax over a
// stereo file in blocks of FRAMES, 32-bit, separate input and output buffers, the way a host
// runs it: set up and activated in a host's call order, parameter INDEX at the real VALUE and
// program N given with the first block. Prints the frame count.
// Every block goes through RunCycle, which callgrind counts alone.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/vst3/host/Vst3Host.h"
#include "tools/host/AudioFile.h"

namespace {

using namespace vst3host;

__attribute__((noinline)) void RunCycle(IAudioProcessor& processor, ProcessData& data,
                                        int32_t frames) {
  data.numSamples = frames;
  processor.process(data);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: vst3_bench_driver IN.wav FRAMES [INDEX=VALUE | program=N]...\n");
    return 2;
  }
  host::AudioReader reader(argv[1]);
  const int block = std::atoi(argv[2]);
  if (reader.channels() != 2 || block <= 0) return 2;
  std::vector<double> interleaved(static_cast<size_t>(reader.frames()) * 2);
  reader.read(interleaved.data(), reader.frames());

  Module module(TUNDRAX_VST3_BUNDLE);
  Instance instance(module,
                    {.sampleRate = static_cast<double>(reader.sampleRate()), .maxBlock = block});
  IEditController& controller = instance.Controller();
  ParamChanges first;
  for (int a = 3; a < argc; ++a) {
    const std::string arg = argv[a];
    const auto eq = arg.find('=');
    if (eq == std::string::npos) return 2;
    const double value = std::strtod(arg.c_str() + eq + 1, nullptr);
    const ParamID id = arg.compare(0, eq, "program") == 0
                           ? 0x50726F67  // the program-change parameter
                           : static_cast<ParamID>(std::atoi(arg.substr(0, eq).c_str()));
    first.Add(id, controller.plainParamToNormalized(id, value));
  }

  std::vector<float> in[2], out[2];
  for (int c = 0; c < 2; ++c) {
    in[c].resize(static_cast<size_t>(block));
    out[c].resize(static_cast<size_t>(block));
  }
  float* inPointers[2] = {in[0].data(), in[1].data()};
  float* outPointers[2] = {out[0].data(), out[1].data()};
  AudioBusBuffers inBus{}, outBus{};
  inBus.numChannels = outBus.numChannels = 2;
  inBus.channelBuffers32 = inPointers;
  outBus.channelBuffers32 = outPointers;
  ParamChanges outputChanges;
  EventList events;
  ProcessContext context{};
  context.sampleRate = reader.sampleRate();
  ProcessData data{};
  data.processMode = kRealtime;
  data.symbolicSampleSize = kSample32;
  data.numInputs = data.numOutputs = 1;
  data.inputs = &inBus;
  data.outputs = &outBus;
  data.outputParameterChanges = &outputChanges;
  data.inputEvents = data.outputEvents = &events;
  data.processContext = &context;

  const auto total = static_cast<size_t>(reader.frames());
  for (size_t done = 0; done < total; done += static_cast<size_t>(block)) {
    const auto n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(block), total - done));
    for (int32_t f = 0; f < n; ++f) {
      in[0][f] = static_cast<float>(interleaved[2 * (done + f)]);
      in[1][f] = static_cast<float>(interleaved[2 * (done + f) + 1]);
    }
    data.inputParameterChanges = done == 0 ? &first : nullptr;
    RunCycle(instance.Processor(), data, n);
    context.projectTimeSamples += n;
  }
  std::printf("%zu frames\n", total);
  return 0;
}
