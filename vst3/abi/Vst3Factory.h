// The module's factory and the base every plug-in class derives from: IPluginFactory (and its
// versions 2 and 3) with its records, and IPluginBase.
#pragma once

#include <cstddef>

#include "vst3/abi/Vst3Base.h"

namespace vst3 {

// Fixed byte arrays: 64 + 256 + 128 puts flags at 448, for 452 bytes in total.
struct PFactoryInfo {
  enum : int32_t { kClassesDiscardable = 0x01, kComponentNonDiscardable = 0x08, kUnicode = 0x10 };
  char vendor[64];
  char url[256];
  char email[128];
  int32_t flags;
};

// The largest int32_t, used as a class's cardinality.
constexpr int32_t kManyInstances = 0x7FFFFFFF;
constexpr const char* kAudioModuleClass = "Audio Module Class";
constexpr const char* kComponentControllerClass = "Component Controller Class";

// cid 16 bytes plus cardinality 4 put category at 20, and its 32 bytes put name at 52. Name runs
// 64 bytes, for 116 in total.
struct PClassInfo {
  char cid[16];
  int32_t cardinality;
  char category[32];
  char name[64];
};

// Begins with PClassInfo's layout, so classFlags falls at 116. Then come subCategories 120 to 248,
// vendor 248, version 312 and sdkVersion 376 to 440.
struct PClassInfo2 {
  enum : uint32_t { kDistributable = 0x1, kSimpleModeSupported = 0x2 };
  char cid[16];
  int32_t cardinality;
  char category[32];
  char name[64];
  uint32_t classFlags;
  char subCategories[128];
  char vendor[64];
  char version[64];
  char sdkVersion[64];
};

// Same as PClassInfo2, but the char16 fields take twice the bytes: name runs 52 to 180, and vendor
// 312, version 440 and sdkVersion 568 end at 696.
struct PClassInfoW {
  char cid[16];
  int32_t cardinality;
  char category[32];
  char16 name[64];
  uint32_t classFlags;
  char subCategories[128];
  char16 vendor[64];
  char16 version[64];
  char16 sdkVersion[64];
};

class IPluginFactory : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
  virtual tresult getFactoryInfo(PFactoryInfo* info) = 0;
  virtual int32_t countClasses() = 0;
  virtual tresult getClassInfo(int32_t index, PClassInfo* info) = 0;
  // cid and iid are 16 raw bytes each, not terminated.
  virtual tresult createInstance(FIDString cid, FIDString iid, void** obj) = 0;
};

// Each factory version inherits the previous one, so its new methods are appended after the older
// vtable slots; a host querying for version 2 or 3 can still call the first four.
class IPluginFactory2 : public IPluginFactory {
 public:
  static constexpr Uid kIid = MakeUid(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
  virtual tresult getClassInfo2(int32_t index, PClassInfo2* info) = 0;
};

class IPluginFactory3 : public IPluginFactory2 {
 public:
  static constexpr Uid kIid = MakeUid(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);
  virtual tresult getClassInfoUnicode(int32_t index, PClassInfoW* info) = 0;
  // The module-level host context. Vst3View looks for a run loop on it after the frame and the
  // controller's context.
  virtual tresult setHostContext(FUnknown* context) = 0;
};

// The base of IEditController and IComponent, which put initialize and terminate right after the
// FUnknown slots.
class IPluginBase : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
  virtual tresult initialize(FUnknown* context) = 0;
  virtual tresult terminate() = 0;
};

static_assert(sizeof(PFactoryInfo) == 452 && offsetof(PFactoryInfo, flags) == 448);
static_assert(sizeof(PClassInfo) == 116 && offsetof(PClassInfo, name) == 52);
static_assert(sizeof(PClassInfo2) == 440 && offsetof(PClassInfo2, classFlags) == 116 &&
              offsetof(PClassInfo2, subCategories) == 120 && offsetof(PClassInfo2, vendor) == 248 &&
              offsetof(PClassInfo2, version) == 312 && offsetof(PClassInfo2, sdkVersion) == 376);
static_assert(sizeof(PClassInfoW) == 696 && offsetof(PClassInfoW, name) == 52 &&
              offsetof(PClassInfoW, classFlags) == 180 &&
              offsetof(PClassInfoW, subCategories) == 184 && offsetof(PClassInfoW, vendor) == 312 &&
              offsetof(PClassInfoW, version) == 440 && offsetof(PClassInfoW, sdkVersion) == 568);

}  // namespace vst3
