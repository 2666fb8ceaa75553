// Runs the generated kick (the same on both channels, as tundrax-kickgen writes it) through
// the chain once, for instruction counting under callgrind.
//   dsp_chain_driver <fast|reference|closed|open|setup> <preset index> <seconds> [depth ratio]
// "closed" and "open" run the fast chain behind the input tap as the product does, with the
// editor closed (the tap not listening) or open. "setup" does everything except the
// processing, so its count can be subtracted. depth and ratio replace the preset's threshold
// depth (dB) and ratio. Prints a checksum of the output so the work cannot be optimised away,
// and the frame count.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "InputTap.h"
#include "KickChain.h"
#include "ProductParams.h"
#include "reference/ReferenceChain.h"
#include "tools/kickgen/KickSynth.h"

namespace {

constexpr int kSampleRate = 48000;
constexpr int kBlock = 512;

template <typename ProcessFn>
double RunBlocks(const std::vector<double>& in, ProcessFn process) {
  const int frames = static_cast<int>(in.size());
  std::vector<double> outL(kBlock), outR(kBlock);
  double checksum = 0.0;
  for (int pos = 0; pos < frames; pos += kBlock) {
    const int n = frames - pos < kBlock ? frames - pos : kBlock;
    process(in.data() + pos, in.data() + pos, outL.data(), outR.data(), n);
    checksum += outL[0] + outR[n - 1];
  }
  return checksum;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr,
                 "usage: %s <fast|reference|closed|open|setup> <preset> <seconds> [depth ratio]\n",
                 argv[0]);
    return 2;
  }
  const char* mode = argv[1];
  const int preset = std::atoi(argv[2]);
  if (preset < 0 || preset >= kNumFactoryPresets) {
    std::fprintf(stderr, "preset must be 0..%d\n", kNumFactoryPresets - 1);
    return 2;
  }
  const std::vector<double> kick = kickgen::synthesizeKicks(kSampleRate, std::atof(argv[3]));
  ProductParams params = ProductParams::ForPreset(kFactoryPresets[preset]);
  if (argc == 6) {
    params.values[KickChain::kThresholdParam] = std::atof(argv[4]);
    params.values[KickChain::kRatioParam] = std::atof(argv[5]);
  }

  KickChain chain;
  ApplyAllParams(chain, params);
  chain.Reset(kSampleRate);
  ref::Chain reference;
  for (int i = 0; i < kNumParams; ++i) {
    reference.OnParamChange(i, params.values);
  }
  reference.Reset(kSampleRate);
  InputTap tap;  // made in every mode, so "setup" counts its making too

  double checksum = 0.0;
  if (std::strcmp(mode, "fast") == 0) {
    checksum = RunBlocks(kick, [&](const double* l, const double* r, double* ol, double* orr,
                                   int n) { chain.Process(l, r, ol, orr, n, 2); });
  } else if (std::strcmp(mode, "reference") == 0) {
    checksum = RunBlocks(kick, [&](const double* l, const double* r, double* ol, double* orr,
                                   int n) { reference.Process(l, r, ol, orr, n, 2); });
  } else if (std::strcmp(mode, "closed") == 0 || std::strcmp(mode, "open") == 0) {
    tap.SetListening(std::strcmp(mode, "open") == 0);
    // Tundrax::ProcessDoubleReplacing's order: the tap, then the chain.
    checksum =
        RunBlocks(kick, [&](const double* l, const double* r, double* ol, double* orr, int n) {
          if (tap.Listening()) tap.Write(l, r, n);
          chain.Process(l, r, ol, orr, n, 2);
        });
    checksum += static_cast<double>(tap.Written());
  } else if (std::strcmp(mode, "setup") != 0) {
    std::fprintf(stderr, "unknown mode %s\n", mode);
    return 2;
  }
  std::printf("%s frames=%zu checksum=%.17g\n", mode, kick.size(), checksum);
  return 0;
}
