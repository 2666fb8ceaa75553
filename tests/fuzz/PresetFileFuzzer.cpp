// The host tool's .fxp and .fxb readers: the first byte picks the kind, the rest is the file.
// A file that is read, written again and read back gives the same contents, bit for bit.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tools/host/HostError.h"
#include "tools/host/PresetFile.h"

namespace {
template <typename File, typename Decode, typename Encode>
void RoundTrip(std::span<const uint8_t> bytes, Decode decode, Encode encode) {
  File file;
  try {
    file = decode(bytes);
  } catch (const host::HostError&) {
    return;  // refused
  }
  // Compared as bytes: a value that is not a number must come back as the same bits.
  const auto written = encode(file);
  if (encode(decode(written)) != written) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  if (data[0] & 1) {
    RoundTrip<host::FxBankFile>(bytes, host::decodeBankFile, host::encodeBankFile);
  } else {
    RoundTrip<host::FxProgramFile>(bytes, host::decodeProgramFile, host::encodeProgramFile);
  }
  return 0;
}
