// The VST 2.4 binding: fills the effect record the host drives, answers the host's audio,
// parameter and dispatcher callbacks, and carries the plug-in's notifications and time queries
// to the host.
//
// Threads and locks (see IPlugBase.h for the design):
// - The process callbacks run on the host's audio thread inside a ProcessingBlock: they never
//   wait, and a call that meets a change of the processing state outputs silence.
// - getParameter and setParameter take no lock: hosts call them from any thread, the audio
//   thread included.
// - The dispatcher holds the instance mutex for every opcode it answers but these, which take
//   none: effClose, and the editor's effEditGetRect, effEditOpen, effEditClose and effEditIdle,
//   which may wait for the editor's thread or the X server, or call the host. Opcodes it does
//   not answer (effIdle among them) return 0 at once.
//   Opcodes that change the processing state (sample rate, block size, mains, speaker
//   arrangement, open) also hold the processing lock, around that change only.
// - The host callback is never invoked with the processing lock held. Gesture notifications
//   (begin-edit, automate, end-edit) made on the editor's own thread are queued by the editor
//   and reach the host from effEditIdle, holding no lock of ours; when a host never idles, the
//   editor's thread sends them itself (see IGraphicsX11.h).
#pragma once

#include <type_traits>
#include <vector>

#include "core/IPlugBase.h"
#include "vst2/EditorSnapshot.h"
#include "vst2/VstAbi.h"

// What the entry point knows of one instance when it makes it (see MakePlug).
struct IPlugInstanceInfo {
  vst2::HostCallback mHostCallback = nullptr;
  // Whether the instance builds its editor.
  bool mWithEditor = true;
};

class IPlugVST : public IPlugBase {
 public:
  // Texts copied into host buffers are cut to these sizes (terminator included). The interface
  // promises 8 bytes for parameter texts, which no host relies on and which would make the
  // parameter names ambiguous; 24 is what hosts commonly pass and holds every name we have.
  static constexpr int kParamTextBufSize = 24;
  static constexpr int kProgNameBufSize = vst2::kVstMaxProgNameLen;
  static constexpr int kEffectNameBufSize = vst2::kVstMaxEffectNameLen;
  static constexpr int kVendorBufSize = vst2::kVstMaxVendorStrLen;
  static constexpr int kProductBufSize = vst2::kVstMaxProductStrLen;
  // Hosts may announce at most this block size; larger process calls are split.
  static constexpr int kMaxBlockSize = 1 << 16;

  IPlugVST(const IPlugInstanceInfo& instanceInfo, const IPlugConfig& config);
  ~IPlugVST() override = default;

  vst2::AEffect* GetAEffect() { return &mAEffect; }

  void SendHostNotification(const HostNotification& notification) override;
  void InformHostOfProgramChange() override;
  bool IsRenderingOffline() override;
  int GetSamplePos() override;
  double GetTempo() override;
  void GetTimeSig(int* num, int* denom) override;
  void GetTime(ITimeInfo* info) override;
  int GetHost() override;
  void HostSpecificInit() override;
  void AttachGraphics(IPlugEditor* graphics) override;
  void SetLatency(int samples) override;
  bool SendMidiMsg(IMidiMsg* msg) override;
  bool SendSysEx(ISysEx* sysex) override;

 private:
  // Callbacks placed in the effect record.
  static intptr_t VSTDispatcher(vst2::AEffect* effect, int32_t opcode, int32_t index,
                                intptr_t value, void* ptr, float opt);
  static void VSTProcess(vst2::AEffect* effect, float** inputs, float** outputs, int32_t nFrames);
  static void VSTProcessReplacing(vst2::AEffect* effect, float** inputs, float** outputs,
                                  int32_t nFrames);
  static void VSTProcessDoubleReplacing(vst2::AEffect* effect, double** inputs, double** outputs,
                                        int32_t nFrames);
  static float VSTGetParameter(vst2::AEffect* effect, int32_t idx);
  static void VSTSetParameter(vst2::AEffect* effect, int32_t idx, float value);

  // The dispatcher's handlers, one per opcode (VSTDispatcher.cpp).
  struct Opcodes;
  bool IsParamIdx(int idx) const { return idx >= 0 && idx < NParams(); }

  // Calls the host, or returns 0 when the host gave no callback.
  intptr_t HostCall(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f);
  // The host's time record for these request flags, or null; callers check its validity bits.
  const vst2::VstTimeInfo* QueryTime(int32_t requestFlags);
  void UpdateEditRect();
  // Runs one host processing call, in pieces no longer than the block size, replacing the
  // host's output or adding to it.
  template <bool kAccumulate, typename Sample>
  static void ProcessFromHost(vst2::AEffect* effect, Sample** inputs, Sample** outputs,
                              int nFrames);
  template <typename Sample>
  std::vector<Sample*>& ChannelsAt(bool input) {
    if constexpr (std::is_same_v<Sample, float>) {
      return input ? mFloatInputsAt : mFloatOutputsAt;
    } else {
      return input ? mDoubleInputsAt : mDoubleOutputsAt;
    }
  }

  vst2::ERect mEditRect{};
  vst2::HostCallback mHostCallback;
  vst2::VstSpeakerArrangement mInputSpkrArr{};
  vst2::VstSpeakerArrangement mOutputSpkrArr{};
  bool mHostSpecificInitDone = false;
  int mHasVSTExtensions = 0;
  // The host asked for the audio to reach the closed editor until its next snapshot
  // (kEditorListenIndex): OnGUIOpen was called for it. Instance mutex held.
  bool mSnapshotListening = false;
  ByteChunk mState;
  ByteChunk mBankState;
  vst2::AEffect mAEffect{};
  // Channel pointers offset into the host's buffers while a long call is split.
  std::vector<float*> mFloatInputsAt, mFloatOutputsAt;
  std::vector<double*> mDoubleInputsAt, mDoubleOutputsAt;
};

// The entry point makes each instance through this function, which the product defines.
IPlugVST* MakePlug(const IPlugInstanceInfo& instanceInfo);
