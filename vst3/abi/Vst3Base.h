// The VST 3 binary interface as a plug-in and a host see it on x86-64 Linux (LP64, Itanium C++
// ABI, natural alignment): the basic types, result codes, interface identifiers and FUnknown.
// Written from the published interface tables; record sizes and offsets are pinned by
// static_asserts beside each record.
//
// An interface is a class with pure virtual methods only, no data and no destructor (a virtual
// destructor would take two vtable slots and shift every later method). Its identifier is the
// static member kIid. Used by the plug-in binding (vst3/) and by our own test host.
#pragma once

#include <cstdint>
#include <cstring>

namespace vst3 {

using tresult = int32_t;
using TBool = uint8_t;
using char16 = char16_t;
using FIDString = const char*;
using ParamID = uint32_t;
using ParamValue = double;
using SpeakerArrangement = uint64_t;
using UnitID = int32_t;
using ProgramListID = int32_t;
using TSamples = int64_t;

// Result codes: the small integers of the non-COM platforms. "True" is 0, "false" is 1.
enum : tresult {
  kNoInterface = -1,
  kResultOk = 0,
  kResultTrue = 0,
  kResultFalse = 1,
  kInvalidArgument = 2,
  kNotImplemented = 3,
  kInternalError = 4,
  kNotInitialized = 5,
  kOutOfMemory = 6,
};

// A 16-byte class or interface identifier. On Linux each of the four 32-bit words is stored
// most significant byte first, the words in order.
struct Uid {
  char bytes[16];

  bool Matches(const char* other) const { return other && std::memcmp(bytes, other, 16) == 0; }
  bool operator==(const Uid& other) const { return std::memcmp(bytes, other.bytes, 16) == 0; }
};

constexpr Uid MakeUid(uint32_t l1, uint32_t l2, uint32_t l3, uint32_t l4) {
  Uid uid{};
  const uint32_t words[4] = {l1, l2, l3, l4};
  for (int w = 0; w < 4; ++w) {
    for (int b = 0; b < 4; ++b) {
      uid.bytes[4 * w + b] = static_cast<char>((words[w] >> (24 - 8 * b)) & 0xFF);
    }
  }
  return uid;
}

class FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
  // Stores the interface in *obj with a new reference and answers kResultOk, or stores null
  // and answers kNoInterface.
  virtual tresult queryInterface(const char* iid, void** obj) = 0;
  virtual uint32_t addRef() = 0;
  virtual uint32_t release() = 0;
};

// Text of at most 127 UTF-16 units and a terminator.
using String128 = char16[128];

}  // namespace vst3
