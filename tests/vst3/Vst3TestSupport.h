// What the VST 3 tests share: the built bundle loaded through the test host, the kick they
// render, rendering in blocks as a host does, and texts of the interface.
#pragma once

#include <string>
#include <vector>

#include "tests/vst3/host/Vst3Host.h"

namespace vst3test {

using namespace vst3host;

inline std::string Bundle() { return TUNDRAX_VST3_BUNDLE; }

// The controller's program-change parameter (the one flagged kIsProgramChange), or kNoParamId.
ParamID ProgramParamId(IEditController& controller);
// An ASCII text of the interface.
std::string Utf8(const char16* text);

// Planar audio.
template <typename Sample>
using Planar = std::vector<std::vector<Sample>>;

// The generated kick at 48 kHz: the left channel as synthesised, the right at -0.7 times it.
Planar<double> StereoKick(double seconds);

// Streams `in` through the instance in place, in blocks of `block` frames, with `first`
// changes given to the first block.
template <typename Sample>
Planar<Sample> Render(Instance& instance, const Planar<double>& in, ParamChanges* first,
                      int block = 512);

}  // namespace vst3test
