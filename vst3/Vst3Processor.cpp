/*
 * Implements the host's processor component. initialize builds the instance through
 * InitializeInstance. Bus and setup calls reconfigure it under its mutex and processing lock.
 * process applies parameter changes and then runs the audio through ProcessFromHost. State goes
 * through the program chunk. The arrangements and bus activity are atomics written on the
 * user-interface thread and read on the audio thread. The connection point keeps a reference to
 * its peer and sends it the meter block's number.
 */
#include "Vst3Processor.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>

#include "vst3/Vst3Ids.h"
#include "vst3/Vst3Instance.h"
#include "vst3/Vst3Messages.h"
#include "vst3/Vst3Params.h"
#include "vst3/Vst3Text.h"

using namespace vst3;

namespace {

// Only index 0 exists in each direction, matching getBusCount, so dir can safely index the
// two-element arrays.
bool IsMainAudioBus(int32_t type, int32_t dir, int32_t index) {
  return type == kAudio && (dir == kInput || dir == kOutput) && index == 0;
}

// Each set bit is one speaker: stereo gives 2 and mono gives 1.
int ChannelsOf(SpeakerArrangement arrangement) { return std::popcount(arrangement); }

// The last point of a queue, or false when it has none.
bool LastPoint(IParamValueQueue* queue, double* value) {
  const int32_t n = queue->getPointCount();
  int32_t offset = 0;
  // The point's sample offset is discarded: every change applies at block start, so only the last
  // value matters.
  return n > 0 && queue->getPoint(n - 1, offset, *value) == kResultOk;
}

}  // namespace

Vst3Processor::~Vst3Processor() {
  ReleaseHeld(mPeer);
  ReleaseHeld(mHostContext);
}

tresult Vst3Processor::queryInterface(const char* iid, void** obj) {
  // FUnknown and IPluginBase are bases of several interfaces; going through IComponent gives them
  // one address.
  return AnswerQuery(iid, obj,
                     {Offer<FUnknown, IComponent>(this), Offer<IPluginBase, IComponent>(this),
                      Offer<IComponent>(this), Offer<IAudioProcessor>(this),
                      Offer<IProcessContextRequirements>(this), Offer<IConnectionPoint>(this)});
}

// --- Life
// -----------------------------------------------------------------------------------------

tresult Vst3Processor::initialize(FUnknown* context) {
  // Runs on the new instance: the host's name when it offers one, then parameter reset, then Reset
  // under the processing lock.
  auto prepare = [context](IPlugVST3& plug) {
    if (IHostApplication* host = QueryHost<IHostApplication>(context)) {
      String128 name = {};
      if (host->getName(name) == kResultOk) plug.SetHost(ToUtf8(name, 128).c_str(), 0);
      host->release();
    }
    plug.OnParamReset();
    auto lock = plug.LockProcessing();  // applies every parameter now
    plug.Reset();
  };
  return InitializeInstance(mMaker, false, context, prepare, mPlug, mHostContext);
}

tresult Vst3Processor::terminate() {
  // ReleaseHeld nulls each pointer, so the destructor's second release does nothing after
  // terminate.
  ReleaseHeld(mPeer);
  ReleaseHeld(mHostContext);
  return kResultOk;
}

// --- Buses
// ----------------------------------------------------------------------------------------

tresult Vst3Processor::getControllerClassId(char* classId) {
  if (!classId) return kInvalidArgument;
  std::memcpy(classId, vst3ids::kControllerClassId.bytes, 16);
  return kResultOk;
}

int32_t Vst3Processor::getBusCount(int32_t type, int32_t dir) {
  return type == kAudio && (dir == kInput || dir == kOutput) ? 1 : 0;
}

tresult Vst3Processor::getBusInfo(int32_t type, int32_t dir, int32_t index, BusInfo& bus) {
  if (!IsMainAudioBus(type, dir, index)) return kInvalidArgument;
  bus = {};
  bus.mediaType = kAudio;
  bus.direction = dir;
  // Reports the channel count of the arrangement last accepted, stereo until setBusArrangements
  // changes it.
  bus.channelCount = ChannelsOf(mArrangement[dir].load());
  CopyUtf16(bus.name, dir == kInput ? "Input" : "Output", 128);
  bus.busType = kMain;
  bus.flags = BusInfo::kDefaultActive;
  return kResultOk;
}

tresult Vst3Processor::activateBus(int32_t type, int32_t dir, int32_t index, TBool state) {
  if (!IsMainAudioBus(type, dir, index)) return kInvalidArgument;
  // The audio thread reads this each block; an inactive bus counts as having no channels.
  mBusActive[dir].store(state != 0);
  return kResultOk;
}

tresult Vst3Processor::setBusArrangements(SpeakerArrangement* inputs, int32_t numIns,
                                          SpeakerArrangement* outputs, int32_t numOuts) {
  // Only one bus each way, with the same arrangement in and out, either stereo or mono, is
  // accepted.
  if (!mPlug || numIns != 1 || numOuts != 1 || !inputs || !outputs) return kResultFalse;
  const SpeakerArrangement in = inputs[0], out = outputs[0];
  if (in != out || (in != kSpeakerStereo && in != kSpeakerMono)) return kResultFalse;
  // The instance mutex is taken before the processing lock, the same order as in setupProcessing
  // and setActive.
  std::lock_guard mutex(mPlug->GetMutex());
  auto lock = mPlug->LockProcessing();
  const int n = ChannelsOf(in);
  // The first n channels are connected and the rest disconnected: mono on a two-channel instance
  // connects channel 0 and cuts channel 1.
  mPlug->SetInputChannelConnections(0, n, true);
  mPlug->SetInputChannelConnections(n, mPlug->NInChannels() - n, false);
  mPlug->SetOutputChannelConnections(0, n, true);
  mPlug->SetOutputChannelConnections(n, mPlug->NOutChannels() - n, false);
  mArrangement[kInput].store(in);
  mArrangement[kOutput].store(out);
  return kResultTrue;
}

tresult Vst3Processor::getBusArrangement(int32_t dir, int32_t index, SpeakerArrangement& arr) {
  if (!IsMainAudioBus(kAudio, dir, index)) return kInvalidArgument;
  arr = mArrangement[dir].load();
  return kResultOk;
}

// --- Setup and activation -----------------------------------------------------------------------

tresult Vst3Processor::canProcessSampleSize(int32_t symbolicSampleSize) {
  return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue
                                                                            : kResultFalse;
}

uint32_t Vst3Processor::getLatencySamples() {
  // A negative latency is reported as 0.
  return mPlug ? static_cast<uint32_t>(std::max(0, mPlug->GetLatency())) : 0;
}

uint32_t Vst3Processor::getTailSamples() {
  // Without an instance the host is told there is no tail.
  return mPlug ? static_cast<uint32_t>(std::max(0, mPlug->GetTailSize())) : kNoTail;
}

tresult Vst3Processor::setupProcessing(ProcessSetup& setup) {
  if (!mPlug) return kNotInitialized;
  if (setup.symbolicSampleSize != kSample32 && setup.symbolicSampleSize != kSample64) {
    return kInvalidArgument;
  }
  std::lock_guard mutex(mPlug->GetMutex());
  auto lock = mPlug->LockProcessing();
  // A rate of zero, below zero or not a number would leave no sound filter.
  if (std::isfinite(setup.sampleRate) && setup.sampleRate > 0.0) {
    mPlug->SetSampleRate(setup.sampleRate);
  }
  if (setup.maxSamplesPerBlock >= 1) {
    // The host's maximum is capped at kMaxBlockSize; a maximum below 1 keeps the previous block
    // size.
    mPlug->SetBlockSize(std::min(setup.maxSamplesPerBlock, IPlugVST3::kMaxBlockSize));
  }
  // Reset after the rate and size change, so state built for the old ones is cleared.
  mPlug->Reset();
  return kResultOk;
}

tresult Vst3Processor::setActive(TBool state) {
  if (!mPlug) return kNotInitialized;
  std::lock_guard mutex(mPlug->GetMutex());
  auto lock = mPlug->LockProcessing();
  // Activation and deactivation both end in a Reset.
  mPlug->OnActivate(state != 0);
  mPlug->Reset();
  return kResultOk;
}

tresult Vst3Processor::setProcessing(TBool state) {
  if (!mPlug) return kNotInitialized;
  // Possibly the audio thread: the reset waits for the next block.
  if (state) mPlug->RequestReset();
  return kResultOk;
}

// --- Processing
// -----------------------------------------------------------------------------------

bool Vst3Processor::ApplyParameterChanges(IParameterChanges* changes) {
  if (!changes) return false;
  const int32_t count = changes->getParameterCount();
  double value = 0.0;
  // Programs go in a first pass so that parameter changes in the same block override the program's
  // values.
  bool programApplied = false;
  for (int32_t i = 0; i < count; ++i) {
    IParamValueQueue* queue = changes->getParameterData(i);
    if (queue && queue->getParameterId() == vst3params::kProgramParamId &&
        LastPoint(queue, &value) && !std::isnan(value)) {
      // ApplyProgram comes before || so it runs for every program queue, even after one has
      // already loaded.
      programApplied =
          mPlug->ApplyProgram(static_cast<int>(vst3params::ProgramToPlain(*mPlug, value))) ||
          programApplied;
    }
  }
  // The program queue is skipped in this pass because IndexOf gives it -1.
  for (int32_t i = 0; i < count; ++i) {
    IParamValueQueue* queue = changes->getParameterData(i);
    if (!queue) continue;
    const int idx = vst3params::IndexOf(*mPlug, queue->getParameterId());
    // ApplyNormalized itself ignores a value that is not a number.
    if (idx >= 0 && LastPoint(queue, &value)) vst3params::ApplyNormalized(*mPlug, idx, value);
  }
  return programApplied;
}

void Vst3Processor::ReportValues(IParameterChanges* changes) {
  if (!changes) return;
  // Each parameter gets one point at offset 0 holding its current value, normalised.
  for (int i = 0; i < mPlug->NParams(); ++i) {
    const ParamID id = static_cast<ParamID>(i);
    int32_t index = 0;
    IParamValueQueue* queue = changes->addParameterData(id, index);
    const IParam& param = *mPlug->GetParam(i);
    // A queue the host cannot add is skipped.
    if (queue) queue->addPoint(0, vst3params::ToNormalized(param, param.Value()), index);
  }
}

template <typename Sample>
void Vst3Processor::ProcessAudio(ProcessData& data) {
  // A bus without buffers, or one the host switched off, counts as having no channels.
  auto channelsOf = [](AudioBusBuffers* bus, bool active) {
    Sample** buffers = nullptr;
    if (bus && active) {
      if constexpr (std::is_same_v<Sample, float>) {
        buffers = bus->channelBuffers32;
      } else {
        buffers = bus->channelBuffers64;
      }
    }
    // A negative channel count counts as zero.
    return std::pair<Sample**, int>(buffers, buffers ? std::max(0, bus->numChannels) : 0);
  };
  AudioBusBuffers* inBus = data.numInputs > 0 ? data.inputs : nullptr;
  AudioBusBuffers* outBus = data.numOutputs > 0 ? data.outputs : nullptr;
  const auto [in, nIn] = channelsOf(inBus, mBusActive[kInput].load(std::memory_order_relaxed));
  const auto [out, nOut] = channelsOf(outBus, mBusActive[kOutput].load(std::memory_order_relaxed));
  // With no output channels nothing is written, not even the silence flags.
  if (nOut == 0) return;
  const int nFrames = data.numSamples;
  mPlug->ProcessFromHost(in, nIn, out, nOut, nFrames);
  // Host channels beyond ours (a mono arrangement, a wider bus) are silence.
  const int ours = ChannelsOf(mArrangement[kOutput].load(std::memory_order_relaxed));
  for (int c = ours; c < nOut; ++c) {
    if (out[c]) std::fill_n(out[c], nFrames, Sample{0});
  }
  // outBus is not null here, since nOut > 0 needs its buffers.
  outBus->silenceFlags = 0;
}

tresult Vst3Processor::process(ProcessData& data) {
  if (!mPlug) return kNotInitialized;
  // Parameters first: a host may flush them with no frames and no buffers.
  if (ApplyParameterChanges(data.inputParameterChanges)) {
    // Values are reported only when a program loaded, not for plain parameter changes.
    ReportValues(data.outputParameterChanges);
  }
  // A flush with no frames ends here, after its parameters are applied.
  if (data.numSamples <= 0) return kResultOk;
  mPlug->SetProcessContext(data.processContext);
  // Any sample size other than 64-bit is processed as 32-bit.
  if (data.symbolicSampleSize == kSample64) {
    ProcessAudio<double>(data);
  } else {
    ProcessAudio<float>(data);
  }
  return kResultOk;
}

// --- State
// ----------------------------------------------------------------------------------------

tresult Vst3Processor::getState(IBStream* state) { return SaveProgramChunk(mPlug.get(), state); }

tresult Vst3Processor::setState(IBStream* state) { return LoadProgramChunk(mPlug.get(), state); }

// --- Connection
// -----------------------------------------------------------------------------------

tresult Vst3Processor::connect(IConnectionPoint* other) {
  if (!other) return kInvalidArgument;
  // The new peer gets its reference before the old one is released, so reconnecting the same peer
  // cannot drop its last reference.
  other->addRef();
  ReleaseHeld(mPeer);
  mPeer = other;
  // The number goes out as soon as the peer is known; a controller connected earlier can also ask
  // for it through notify.
  SendMeterBlock();
  return kResultOk;
}

tresult Vst3Processor::disconnect(IConnectionPoint*) {
  ReleaseHeld(mPeer);
  return kResultOk;
}

tresult Vst3Processor::notify(IMessage* message) {
  if (!message) return kInvalidArgument;
  // Messages with any other id are ignored.
  if (MessageIs(message, vst3ids::kMeterBlockRequest)) SendMeterBlock();
  return kResultOk;
}

void Vst3Processor::SendMeterBlock() {
  // Without an instance there is no block number to send; SendMessage's result is not used.
  if (!mPlug) return;
  SendMessage(mHostContext, mPeer, vst3ids::kMeterBlockMessage, vst3ids::kMeterBlockKey,
              mPlug->OwnMeterBlockId());
}
