// The module's only exported symbols: ModuleEntry and ModuleExit, which a host calls right
// after loading and just before unloading the module, and GetPluginFactory in between.
//
// The module keeps one reference to its factory from the first GetPluginFactory until the last
// ModuleExit (entries are counted: a host may enter more than once); each caller of
// GetPluginFactory gets a reference of its own. All three may come from any thread.
#include <memory>
#include <mutex>

#include "core/TextUtil.h"
#include "vst3/IPlugVST3.h"
#include "vst3/Vst3Factory.h"

namespace {

struct Module {
  std::mutex mutex;
  int entries = 0;
  Vst3Factory* factory = nullptr;
};

Module& TheModule() {
  static Module module;
  return module;
}

// The plug-in's name, vendor and version, from a product instance made for the purpose.
Vst3ModuleInfo DescribeProduct() {
  Vst3ModuleInfo info;
  std::unique_ptr<IPlugVST3> plug(MakePlug({.mWithEditor = false}));
  if (!plug) return info;
  CopyText(info.name, plug->GetEffectName(), sizeof info.name);
  CopyText(info.vendor, plug->GetMfrName(), sizeof info.vendor);
  char version[32] = {};
  plug->GetEffectVersionStr(version);  // "v1.0.2"
  CopyText(info.version, version[0] == 'v' ? version + 1 : version, sizeof info.version);
  return info;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool ModuleEntry(void*) {
  Module& module = TheModule();
  std::lock_guard lock(module.mutex);
  ++module.entries;
  return true;
}

extern "C" __attribute__((visibility("default"))) bool ModuleExit() {
  Module& module = TheModule();
  std::lock_guard lock(module.mutex);
  if (module.entries > 0 && --module.entries == 0 && module.factory) {
    module.factory->release();
    module.factory = nullptr;
  }
  return true;
}

extern "C" __attribute__((visibility("default"))) vst3::IPluginFactory* GetPluginFactory() {
  Module& module = TheModule();
  std::lock_guard lock(module.mutex);
  try {
    if (!module.factory) module.factory = new Vst3Factory(&MakePlug, DescribeProduct());
    module.factory->addRef();
    return module.factory;
  } catch (...) {
    return nullptr;  // the host reports the plug-in as broken instead of going down with it
  }
}
