/*
 * Implements the VST 2.4 binding. The constructor fills the effect record with this instance's
 * callbacks, counts and flags, and stores the instance in the record's object field; every static
 * callback recovers the instance from that field before doing anything. Audio calls pass through
 * ProcessFromHost, which checks the processing state and the host's arrays and splits long calls
 * into block-sized pieces. Everything sent to the host (gesture notifications, time queries, host
 * identity, MIDI) goes through HostCall, which answers 0 when the host gave no callback.
 */
#include "IPlugVST.h"

#include <algorithm>
#include <cstdint>

#include "core/IPlugEditor.h"

using namespace vst2;

namespace {

// A null record gives a null instance, and every static callback checks for that before use.
IPlugVST* InstanceOf(AEffect* effect) {
  return effect ? static_cast<IPlugVST*>(effect->object) : nullptr;
}

void InitSpeakerArrangement(VstSpeakerArrangement* arr, int nChannels) {
  arr->numChannels = nChannels;
  // Takes the arrangement type from the channel count: one channel gives type 0 and two channels
  // give type 1, relying on how the types are numbered; three or more become user-defined.
  arr->type = nChannels < 3 ? nChannels - 1 : kSpeakerArrUserDefined;
}

}  // namespace

IPlugVST::IPlugVST(const IPlugInstanceInfo& instanceInfo, const IPlugConfig& config)
    : IPlugBase(config), mHostCallback(instanceInfo.mHostCallback) {
  mAEffect.magic = kEffectMagic;
  mAEffect.dispatcher = VSTDispatcher;
  mAEffect.process = VSTProcess;
  mAEffect.setParameter = VSTSetParameter;
  mAEffect.getParameter = VSTGetParameter;
  mAEffect.numPrograms = NPresets();
  mAEffect.numParams = NParams();
  mAEffect.numInputs = NInChannels();
  mAEffect.numOutputs = NOutChannels();
  // Both replacing flags are always set, because the record always carries both replacing
  // callbacks; the chunk, mono and synth flags follow the plug-in's configuration.
  mAEffect.flags = effFlagsCanReplacing | effFlagsCanDoubleReplacing;
  if (DoesStateChunks()) mAEffect.flags |= effFlagsProgramChunks;
  if (LegalIO(1, -1)) mAEffect.flags |= effFlagsCanMono;
  if (IsInst()) mAEffect.flags |= effFlagsIsSynth;
  mAEffect.initialDelay = GetLatency();
  mAEffect.ioRatio = 1.0f;
  // object is how InstanceOf maps the record passed to each callback back to this instance.
  mAEffect.object = this;
  mAEffect.uniqueID = GetUniqueID();
  mAEffect.version = GetEffectVersion(true);
  mAEffect.processReplacing = VSTProcessReplacing;
  mAEffect.processDoubleReplacing = VSTProcessDoubleReplacing;

  InitSpeakerArrangement(&mInputSpkrArr, NInChannels());
  InitSpeakerArrangement(&mOutputSpkrArr, NOutChannels());

  SetInputChannelConnections(0, NInChannels(), true);
  SetOutputChannelConnections(0, NOutChannels(), true);
  // Starts with a block size of 1024; ProcessFromHost splits any call longer than the current
  // block size.
  SetBlockSize(1024);

  // The offset pointer arrays get one slot per channel here, so the split path in ProcessFromHost
  // only indexes them and never resizes them on the audio thread.
  mFloatInputsAt.resize(mInChannels.size());
  mDoubleInputsAt.resize(mInChannels.size());
  mFloatOutputsAt.resize(mOutChannels.size());
  mDoubleOutputsAt.resize(mOutChannels.size());
}

intptr_t IPlugVST::HostCall(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  return mHostCallback ? mHostCallback(&mAEffect, opcode, index, value, ptr, opt) : 0;
}

// --- Audio and parameter callbacks --------------------------------------------------------------

template <bool kAccumulate, typename Sample>
void IPlugVST::ProcessFromHost(AEffect* effect, Sample** inputs, Sample** outputs, int nFrames) {
  IPlugVST* plug = InstanceOf(effect);
  if (!plug) return;
  // The MIDI request goes to the host on every process call, before the frame count is checked, so
  // even empty calls make it.
  if (plug->DoesMIDI()) plug->HostCall(audioMasterWantMidi);
  if (nFrames <= 0) return;
  IPlugBase::ProcessingBlock processing(*plug);
  if (!processing.Ready()) {
    // The host changes the processing state (rate, block size, layout) while it processes:
    // this call is silence rather than a wait. Accumulating calls add nothing.
    if constexpr (!kAccumulate) {
      plug->SilenceOutputs(outputs, effect->numOutputs, nFrames);
    }
    return;
  }
  // The host's arrays hold one pointer per connected channel.
  const auto& ins = plug->mInChannels;
  const auto& outs = plug->mOutChannels;
  // Only connected channels count toward the arrays the host must supply. For example, two
  // connected inputs and no connected outputs require only a non-null inputs array. A required
  // array that is missing drops the call without touching any buffer.
  const int nIn = static_cast<int>(
      std::count_if(ins.begin(), ins.end(), [](const InChannel& ch) { return ch.mConnected; }));
  const int nOut = static_cast<int>(
      std::count_if(outs.begin(), outs.end(), [](const OutChannel& ch) { return ch.mConnected; }));
  if ((nIn > 0 && !inputs) || (nOut > 0 && !outputs)) return;

  // run attaches the given arrays at the plug-in's full channel counts and processes n frames,
  // either replacing the output or adding to it.
  auto run = [plug](Sample** in, Sample** out, int n) {
    plug->AttachInputBuffers(0, plug->NInChannels(), in, n);
    plug->AttachOutputBuffers(0, plug->NOutChannels(), out);
    if constexpr (kAccumulate) {
      plug->ProcessBuffersAccumulating(n);
    } else {
      plug->ProcessBuffers<Sample>(n);
    }
  };
  const int block = plug->GetBlockSize();
  if (nFrames <= block) {
    run(inputs, outputs, nFrames);
    return;
  }
  // A host that passes more frames than it announced gets them processed block by block
  // instead of overrunning the scratch buffers.
  std::vector<Sample*>& inputsAt = plug->ChannelsAt<Sample>(true);
  std::vector<Sample*>& outputsAt = plug->ChannelsAt<Sample>(false);
  // With a block size of 512 and 1300 frames, the pieces are 512, 512 and 276 frames, starting at
  // offsets 0, 512 and 1024; a null host channel stays null in every piece.
  for (int done = 0; done < nFrames; done += block) {
    for (int i = 0; i < nIn; ++i) inputsAt[i] = inputs[i] ? inputs[i] + done : nullptr;
    for (int i = 0; i < nOut; ++i) outputsAt[i] = outputs[i] ? outputs[i] + done : nullptr;
    run(inputsAt.data(), outputsAt.data(), std::min(block, nFrames - done));
  }
}

void IPlugVST::VSTProcess(AEffect* effect, float** inputs, float** outputs, int32_t nFrames) {
  ProcessFromHost<true>(effect, inputs, outputs, nFrames);
}

void IPlugVST::VSTProcessReplacing(AEffect* effect, float** inputs, float** outputs,
                                   int32_t nFrames) {
  ProcessFromHost<false>(effect, inputs, outputs, nFrames);
}

void IPlugVST::VSTProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs,
                                         int32_t nFrames) {
  ProcessFromHost<false>(effect, inputs, outputs, nFrames);
}

float IPlugVST::VSTGetParameter(AEffect* effect, int32_t idx) {
  IPlugVST* plug = InstanceOf(effect);
  // An index outside 0..NParams()-1 reads as 0; otherwise the host gets the normalized value
  // narrowed to float.
  if (!plug || !plug->IsParamIdx(idx)) return 0.0f;
  return static_cast<float>(plug->GetParam(idx)->GetNormalized());
}

void IPlugVST::VSTSetParameter(AEffect* effect, int32_t idx, float value) {
  // A value outside 0..1 would reach past the parameter's range; a not-a-number means nothing.
  if (IPlugVST* plug = InstanceOf(effect)) plug->SetParameterFromHost(idx, value);
}

// --- Notifications to the host ------------------------------------------------------------------

void IPlugVST::SendHostNotification(const HostNotification& notification) {
  // Each gesture kind maps to one host opcode carrying the parameter index; only Automate carries
  // the value, and it goes in the opt argument.
  switch (notification.kind) {
    case HostNotification::Kind::BeginEdit:
      HostCall(audioMasterBeginEdit, notification.paramIdx);
      break;
    case HostNotification::Kind::Automate:
      HostCall(audioMasterAutomate, notification.paramIdx, 0, nullptr,
               static_cast<float>(notification.value));
      break;
    case HostNotification::Kind::EndEdit:
      HostCall(audioMasterEndEdit, notification.paramIdx);
      break;
  }
}

// A program change reaches the host only as a display-update request.
void IPlugVST::InformHostOfProgramChange() { HostCall(audioMasterUpdateDisplay); }

bool IPlugVST::IsRenderingOffline() {
  return HostCall(audioMasterGetCurrentProcessLevel) == kVstProcessLevelOffline;
}

const VstTimeInfo* IPlugVST::QueryTime(int32_t requestFlags) {
  // The callback returns the time record's address as an integer, which is cast back to a pointer;
  // an answer of 0 becomes null.
  return reinterpret_cast<const VstTimeInfo*>(HostCall(audioMasterGetTime, 0, requestFlags));
}

int IPlugVST::GetSamplePos() {
  const VstTimeInfo* t = QueryTime(0);
  // Rounds to the nearest sample, so 99.6 becomes 100; a missing record or a negative position
  // gives 0.
  return t && t->samplePos >= 0.0 ? static_cast<int>(t->samplePos + 0.5) : 0;
}

double IPlugVST::GetTempo() {
  const VstTimeInfo* t = QueryTime(kVstTempoValid);
  // The tempo is used only when the host sets the tempo validity bit and the value is not
  // negative; otherwise the result is 0.
  return t && (t->flags & kVstTempoValid) && t->tempo >= 0.0 ? t->tempo : 0.0;
}

void IPlugVST::GetTimeSig(int* num, int* denom) {
  *num = *denom = 0;
  // Both outputs start at 0 and are replaced together, only when the bit is set and neither value
  // is negative.
  const VstTimeInfo* t = QueryTime(kVstTimeSigValid);
  if (t && (t->flags & kVstTimeSigValid) && t->timeSigNumerator >= 0 &&
      t->timeSigDenominator >= 0) {
    *num = t->timeSigNumerator;
    *denom = t->timeSigDenominator;
  }
}

void IPlugVST::GetTime(ITimeInfo* info) {
  constexpr int32_t kRequest =
      kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstCyclePosValid | kVstTimeSigValid;
  const VstTimeInfo* t = QueryTime(kRequest);
  // Nothing in info changes unless the host sets at least one requested bit. After that, the
  // sample position and both transport flags are always written; every other field is written only
  // when its own bit is set and its values are in range, so a field that fails the checks keeps
  // its earlier value.
  if (!t || !(t->flags & kRequest)) return;
  info->mSamplePos = t->samplePos;
  if ((t->flags & kVstPpqPosValid) && t->ppqPos >= 0.0) info->mPPQPos = t->ppqPos;
  if ((t->flags & kVstTempoValid) && t->tempo > 0.0) info->mTempo = t->tempo;
  if ((t->flags & kVstBarsValid) && t->barStartPos >= 0.0) info->mLastBar = t->barStartPos;
  if ((t->flags & kVstCyclePosValid) && t->cycleStartPos >= 0.0 && t->cycleEndPos >= 0.0) {
    info->mCycleStart = t->cycleStartPos;
    info->mCycleEnd = t->cycleEndPos;
  }
  if ((t->flags & kVstTimeSigValid) && t->timeSigNumerator > 0 && t->timeSigDenominator > 0) {
    info->mNumerator = t->timeSigNumerator;
    info->mDenominator = t->timeSigDenominator;
  }
  info->mTransportIsRunning = t->flags & kVstTransportPlaying;
  info->mTransportLoopEnabled = t->flags & kVstTransportCycleActive;
}

int IPlugVST::GetHost() {
  // The host is queried only while mHost is kHostUninit. The product string is read into a zeroed
  // buffer whose last byte is forced to a terminator, and the result is handed to SetHost.
  if (mHost == kHostUninit) {
    char product[256] = "";
    HostCall(audioMasterGetProductString, 0, 0, product);
    product[sizeof product - 1] = '\0';
    int version = 0;
    if (product[0]) {
      const intptr_t d = HostCall(audioMasterGetVendorVersion);
      // The vendor version is read as a decimal and packed one part per byte group, so 10203
      // becomes (1 << 16) | (2 << 8) | 3. A value outside 1..2^31-1, or an empty product string,
      // leaves the version at 0.
      if (d > 0 && d < (intptr_t{1} << 31)) {
        const int decimal = static_cast<int>(d);
        version = ((decimal / 10000) << 16) | (((decimal % 10000) / 100) << 8) | (decimal % 100);
      }
    }
    SetHost(product, version);
  }
  return mHost;
}

void IPlugVST::HostSpecificInit() {
  // The body runs once per instance; later calls return at once.
  if (mHostSpecificInitDone) return;
  mHostSpecificInitDone = true;
  switch (GetHost()) {
    case kHostForte:
    case kHostAudition:
    case kHostOrion:
    case kHostSAWStudio: {
      // For the four host identities listed, the channel layout is cut to stereo while the
      // processing lock is held, so no process call runs during the change.
      auto lock = LockProcessing();
      LimitToStereoIO();
      break;
    }
    default:
      break;
  }
  // The record and both speaker arrangements are refreshed from the current channel counts whether
  // or not the layout changed, and only then is OnHostIdentified called.
  mInputSpkrArr.numChannels = mAEffect.numInputs = NInChannels();
  mOutputSpkrArr.numChannels = mAEffect.numOutputs = NOutChannels();
  OnHostIdentified();
}

// --- Editor and latency -------------------------------------------------------------------------

void IPlugVST::UpdateEditRect() {
  IPlugEditor* graphics = GetGUI();
  if (!graphics) return;
  // The window scale is clamped to 1..4 and each side to INT16_MAX; a 700 x 400 editor at scale 2
  // gives a bottom of 800 and a right of 1400.
  const int scale = std::clamp(graphics->WindowScale(), 1, 4);
  mEditRect = {0, 0, static_cast<int16_t>(std::min(graphics->Height() * scale, INT16_MAX)),
               static_cast<int16_t>(std::min(graphics->Width() * scale, INT16_MAX))};
}

void IPlugVST::AttachGraphics(IPlugEditor* graphics) {
  if (!graphics) return;
  IPlugBase::AttachGraphics(graphics);
  // Setting effFlagsHasEditor here is what lets a host, such as the screenshot command, see that
  // the plug-in has an editor.
  mAEffect.flags |= effFlagsHasEditor;
  UpdateEditRect();
}

void IPlugVST::SetLatency(int samples) {
  // The record's initialDelay is updated along with the base class, so a host reading the record
  // sees the new latency.
  mAEffect.initialDelay = samples;
  IPlugBase::SetLatency(samples);
}

// --- MIDI to the host ---------------------------------------------------------------------------

bool IPlugVST::SendMidiMsg(IMidiMsg* msg) {
  // The event and its list live on this stack frame and are valid only for the host call; the
  // result is true only when the host answers 1.
  VstMidiEvent event{};
  event.type = kVstMidiType;
  event.byteSize = sizeof(VstMidiEvent);
  event.deltaFrames = msg->mOffset;
  event.midiData[0] = msg->mStatus;
  event.midiData[1] = msg->mData1;
  event.midiData[2] = msg->mData2;
  VstEvents events{};
  events.numEvents = 1;
  events.events[0] = reinterpret_cast<VstEvent*>(&event);
  return HostCall(audioMasterProcessEvents, 0, 0, &events) == 1;
}

bool IPlugVST::SendSysEx(ISysEx* sysex) {
  VstMidiSysexEvent event{};
  event.type = kVstSysExType;
  event.byteSize = sizeof(VstMidiSysexEvent);
  event.deltaFrames = sysex->mOffset;
  event.dumpBytes = sysex->mSize;
  // The record field is a mutable char*, so the const sysex bytes are cast; the host gets a
  // pointer to the sysex object's own buffer rather than a copy.
  event.sysexDump = reinterpret_cast<char*>(const_cast<uint8_t*>(sysex->mData));
  VstEvents events{};
  events.numEvents = 1;
  events.events[0] = reinterpret_cast<VstEvent*>(&event);
  return HostCall(audioMasterProcessEvents, 0, 0, &events) == 1;
}
