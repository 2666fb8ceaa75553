// The editor's view inside a host window, and the host's run loop that lends the plug-in its
// user-interface thread on Linux.
#pragma once

#include "vst3/abi/Vst3Base.h"

namespace vst3 {

// The only platform type Vst3View accepts; the comparison is on string contents.
constexpr const char* kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";

// right and bottom are edges, not extents: width is right - left and height is bottom - top.
// Vst3View reports its rect at origin 0.
struct ViewRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

class IPlugFrame;

// The order of the pure virtuals is the vtable order a host calls through, so methods must not be
// moved or inserted.
class IPlugView : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);
  virtual tresult isPlatformTypeSupported(FIDString type) = 0;
  // parent: the host window's X11 id, for type "X11EmbedWindowID".
  virtual tresult attached(void* parent, FIDString type) = 0;
  virtual tresult removed() = 0;
  virtual tresult onWheel(float distance) = 0;
  virtual tresult onKeyDown(char16 key, int16_t keyCode, int16_t modifiers) = 0;
  virtual tresult onKeyUp(char16 key, int16_t keyCode, int16_t modifiers) = 0;
  virtual tresult getSize(ViewRect* size) = 0;
  virtual tresult onSize(ViewRect* newSize) = 0;
  virtual tresult onFocus(TBool state) = 0;
  virtual tresult setFrame(IPlugFrame* frame) = 0;
  virtual tresult canResize() = 0;
  virtual tresult checkSizeConstraint(ViewRect* rect) = 0;
};

class IPlugFrame : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);
  // The host may answer by calling the view's onSize before this call returns.
  virtual tresult resizeView(IPlugView* view, ViewRect* newSize) = 0;
};

class IPlugViewContentScaleSupport : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);
  virtual tresult setContentScaleFactor(float factor) = 0;
};

// onFDIsSet is called with a descriptor the handler registered through registerEventHandler.
class IEventHandler : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);
  virtual void onFDIsSet(int fd) = 0;
};

class ITimerHandler : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);
  virtual void onTimer() = 0;
};

// Timers are keyed by handler, so unregisterTimer takes the same pointer that was registered; the
// interval is in milliseconds.
class IRunLoop : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);
  virtual tresult registerEventHandler(IEventHandler* handler, int fd) = 0;
  virtual tresult unregisterEventHandler(IEventHandler* handler) = 0;
  virtual tresult registerTimer(ITimerHandler* handler, uint64_t milliseconds) = 0;
  virtual tresult unregisterTimer(ITimerHandler* handler) = 0;
};

// Four int32_t fields with no padding.
static_assert(sizeof(ViewRect) == 16);

}  // namespace vst3
