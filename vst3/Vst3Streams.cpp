/*
 * Loops over the host's partial reads and writes until the requested count is reached, accepting
 * only counts within what remains. A zero count ends a read early but makes a write fail.
 */
#include "Vst3Streams.h"

namespace vst3 {

bool ReadStream(IBStream* stream, int maxBytes, std::vector<uint8_t>* out) {
  out->clear();
  if (!stream || maxBytes < 0) return false;
  out->resize(static_cast<size_t>(maxBytes));
  int got = 0;
  while (got < maxBytes) {
    int32_t n = 0;
    const tresult result = stream->read(out->data() + got, maxBytes - got, &n);
    if ((result != kResultOk && result != kResultFalse) || n < 0 || n > maxBytes - got) {
      out->clear();
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  // Shrinks to the bytes actually read, so a short stream yields fewer bytes rather than zero
  // padding.
  out->resize(static_cast<size_t>(got));
  return true;
}

bool WriteStream(IBStream* stream, const uint8_t* data, int size) {
  if (!stream || size < 0) return false;
  int written = 0;
  while (written < size) {
    int32_t n = 0;
    const tresult result = stream->write(const_cast<uint8_t*>(data) + written, size - written, &n);
    if (result != kResultOk || n <= 0 || n > size - written) return false;
    written += n;
  }
  return true;
}

}  // namespace vst3
