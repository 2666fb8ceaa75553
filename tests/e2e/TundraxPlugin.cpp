/*
 * Holds what the tests know of the plug-in's parameters and factory programs, and the helpers
 * every end-to-end test goes through. A test gets an instance from openTundrax, which opens it and
 * sets 48 kHz and blocks of 512 before the test touches it. Parameter state is read back from the
 * program chunk, whose doubles start at offset 8, one per parameter, so the chunk is 144 bytes for
 * 17 parameters. realValues decodes that chunk, allParamsSane checks it against kParams, and
 * render drives audio through a BlockProcessor.
 */
#include "tests/e2e/TundraxPlugin.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tools/host/BlockProcessor.h"

namespace e2e {

// Indexed by parameter number: normalisedFor and allParamsSane look rows up with the same index
// the plug-in uses.
const std::array<ParamInfo, kNumParams> kParams = {{
    {"Bypass warmth", "", 0, 1, false, 0},
    {"Bypass boxiness", "", 0, 1, false, 0},
    {"Bypass click", "", 0, 1, false, 0},
    {"Warmth frequency", "", 0, 2, false, 0},
    {"Warmth gain", "", 0, 2, false, 0},
    {"Warmth quality", "", 0, 2, false, 0},
    {"Boxiness frequency", "", 0, 2, false, 0},
    {"Boxiness gain", "", 0, 2, false, 0},
    {"Boxiness quality", "", 0, 2, false, 0},
    {"Click frequency", "", 0, 2, false, 0},
    {"Click gain", "", 0, 2, false, 0},
    {"Click quality", "", 0, 2, false, 0},
    {"Ratio", "", 1, 20, true, 2.66297},
    {"Threshold", "dB", 0, 48, true, 0},
    {"Attack", "ms", 1, 100, true, 2.38143},
    {"Release", "ms", 1, 500, true, 2.33354},
    {"", "dB", 0, 48, true, 0},
}};

const std::array<const char*, kNumPrograms> kProgramNames = {
    "Default",      "Acoustic Kick 1", "Acoustic Kick 2", "Acoustic Kick 3",
    "808 Kick",     "HipHop Kick 1",   "HipHop Kick 2",   "Dub Kick",
    "Electro Kick", "Trance Kick 1",   "Trance Kick 2"};

// Each entry is a step from 0 to 2; the band tests set a step as the normalised value step / 2.
const std::array<std::array<int, 9>, kNumPrograms> kPresetSteps = {{
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 0, 0, 2, 1, 0, 0, 0},
    {0, 1, 0, 0, 2, 2, 2, 0, 1},
    {1, 1, 1, 0, 2, 0, 0, 1, 2},
    {2, 1, 2, 2, 1, 1, 0, 2, 0},
    {0, 1, 0, 0, 1, 0, 2, 1, 1},
    {2, 2, 0, 1, 1, 0, 0, 0, 2},
    {0, 2, 0, 2, 1, 0, 0, 2, 2},
    {0, 1, 2, 0, 2, 1, 1, 1, 0},
    {0, 0, 0, 1, 2, 0, 0, 0, 2},
    {2, 1, 0, 0, 2, 0, 2, 1, 0},
}};

const std::array<double, kNumParams> kDefaults = {0, 0, 0, 0,   0,   0,    0,    0,  0,
                                                  0, 0, 0, 2.0, 0.0, 10.0, 50.0, 0.0};

// Inverts the shape curve: x is the real value's linear fraction of the range, and ln((e^s - 1)x +
// 1) / s undoes the exponential. Ratio's default of 2.0 gives x = 1/19, about 0.0526, and a result
// near 0.2; a linear parameter such as Threshold maps 24 dB to 0.5.
float normalisedFor(int param, double real) {
  const ParamInfo& p = kParams[param];
  const double x = (real - p.min) / (p.max - p.min);
  const double s = p.shape;
  return static_cast<float>(s == 0.0 ? x : std::log((std::exp(s) - 1.0) * x + 1.0) / s);
}

std::shared_ptr<host::PluginLibrary> loadTundrax() {
  return host::PluginLibrary::load(TUNDRAX_PLUGIN_PATH);
}

std::shared_ptr<host::PluginLibrary> loadTundraxKeptMapped() {
  // Runs once per process, since the handle is static; RTLD_NODELETE keeps the module mapped even
  // after every PluginLibrary using it is released.
  static void* const kKept = dlopen(TUNDRAX_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  (void)kKept;
  return loadTundrax();
}

std::unique_ptr<host::PluginInstance> openTundrax(
    const std::shared_ptr<host::PluginLibrary>& library) {
  auto plugin = std::make_unique<host::PluginInstance>(library);
  plugin->open();
  plugin->setSampleRate(48000.0);
  plugin->setBlockSize(512);
  return plugin;
}

double readDouble(const std::vector<uint8_t>& bytes, std::size_t offset) {
  double value;
  // memcpy avoids an unaligned read; offset + 8 must not pass the end of `bytes`, as nothing here
  // checks it.
  std::memcpy(&value, bytes.data() + offset, sizeof value);  // x86-64: little-endian
  return value;
}

void writeDouble(std::vector<uint8_t>& bytes, std::size_t offset, double value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

int32_t readInt32(const std::vector<uint8_t>& bytes, std::size_t offset) {
  int32_t value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

std::vector<double> realValues(host::PluginInstance& plugin) {
  std::vector<uint8_t> chunk = plugin.getChunk(host::ChunkKind::Program);
  std::vector<double> values;
  // A chunk of any other size yields an empty vector, which allParamsSane reports as a failure.
  if (chunk.size() != kProgramChunkSize) return values;
  for (int i = 0; i < kNumParams; ++i) values.push_back(readDouble(chunk, 8 + 8 * i));
  return values;
}

::testing::AssertionResult allParamsSane(host::PluginInstance& plugin) {
  std::vector<double> values = realValues(plugin);
  if (values.size() != kNumParams) {
    return ::testing::AssertionFailure() << "no program chunk of " << kProgramChunkSize << " bytes";
  }
  for (int i = 0; i < kNumParams; ++i) {
    float normalised = plugin.getParameter(i);
    // Both views must agree with the range: the real value within kParams' min and max, and the
    // normalised one within 0 to 1.
    if (!std::isfinite(values[i]) || values[i] < kParams[i].min || values[i] > kParams[i].max ||
        !std::isfinite(normalised) || normalised < 0.0f || normalised > 1.0f) {
      return ::testing::AssertionFailure()
             << "parameter " << i << " holds " << values[i] << " (normalised " << normalised << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

std::mt19937 seededRandom(const char* testName, uint32_t seed) {
  std::printf("%s: seed %u\n", testName, seed);
  return std::mt19937(seed);
}

Signal render(host::PluginInstance& plugin, host::Precision precision, const Signal& in,
              int32_t piece) {
  const int channels = static_cast<int>(in.size());
  host::BlockProcessor processor(plugin, channels, piece, precision);
  Signal out(in.size(), std::vector<double>(in[0].size()));
  // `piece` must be positive, or `at` never advances. With 10240 frames and calls of 17, there are
  // 602 full calls and a last call of 6 frames.
  for (std::size_t at = 0; at < in[0].size(); at += static_cast<std::size_t>(piece)) {
    const auto frames = static_cast<int32_t>(std::min<std::size_t>(piece, in[0].size() - at));
    for (int c = 0; c < channels; ++c) {
      std::copy_n(in[c].begin() + static_cast<std::ptrdiff_t>(at), frames,
                  processor.input(c).begin());
    }
    processor.process(frames);
    for (int c = 0; c < channels; ++c) {
      std::copy_n(processor.output(c).begin(), frames,
                  out[c].begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  return out;
}

}  // namespace e2e
