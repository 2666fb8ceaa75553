// The host's state file refuses anything short of one whole file of its own (the round trip
// is run through tundrax-host in HostCommandTest).
#include <gtest/gtest.h>

#include "tools/host/HostError.h"
#include "tools/host/StateFile.h"

namespace {

TEST(StateFile, RefusesEveryTruncationAndForeignData) {
  host::SavedState state;
  state.uniqueID = 0x7A6F6F72;
  state.currentProgram = 5;
  state.bank.assign(300, 0x5A);
  state.program = {'t', 'f', 'f', 'p', 0, 0, 1, 0, 0xFF};
  const std::vector<uint8_t> bytes = host::encodeState(state);
  ASSERT_EQ(host::decodeState(bytes), state);
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_THROW(host::decodeState(std::span(bytes.data(), length)), host::HostError) << length;
  }
  struct Edit {
    std::size_t at;  // past the end: one byte appended
    uint8_t value;
  };
  // Trailing bytes, another magic, a future version, a bank size past the file's end.
  for (Edit e : {Edit{bytes.size(), 0}, Edit{0, 'X'}, Edit{4, 2}, Edit{23, 0xFF}}) {
    std::vector<uint8_t> edited = bytes;
    if (e.at < edited.size()) {
      edited[e.at] = e.value;
    } else {
      edited.push_back(e.value);
    }
    EXPECT_THROW(host::decodeState(edited), host::HostError) << e.at;
  }
}

}  // namespace
