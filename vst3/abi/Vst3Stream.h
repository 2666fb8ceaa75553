// The host's byte streams through which state is saved and restored.
#pragma once

#include "vst3/abi/Vst3Base.h"

namespace vst3 {

class IBStream : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
  enum : int32_t { kSeekSet = 0, kSeekCur = 1, kSeekEnd = 2 };
  // numBytesRead may be null; a read past the end gives fewer bytes (with kResultOk in some
  // hosts, kResultFalse in others).
  virtual tresult read(void* buffer, int32_t numBytes, int32_t* numBytesRead) = 0;
  virtual tresult write(void* buffer, int32_t numBytes, int32_t* numBytesWritten) = 0;
  virtual tresult seek(int64_t pos, int32_t mode, int64_t* result) = 0;
  virtual tresult tell(int64_t* pos) = 0;
};

class ISizeableStream : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x04F9549E, 0xE02F4E6E, 0x87E86A87, 0x47F4E17F);
  virtual tresult getStreamSize(int64_t& size) = 0;
  virtual tresult setStreamSize(int64_t size) = 0;
};

}  // namespace vst3
