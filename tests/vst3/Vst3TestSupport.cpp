/*
 * Helpers shared by the VST 3 tests. The program-change parameter is found by scanning the
 * parameter infos for the flag, interface text is narrowed to ASCII, and the stereo kick is built
 * from the synthesised one. Render cuts the input into blocks, processes each block in place and
 * appends the result.
 */
#include "Vst3TestSupport.h"

#include <algorithm>

#include "tools/kickgen/KickSynth.h"

namespace vst3test {

ParamID ProgramParamId(IEditController& controller) {
  for (int32_t i = 0; i < controller.getParameterCount(); ++i) {
    ParameterInfo info{};
    if (controller.getParameterInfo(i, info) == kResultOk &&
        (info.flags & ParameterInfo::kIsProgramChange)) {
      return info.id;
    }
  }
  // Returned when no parameter carries the program-change flag.
  return 0xFFFFFFFF;
}

std::string Utf8(const char16* text) {
  std::string ascii;  // our texts are ASCII
  // Stops at the terminating zero or after 128 units; each UTF-16 unit is cut down to a char.
  for (int i = 0; i < 128 && text[i]; ++i) ascii += static_cast<char>(text[i]);
  return ascii;
}

Planar<double> StereoKick(double seconds) {
  const std::vector<double> kick = kickgen::synthesizeKicks(48000, seconds);
  Planar<double> stereo{kick, kick};
  for (double& x : stereo[1]) x *= -0.7;
  return stereo;
}

template <typename Sample>
Planar<Sample> Render(Instance& instance, const Planar<double>& in, ParamChanges* first,
                      int block) {
  Planar<Sample> out(in.size());
  Planar<Sample> buffer(in.size());
  for (size_t at = 0; at < in[0].size(); at += static_cast<size_t>(block)) {
    // The last block takes what remains: 1000 frames in blocks of 512 give 512, then 488. Every
    // channel is assumed to be as long as channel 0.
    const size_t n = std::min(in[0].size() - at, static_cast<size_t>(block));
    for (size_t c = 0; c < in.size(); ++c) {
      buffer[c].assign(in[c].begin() + static_cast<std::ptrdiff_t>(at),
                       in[c].begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    // Only the first block receives the changes; later blocks get none.
    instance.Process(buffer, buffer, at == 0 ? first : nullptr);
    for (size_t c = 0; c < in.size(); ++c) {
      out[c].insert(out[c].end(), buffer[c].begin(), buffer[c].end());
    }
  }
  return out;
}

template Planar<float> Render<float>(Instance&, const Planar<double>&, ParamChanges*, int);
template Planar<double> Render<double>(Instance&, const Planar<double>&, ParamChanges*, int);

}  // namespace vst3test
