// The host-neutral core of the plug-in: the parameter table, the preset list, the channel layout
// and the buffers through which audio reaches the processing routine, the sample rate and block
// size, the identity of the host and the link to the editor.
//
// A binding (IPlugVST, IPlugLV2) derives from it and supplies the host-facing operations; the
// product derives from the binding and overrides Reset, OnParamChange, OnParamValueChanged and
// ProcessDoubleReplacing.
//
// Threads and locks. The audio thread never waits for another thread:
// - Parameter values are atomics (IParam). A value set from any thread (the host's parameter
//   callbacks, the editor, an LV2 port, a program or a chunk) goes through SetParameterFromHost,
//   SetParameterValueFromHost or SetParameterFromGUI, which store it and mark the parameter
//   changed, and never lock. The audio thread applies the changed parameters (OnParamChange) at
//   the start of its next block, so a change lands between blocks, as a host expects.
// - Changes of many parameters at once (chunks, programs, bank loads) are written inside a
//   ParamBatch. A block that starts while a batch is being written keeps the settings it has
//   and picks the whole batch up at a later block: it never applies half of one.
// - The processing state (the DSP objects, the channel buffers and connections, the sample
//   rate and block size) is guarded by the processing lock. The audio thread only tries it
//   (ProcessingBlock): when a non-audio thread holds it for a change of that state (LockProcessing:
//   sample rate, block size, reset, activation, channel layout, which hosts make while they do
//   not process), that block is silence. A non-audio thread holding it never calls the host,
//   waits for another thread or allocates, except SetBlockSize's buffers.
// - The instance mutex (GetMutex) serialises the non-audio threads' whole-state work: the
//   dispatcher, presets and chunks. The audio thread never takes it, and no host call, editor
//   opening or closing is made while holding it.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ByteChunk.h"
#include "HostNotification.h"
#include "HostId.h"
#include "IParam.h"
#include "IPlugConfig.h"
#include "IPlugStructs.h"
#include "IPreset.h"

class IPlugEditor;

class IPlugBase {
 public:
  // Texts of the names below hold at most this many characters.
  static constexpr int kMaxNameLen = 127;

  explicit IPlugBase(const IPlugConfig& config);
  virtual ~IPlugBase();

  IPlugBase(const IPlugBase&) = delete;
  IPlugBase& operator=(const IPlugBase&) = delete;

  // --- Hooks for the product -------------------------------------------------------------------

  // Clears the processing state; called when the sample rate or block size changes or the effect
  // is switched off. Processing lock held.
  virtual void Reset() {}
  // Applies parameter idx to the processing, reading ProcessingValue. Processing lock held: on
  // the audio thread at the start of a block, or on a thread changing the processing state.
  virtual void OnParamChange(int) {}
  // Called on whichever thread changed parameter idx (the audio thread included), right after
  // the value was stored: for what the editor shows of it. It must not wait, allocate or call
  // the host.
  virtual void OnParamValueChanged(int) {}
  // Processing lock held. The base copies input i to output i and zero-fills the rest.
  virtual void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames);
  virtual void ProcessSingleReplacing(float** inputs, float** outputs, int nFrames);
  virtual void OnGUIOpen() {}
  virtual void OnGUIClose() {}
  // Processing lock held.
  virtual void OnActivate(bool) {}
  virtual void ProcessMidiMsg(IMidiMsg* msg) { SendMidiMsg(msg); }
  virtual void ProcessSysEx(ISysEx*) {}
  virtual bool MidiNoteName(int noteNumber, char* name);
  virtual bool SerializeState(ByteChunk* chunk) { return SerializeParams(chunk); }
  // Returns the position after the data, negative on failure.
  virtual int UnserializeState(ByteChunk* chunk, int startPos) {
    return UnserializeParams(chunk, startPos);
  }
  virtual bool CompareState(const double* data, int startPos);
  virtual void OnHostIdentified() {}

  // --- Parameter changes: any thread, never waiting ---------------------------------------------
  //
  // Each stores the value, marks the parameter for the audio thread's next block and calls
  // OnParamValueChanged; an index out of range or a value that is not a number changes nothing.

  // A host's normalised value (clamped into 0..1); the editor shows it.
  void SetParameterFromHost(int idx, double normalizedValue);
  // A host's real value (clamped into the range, not rounded to the step); the editor shows it.
  void SetParameterValueFromHost(int idx, double value);
  // The editor's edit: the host is told the normalised value exactly as given (not re-derived
  // from the rounded real value). Sends no begin/end-edit itself: the editor brackets gestures.
  void SetParameterFromGUI(int idx, double normalizedValue);
  // Marks every parameter changed, as if each had been set (after the host opens the plug-in or
  // a state was loaded).
  void OnParamReset();

  // --- Gesture notifications to the host --------------------------------------------------------
  //
  // The editor's queue takes a notification made on its own thread (IPlugEditor::
  // DeferHostNotification) and delivers it later on the host's thread; any other goes to the
  // host at once. Never called with the instance mutex or the processing lock held.
  void BeginInformHostOfParamChange(int idx);
  void InformHostOfParamChange(int idx, double normalizedValue);
  void EndInformHostOfParamChange(int idx);
  // The binding hands a notification to its host. The base does nothing.
  virtual void SendHostNotification(const HostNotification&) {}

  // --- Operations the binding supplies ---------------------------------------------------------

  virtual void InformHostOfProgramChange() = 0;
  virtual bool IsRenderingOffline() { return false; }
  virtual int GetSamplePos() = 0;
  virtual double GetTempo() = 0;
  virtual void GetTimeSig(int* num, int* denom) = 0;
  virtual void GetTime(ITimeInfo* info) = 0;
  virtual int GetHost() { return mHost; }
  virtual void HostSpecificInit() {}
  // Pushes every parameter to the editor, prepares it for drawing and takes ownership.
  virtual void AttachGraphics(IPlugEditor* graphics);
  virtual void SetLatency(int samples) { mLatency = samples; }
  virtual bool SendMidiMsg(IMidiMsg* msg) = 0;
  virtual bool SendSysEx(ISysEx*) { return false; }
  // Shows every parameter's current value on the editor, if there is one.
  virtual void RedrawParamControls();
  virtual void OnPresetsModified() {}
  // Resizes and zeroes every channel's scratch buffer; nothing when the size is unchanged.
  // Processing lock held.
  virtual void SetBlockSize(int blockSize);

  // --- Accessors -------------------------------------------------------------------------------

  IParam* GetParam(int idx) { return mParams[idx].get(); }
  int NParams() const { return static_cast<int>(mParams.size()); }
  int NInChannels() const { return static_cast<int>(mInChannels.size()); }
  int NOutChannels() const { return static_cast<int>(mOutChannels.size()); }
  IPlugEditor* GetGUI() { return mGraphics; }
  double GetSampleRate() const { return mSampleRate; }
  // Processing lock held.
  void SetSampleRate(double sampleRate) { mSampleRate = sampleRate; }
  int GetBlockSize() const { return mBlockSize; }
  int GetLatency() const { return mLatency; }
  int GetTailSize() const { return mTailSize; }
  bool DoesStateChunks() const { return mStateChunks; }
  bool IsInst() const { return mIsInst; }
  bool DoesMIDI() const { return mDoesMidi; }
  const char* GetEffectName() const { return mEffectName; }
  const char* GetProductName() const { return mProductName; }
  const char* GetMfrName() const { return mMfrName; }
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
  std::recursive_mutex& GetMutex() { return mMutex; }
  // The value parameter idx had when the processing last applied changes. Processing lock held.
  double ProcessingValue(int idx) const { return mProcessingValues[idx]; }
  const double* ProcessingValues() const { return mProcessingValues.data(); }

  // Version packing: major in the high 16 bits, minor in bits 8..15, patch in bits 0..7.
  int GetEffectVersion(bool decimal) const;
  void GetEffectVersionStr(char* out) const;
  int GetHostVersion(bool decimal);
  void GetHostVersionStr(char* out);
  void SetHost(const char* hostName, int version);

  // Whether a channel combination is declared; -1 matches anything.
  bool LegalIO(int nIn, int nOut) const;
  void SetInputChannelConnections(int idx, int n, bool connected);
  void SetOutputChannelConnections(int idx, int n, bool connected);
  void LimitToStereoIO();
  bool IsInChannelConnected(int idx) const;
  bool IsOutChannelConnected(int idx) const;

  // --- Processing ------------------------------------------------------------------------------

  // The audio thread's hold on the processing state for one host call. It takes the processing
  // lock only if it is free, and then applies the parameter changes made since the last block.
  // When a change of processing state holds the lock, Ready() is false and the caller outputs
  // silence (SilenceOutputs) for this call.
  class ProcessingBlock {
   public:
    explicit ProcessingBlock(IPlugBase& plug);
    bool Ready() const { return mLock.owns_lock(); }

   private:
    std::unique_lock<std::mutex> mLock;
  };
  // A non-audio thread's hold on the processing state, for changing it: waits for the block in
  // progress (the audio thread never waits for it), then applies the parameter changes made
  // since, so they land before the change as they were made.
  [[nodiscard]] std::unique_lock<std::mutex> LockProcessing();
  // Zero-fills the first n host output buffers (null ones skipped), with n no larger than the
  // number of output channels: the answer to a call that could not process.
  template <typename Sample>
  void SilenceOutputs(Sample** outputs, int n, int nFrames) const {
    if (!outputs) return;
    for (int i = 0; i < n && i < NOutChannels(); ++i) {
      if (outputs[i]) std::fill_n(outputs[i], nFrames, Sample{0});
    }
  }

  // A change of many parameter values at once: while one is open, the audio thread keeps the
  // settings it has. Non-audio threads with the instance mutex held; may nest.
  class ParamBatch {
   public:
    explicit ParamBatch(IPlugBase& plug);
    ~ParamBatch();
    ParamBatch(const ParamBatch&) = delete;
    ParamBatch& operator=(const ParamBatch&) = delete;

   private:
    IPlugBase& mPlug;
  };

  // Buffer attachment and processing, called by the binding within a ProcessingBlock. nFrames
  // must not exceed the block size (the binding splits longer host calls). A null host channel
  // pointer reads as silence (input) or is skipped (output).
  void AttachInputBuffers(int idx, int n, double** pp, int nFrames);
  void AttachInputBuffers(int idx, int n, float** pp, int nFrames);
  void AttachOutputBuffers(int idx, int n, double** pp);
  void AttachOutputBuffers(int idx, int n, float** pp);
  // Processes nFrames frames from the attached buffers into the host's outputs of this sample
  // type (float or double), replacing what they held.
  template <typename Sample>
  void ProcessBuffers(int nFrames);
  // The same, adding to the host's single-precision outputs.
  void ProcessBuffersAccumulating(int nFrames);

  // --- State and presets -------------------------------------------------------------------------

  static constexpr int32_t kChunkMagic = 0x70666674;  // "tffp" in file order
  static constexpr int32_t kChunkVersion = 0x00010000;

  bool SerializeParams(ByteChunk* chunk);
  int UnserializeParams(ByteChunk* chunk, int startPos);
  static void InitChunkWithIPlugVer(ByteChunk* chunk);
  static int GetIPlugVerFromChunk(ByteChunk* chunk, int* pos);

  // The program chunk: the header and the state, what a VST2 host gets for one program; the LV2
  // and VST3 bindings store it as theirs, so state moves between the formats. Loading validates
  // the whole chunk first and changes nothing when it has another size, header or version;
  // returns whether it was applied. Non-audio threads; both take the instance mutex.
  void GetProgramChunk(ByteChunk* chunk);
  bool SetProgramChunk(const void* data, size_t size);
  // The header (magic and version) and one double per parameter: the size of the chunk of a
  // product whose state is its parameters (the default SerializeState).
  int ProgramChunkSize() const {
    return static_cast<int>(2 * sizeof(int32_t) + sizeof(double) * mParams.size());
  }

  // Everything a host's chunk may replace: every parameter's value, every preset and the
  // current program. Restore puts it all back, as one batch, after a chunk that was refused
  // half-way. Non-audio threads with the instance mutex held.
  class StateSnapshot {
   public:
    explicit StateSnapshot(IPlugBase& plug);
    void Restore();

   private:
    IPlugBase& mPlug;
    std::vector<double> mValues;
    std::vector<IPreset> mPresets;
    int mCurrentPresetIdx;
  };

  // One value per parameter in index order: an int for bool, int and enum parameters, a double
  // for double parameters. Fills the first preset not yet initialised.
  void MakePreset(const char* name, ...);
  void MakeDefaultPreset(const char* name, int n);
  // nParamsNamed pairs of (int index, value typed as in MakePreset); others keep their values.
  void MakePresetFromNamedParams(const char* name, int nParamsNamed, ...);
  void MakePresetFromChunk(const char* name, ByteChunk* chunk);
  void MakePresetFromBlob(const char* name, const char* blob, int sizeOfChunk);
  bool RestorePreset(int idx);
  bool RestorePreset(const char* name);
  const char* GetPresetName(int idx) const;
  int NPresets() const { return static_cast<int>(mPresets.size()); }
  int GetCurrentPresetIdx() const { return mCurrentPresetIdx; }
  void ModifyCurrentPreset(const char* name = nullptr);
  bool SerializePresets(ByteChunk* chunk);
  int UnserializePresets(ByteChunk* chunk, int startPos);
  void PruneUninitializedPresets();

  // Development aids: write the current state as source lines for building factory presets.
  void DumpPresetSrcCode(const char* filename, const char* paramEnumNames[]);
  void DumpPresetBlob(const char* filename);
  void DumpBankBlob(const char* filename);

 protected:
  struct InChannel {
    bool mConnected = false;
    double** mSrc = nullptr;  // this channel's slot in mInData
    std::vector<double> mScratch;
  };
  struct OutChannel {
    bool mConnected = false;
    double** mDest = nullptr;  // this channel's slot in mOutData
    float* mFDest = nullptr;   // host's single-precision buffer of the current call, or null
    std::vector<double> mScratch;
  };

  int mCurrentPresetIdx = 0;
  int mHost = kHostUninit;
  int mHostVersion = 0;
  int mLatency = 0;
  std::vector<InChannel> mInChannels;
  std::vector<OutChannel> mOutChannels;

 private:
  IPreset* FindFreePreset();
  // Marks parameter idx for the audio thread and tells the product; the value is stored.
  void ParamChanged(int idx);
  // Applies the marked parameters (ascending) from a consistent snapshot of all values, unless a
  // ParamBatch is being written. Processing lock held.
  void ApplyParamChanges();

  std::vector<ChannelIO> mChannelIO;
  std::recursive_mutex mMutex;
  std::mutex mProcessLock;
  // Parameters changed since the processing last applied them, one bit each.
  std::unique_ptr<std::atomic<uint64_t>[]> mChangedParams;
  int mNChangedWords = 0;
  // Odd while a ParamBatch is being written; counts up with every batch. mBatchDepth is the
  // writers' own (instance mutex held).
  std::atomic<uint32_t> mBatchSequence{0};
  int mBatchDepth = 0;
  // The processing's own copy of the values, and the snapshot it is taken through (processing
  // lock held).
  std::vector<double> mProcessingValues;
  std::vector<double> mSnapshot;
  std::vector<uint64_t> mTakenChanges;
  char mEffectName[kMaxNameLen + 1] = {};
  char mProductName[kMaxNameLen + 1] = {};
  char mMfrName[kMaxNameLen + 1] = {};
  int mUniqueID;
  int mMfrID;
  int mVersion;
  bool mStateChunks;
  bool mIsInst;
  bool mDoesMidi;
  double mSampleRate = 44100.0;
  int mBlockSize = 0;
  int mTailSize = 0;
  IPlugEditor* mGraphics = nullptr;
  std::vector<std::unique_ptr<IParam>> mParams;
  std::vector<IPreset> mPresets;
  std::vector<double*> mInData;
  std::vector<double*> mOutData;
};
