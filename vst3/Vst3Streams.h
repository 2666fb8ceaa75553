// Our bytes in and out of the host's streams (IBStream), from wherever the stream stands: a
// host may have written its own header first, and the stream may go on after our part.
#pragma once

#include <cstdint>
#include <vector>

#include "vst3/abi/Vst3Stream.h"

namespace vst3 {

// Reads up to maxBytes from the stream's position. Only the byte counts the host reports are
// trusted: a read answered kResultOk or kResultFalse delivers its count (hosts differ on which
// they answer for a read past the end); a count of 0 ends the data. False when the host reports
// an error or an impossible count.
bool ReadStream(IBStream* stream, int maxBytes, std::vector<uint8_t>* out);
// Writes all size bytes at the stream's position; false unless all were taken.
bool WriteStream(IBStream* stream, const uint8_t* data, int size);

}  // namespace vst3
