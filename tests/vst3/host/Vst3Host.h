// A VST 3 module loaded as hosts load it, and one plug-in instance driven in a host's call
// order: the processor and its controller created, initialised, connected through proxies,
// synchronised, set up and activated; processing of planar audio with parameter changes; state
// saved and restored through memory streams; and the reverse order at the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/vst3/host/HostObjects.h"
#include "tests/vst3/host/HostUi.h"
#include "vst3/abi/Vst3Factory.h"

namespace vst3host {

// dlopen (RTLD_LOCAL | RTLD_LAZY, as Ardour), ModuleEntry, GetPluginFactory; the reverse when
// destroyed: the factory released, ModuleExit, dlclose.
class Module {
 public:
  // bundle: the NAME.vst3 folder. Throws std::runtime_error when the module is unusable.
  explicit Module(const std::string& bundle);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  IPluginFactory3& Factory() { return *mFactory; }

 private:
  void* mHandle = nullptr;
  IPluginFactory3* mFactory = nullptr;
};

struct Setup {
  double sampleRate = 48000.0;
  int32_t maxBlock = 512;
  int32_t sampleSize = kSample32;
  SpeakerArrangement arrangement = kSpeakerStereo;
};

class Instance {
 public:
  Instance(Module& module, Setup setup = {});
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  IComponent& Component() { return *mComponent; }
  IAudioProcessor& Processor() { return *mProcessor; }
  IEditController& Controller() { return *mController; }
  ComponentHandler& Handler() { return mHandler; }

  // One process call over planar channels (in place when in and out are the same vectors),
  // with these input changes.
  template <typename Sample>
  tresult Process(std::vector<std::vector<Sample>>& in, std::vector<std::vector<Sample>>& out,
                  ParamChanges* changes = nullptr);
  // A call with no frames and no buses, as hosts flush parameter changes.
  tresult Flush(ParamChanges& changes);

  // The processor's state, written after a host header of headerBytes (as Ardour writes its
  // own header first); only the plug-in's bytes are returned.
  std::vector<uint8_t> GetState(int headerBytes = 48);

 private:
  HostApplication mContext;
  ComponentHandler mHandler;
  EventList mEvents;
  ParamChanges mOutputChanges;
  IComponent* mComponent = nullptr;
  IAudioProcessor* mProcessor = nullptr;
  IEditController* mController = nullptr;
  IConnectionPoint* mComponentPoint = nullptr;
  IConnectionPoint* mControllerPoint = nullptr;
  std::unique_ptr<ConnectionProxy> mToController, mToComponent;
  int32_t mSampleSize;
};

}  // namespace vst3host
