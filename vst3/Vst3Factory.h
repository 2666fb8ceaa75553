// The module's factory: describes the plug-in's two classes (the processor, an audio effect of
// the sub-categories in Vst3Ids.h, and its controller) and creates them. One factory per
// module at a time (Vst3Entry.cpp hands it out); hosts may call it from any thread, and it keeps
// no state but the host context it may be given.
#pragma once

#include <mutex>

#include "vst3/IPlugVST3.h"
#include "vst3/Vst3Object.h"
#include "vst3/abi/Vst3Factory.h"

// What the factory tells hosts about the plug-in, taken from a product instance once.
struct Vst3ModuleInfo {
  char name[64] = {};
  char vendor[64] = {};
  char version[64] = {};  // "1.0.2"
};

class Vst3Factory final : public vst3::Vst3Object<vst3::IPluginFactory3> {
 public:
  Vst3Factory(Vst3PlugMaker maker, const Vst3ModuleInfo& info);

  vst3::tresult queryInterface(const char* iid, void** obj) override;

  vst3::tresult getFactoryInfo(vst3::PFactoryInfo* info) override;
  int32_t countClasses() override { return 2; }
  vst3::tresult getClassInfo(int32_t index, vst3::PClassInfo* info) override;
  vst3::tresult createInstance(vst3::FIDString cid, vst3::FIDString iid, void** obj) override;
  vst3::tresult getClassInfo2(int32_t index, vst3::PClassInfo2* info) override;
  vst3::tresult getClassInfoUnicode(int32_t index, vst3::PClassInfoW* info) override;
  vst3::tresult setHostContext(vst3::FUnknown* context) override;

 private:
  ~Vst3Factory() override;

  const Vst3PlugMaker mMaker;
  const Vst3ModuleInfo mInfo;
  std::mutex mContextMutex;
  vst3::FUnknown* mHostContext = nullptr;
};
