/*
 * Loads a VST 3 module from its bundle and drives one plug-in instance through a fixed host call
 * order. Module opens the shared library, calls ModuleEntry and keeps an IPluginFactory3 whose
 * lifetime brackets that of every Instance built from it. Instance creates the component and its
 * separate controller from that factory, connects them, copies the component state into the
 * controller, then sets up, activates and starts processing; its destructor undoes these steps in
 * reverse. Process and Flush each fill a ProcessData and make one process call, and GetState reads
 * the component state back through a memory stream.
 */
#include "Vst3Host.h"

#include <dlfcn.h>

#include <stdexcept>

namespace vst3host {

namespace {

// Looks up a symbol in the opened library and throws with its name when it is absent, so a module
// lacking any required entry point fails in the constructor.
template <typename T>
T Symbol(void* handle, const char* name) {
  void* symbol = dlsym(handle, name);
  if (!symbol) throw std::runtime_error(std::string("no ") + name);
  return reinterpret_cast<T>(symbol);
}

// Returns a reference-counted interface pointer that the caller must release, or nullptr when the
// object is null or refuses the interface.
template <typename I>
I* Query(FUnknown* object) {
  void* obj = nullptr;
  if (!object || object->queryInterface(I::kIid.bytes, &obj) != kResultOk) return nullptr;
  return static_cast<I*>(obj);
}

}  // namespace

Module::Module(const std::string& bundle) {
  // The library name comes from the bundle name minus its five-character ".vst3" suffix; for
  // "/p/Foo.vst3" the path is "/p/Foo.vst3/Contents/x86_64-linux/Foo.so".
  const std::string name = bundle.substr(bundle.find_last_of('/') + 1);
  const std::string path =
      bundle + "/Contents/x86_64-linux/" + name.substr(0, name.size() - 5) + ".so";
  mHandle = dlopen(path.c_str(), RTLD_LOCAL | RTLD_LAZY);
  if (!mHandle) throw std::runtime_error(dlerror());
  auto entry = Symbol<bool (*)(void*)>(mHandle, "ModuleEntry");
  // Looked up only so that a missing ModuleExit fails here, before the destructor has to call it.
  Symbol<bool (*)()>(mHandle, "ModuleExit");
  auto factory = Symbol<IPluginFactory* (*)()>(mHandle, "GetPluginFactory");
  // ModuleEntry must succeed before the factory is fetched.
  if (!entry(mHandle)) throw std::runtime_error("ModuleEntry failed");
  IPluginFactory* plain = factory();
  mFactory = Query<IPluginFactory3>(plain);
  // The successful query added its own reference, so the plain factory pointer is dropped here.
  if (plain) plain->release();
  if (!mFactory) throw std::runtime_error("no IPluginFactory3");
}

Module::~Module() {
  mFactory->release();
  Symbol<bool (*)()>(mHandle, "ModuleExit")();
  dlclose(mHandle);
}

Instance::Instance(Module& module, Setup setup) : mSampleSize(setup.sampleSize) {
  IPluginFactory3& factory = module.Factory();
  PClassInfo info{};
  // Class 0 of the factory is taken as the processor class.
  factory.getClassInfo(0, &info);
  void* obj = nullptr;
  if (factory.createInstance(info.cid, IComponent::kIid.bytes, &obj) != kResultOk || !obj) {
    throw std::runtime_error("no component");
  }
  mComponent = static_cast<IComponent*>(obj);
  if (mComponent->initialize(&mContext) != kResultOk) throw std::runtime_error("initialize");
  mProcessor = Query<IAudioProcessor>(mComponent);
  if (!mProcessor || mProcessor->canProcessSampleSize(setup.sampleSize) != kResultTrue) {
    throw std::runtime_error("no audio processor for this sample size");
  }
  // A component that is also its own controller is rejected, since the rest of the code needs a
  // separate controller.
  if (IEditController* single = Query<IEditController>(mComponent)) {
    single->release();
    throw std::runtime_error("a single-component plug-in");
  }
  // A class id is 16 bytes, zeroed before the component fills it in.
  char controllerId[16] = {};
  if (mComponent->getControllerClassId(controllerId) != kResultOk ||
      factory.createInstance(controllerId, IEditController::kIid.bytes, &obj) != kResultOk) {
    throw std::runtime_error("no controller");
  }
  mController = static_cast<IEditController*>(obj);
  mController->initialize(&mContext);
  mController->setComponentHandler(&mHandler);

  // Connected through proxies, as Ardour connects them.
  mComponentPoint = Query<IConnectionPoint>(mComponent);
  // Each connection point is connected to a proxy wrapping the opposite point rather than to that
  // point directly; if either side lacks the interface, they stay unconnected.
  mControllerPoint = Query<IConnectionPoint>(mController);
  if (mComponentPoint && mControllerPoint) {
    mToController = std::make_unique<ConnectionProxy>(mControllerPoint);
    mToComponent = std::make_unique<ConnectionProxy>(mComponentPoint);
    mComponentPoint->connect(mToController.get());
    mControllerPoint->connect(mToComponent.get());
  }
  MemoryStream state;
  mComponent->getState(&state);
  // The stream is rewound so that the controller reads the state from its first byte.
  state.seek(0, IBStream::kSeekSet, nullptr);
  mController->setComponentState(&state);

  ProcessSetup processSetup{kRealtime, setup.sampleSize, setup.maxBlock, setup.sampleRate};
  mProcessor->setupProcessing(processSetup);
  // Only bus 0 is activated, for both input and output, before the arrangements are set.
  mComponent->activateBus(kAudio, kInput, 0, 1);
  mComponent->activateBus(kAudio, kOutput, 0, 1);
  // setBusArrangements takes non-const pointers, so local copies are passed.
  SpeakerArrangement in = setup.arrangement, out = setup.arrangement;
  mProcessor->setBusArrangements(&in, 1, &out, 1);
  // Activation comes before setProcessing, matching the reverse order in the destructor.
  mComponent->setActive(1);
  mProcessor->setProcessing(1);
}

// Processing is stopped before deactivation, the points are disconnected while the proxies still
// exist, and the handler is detached before the controller terminates.
Instance::~Instance() {
  mProcessor->setProcessing(0);
  mComponent->setActive(0);
  if (mComponentPoint && mControllerPoint) {
    mComponentPoint->disconnect(mToController.get());
    mControllerPoint->disconnect(mToComponent.get());
    mComponentPoint->release();
    mControllerPoint->release();
  }
  mController->setComponentHandler(nullptr);
  mController->terminate();
  mController->release();
  mProcessor->release();
  mComponent->terminate();
  mComponent->release();
}

template <typename Sample>
tresult Instance::Process(std::vector<std::vector<Sample>>& in,
                          std::vector<std::vector<Sample>>& out, ParamChanges* changes) {
  // The pointer arrays must stay alive until process returns, because the bus buffers point into
  // them.
  std::vector<Sample*> inPointers, outPointers;
  for (auto& channel : in) inPointers.push_back(channel.data());
  for (auto& channel : out) outPointers.push_back(channel.data());
  AudioBusBuffers inBus{}, outBus{};
  inBus.numChannels = static_cast<int32_t>(in.size());
  outBus.numChannels = static_cast<int32_t>(out.size());
  // The sample width picks the 32- or 64-bit buffer field and symbolic size; for example, two
  // float channels of 512 frames give numChannels 2, numSamples 512 and kSample32.
  if constexpr (sizeof(Sample) == 4) {
    inBus.channelBuffers32 = inPointers.data();
    outBus.channelBuffers32 = outPointers.data();
  } else {
    inBus.channelBuffers64 = inPointers.data();
    outBus.channelBuffers64 = outPointers.data();
  }
  // Only tempo is flagged as valid, and the rate and tempo here are fixed whatever the Setup said.
  ProcessContext context{};
  context.state = ProcessContext::kTempoValid;
  context.sampleRate = 48000.0;
  context.tempo = 120.0;
  // Cleared so that after the call it holds only this call's output changes.
  mOutputChanges.Clear();
  ProcessData data{};
  data.processMode = kRealtime;
  data.symbolicSampleSize = sizeof(Sample) == 4 ? kSample32 : kSample64;
  data.numSamples = static_cast<int32_t>(out.empty() ? 0 : out[0].size());
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &inBus;
  data.outputs = &outBus;
  data.inputParameterChanges = changes;
  data.outputParameterChanges = &mOutputChanges;
  data.inputEvents = &mEvents;
  // One event list serves as both input and output events.
  data.outputEvents = &mEvents;
  data.processContext = &context;
  return mProcessor->process(data);
}

// The template is defined in this file, so the float and double versions are emitted here for
// other files to link against.
template tresult Instance::Process<float>(std::vector<std::vector<float>>&,
                                          std::vector<std::vector<float>>&, ParamChanges*);
template tresult Instance::Process<double>(std::vector<std::vector<double>>&,
                                           std::vector<std::vector<double>>&, ParamChanges*);

// No frames and no buses are passed, only the sample size chosen at setup and the input changes;
// every other field stays zero.
tresult Instance::Flush(ParamChanges& changes) {
  ProcessData data{};
  data.symbolicSampleSize = mSampleSize;
  data.inputParameterChanges = &changes;
  return mProcessor->process(data);
}

std::vector<uint8_t> Instance::GetState(int headerBytes) {
  // The stream starts with headerBytes bytes of 0xEE and is positioned at its end, so the plug-in
  // writes after them; with 48 header bytes and 100 written, 148 bytes exist and the last 100 are
  // returned.
  MemoryStream stream(std::vector<uint8_t>(static_cast<size_t>(headerBytes), 0xEE));
  stream.seek(0, IBStream::kSeekEnd, nullptr);
  // A failed getState yields an empty vector.
  if (mComponent->getState(&stream) != kResultOk) return {};
  return {stream.Bytes().begin() + headerBytes, stream.Bytes().end()};
}

}  // namespace vst3host
