// The processor half of the plug-in, as the host's component object: buses, processing setup,
// activation, the audio callback with its parameter changes, and the state. It holds a product
// instance without an editor (IPlugVST3.h) and offers IComponent, IAudioProcessor,
// IProcessContextRequirements and IConnectionPoint (the controller learns the meter block
// through it).
//
// Threads (the host's model): process on the audio thread, setProcessing on the audio or the
// user-interface thread, everything else on the user-interface thread (state possibly on
// another, overlapping process). process never waits or allocates: the block's parameter
// changes go through the base's lock-free paths before anything else, even for a block of no
// frames or without buffers, and the audio through IPlugVST3::ProcessFromHost. Setup,
// activation and buses hold the instance mutex and, around their change, the processing lock;
// no host call is made holding either.
//
// The host is not trusted: unknown bus indices, arrangements other than stereo or mono in and
// out, null streams, buses, buffers and queues, unknown parameter ids and values that are not
// numbers are refused or ignored; a state stream of any other length or format than our program
// chunk changes nothing.
#pragma once

#include <atomic>
#include <memory>

#include "vst3/IPlugVST3.h"
#include "vst3/Vst3Object.h"
#include "vst3/abi/Vst3Controller.h"
#include "vst3/abi/Vst3Processor.h"

class Vst3Processor final
    : public vst3::Vst3Object<vst3::IComponent, vst3::IAudioProcessor,
                              vst3::IProcessContextRequirements, vst3::IConnectionPoint> {
 public:
  explicit Vst3Processor(Vst3PlugMaker maker) : mMaker(maker) {}

  vst3::tresult queryInterface(const char* iid, void** obj) override;

  // IPluginBase
  vst3::tresult initialize(vst3::FUnknown* context) override;
  vst3::tresult terminate() override;

  // IComponent
  vst3::tresult getControllerClassId(char* classId) override;
  vst3::tresult setIoMode(int32_t) override { return vst3::kNotImplemented; }
  int32_t getBusCount(int32_t type, int32_t dir) override;
  vst3::tresult getBusInfo(int32_t type, int32_t dir, int32_t index, vst3::BusInfo& bus) override;
  vst3::tresult getRoutingInfo(vst3::RoutingInfo&, vst3::RoutingInfo&) override {
    return vst3::kNotImplemented;
  }
  vst3::tresult activateBus(int32_t type, int32_t dir, int32_t index, vst3::TBool state) override;
  vst3::tresult setActive(vst3::TBool state) override;
  vst3::tresult setState(vst3::IBStream* state) override;
  vst3::tresult getState(vst3::IBStream* state) override;

  // IAudioProcessor
  vst3::tresult setBusArrangements(vst3::SpeakerArrangement* inputs, int32_t numIns,
                                   vst3::SpeakerArrangement* outputs, int32_t numOuts) override;
  vst3::tresult getBusArrangement(int32_t dir, int32_t index,
                                  vst3::SpeakerArrangement& arr) override;
  vst3::tresult canProcessSampleSize(int32_t symbolicSampleSize) override;
  uint32_t getLatencySamples() override;
  vst3::tresult setupProcessing(vst3::ProcessSetup& setup) override;
  vst3::tresult setProcessing(vst3::TBool state) override;
  vst3::tresult process(vst3::ProcessData& data) override;
  uint32_t getTailSamples() override;

  // IProcessContextRequirements: nothing of the context is needed.
  uint32_t getProcessContextRequirements() override { return 0; }

  // IConnectionPoint
  vst3::tresult connect(vst3::IConnectionPoint* other) override;
  vst3::tresult disconnect(vst3::IConnectionPoint* other) override;
  vst3::tresult notify(vst3::IMessage* message) override;

 private:
  ~Vst3Processor() override;

  // Sets the block's parameter changes: the program first, then the others, each at its last
  // point (the changes apply at block start). True when a program was loaded.
  bool ApplyParameterChanges(vst3::IParameterChanges* changes);
  // Tells the host every parameter's value, as output changes at the block's start (after a
  // program changed them all: hosts keep and save the values they were last told).
  void ReportValues(vst3::IParameterChanges* changes);
  template <typename Sample>
  void ProcessAudio(vst3::ProcessData& data);
  void SendMeterBlock();

  const Vst3PlugMaker mMaker;
  std::unique_ptr<IPlugVST3> mPlug;
  vst3::FUnknown* mHostContext = nullptr;
  vst3::IConnectionPoint* mPeer = nullptr;
  // The buses' arrangements (stereo or mono) and whether the host has them active; read by
  // the audio thread.
  std::atomic<vst3::SpeakerArrangement> mArrangement[2] = {vst3::kSpeakerStereo,
                                                           vst3::kSpeakerStereo};
  std::atomic<bool> mBusActive[2] = {true, true};
};
