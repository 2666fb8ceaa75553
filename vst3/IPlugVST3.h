// The VST 3 binding's plug-in base. A VST 3 host drives two objects per plug-in, and each holds
// a product instance of its own derived from this class:
// - the processor (Vst3Processor): audio, the parameter changes the host sends with each block,
//   the state; its instance has no editor;
// - the controller (Vst3Controller): the parameters' descriptions and the values the host
//   shows, the program list and the editor; its instance's processing never runs.
// Their only links are the host's (parameter changes, state handed from one to the other) and
// the meter block (Vst3Meters.h).
//
// Threads and locks (see IPlugBase.h for the design):
// - The processor's audio thread sets the block's parameter changes through the base's
//   lock-free paths and processes inside a ProcessingBlock (ProcessFromHost): it never waits,
//   and a block that meets a change of processing state is silence.
// - Setup, activation and bus changes hold the processing lock around the change only; state
//   and programs hold the instance mutex and write parameters as one ParamBatch.
// - The controller's instance sends the editor's gestures through SendHostNotification, which
//   the editor delivers on the host's user-interface thread only (from the view's run-loop
//   timer or its removal); no lock of ours is held then.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "core/IPlugBase.h"
#include "vst3/Vst3Meters.h"
#include "vst3/abi/Vst3Processor.h"

// What the entry point knows of one instance when it makes it (see MakePlug).
struct IPlugInstanceInfo {
  // Whether the instance builds its editor: the controller's does, the processor's does not.
  bool mWithEditor = false;
};

// Where the controller's instance sends the editor's gestures: the host's component handler.
class IVst3EditSink {
 public:
  virtual ~IVst3EditSink() = default;
  virtual void SendEdit(const HostNotification& notification) = 0;
};

class IPlugVST3 : public IPlugBase {
 public:
  static constexpr int kMaxBlockSize = 1 << 16;
  static constexpr int kMaxMeters = Vst3MeterBlock::kMaxMeters;

  IPlugVST3(const IPlugInstanceInfo& instanceInfo, const IPlugConfig& config);
  ~IPlugVST3() override = default;

  // --- Meters, supplied by the product ----------------------------------------------------------

  virtual int NMeters() const { return 0; }
  // The value of meter idx after a block: the processor's instance, on the audio thread inside
  // its ProcessingBlock, after processing.
  virtual float ReadMeter(int) { return 0.0f; }
  // Restarts meter idx's held peak, as the editor asked: the processor's instance, on the audio
  // thread inside its ProcessingBlock, before processing.
  virtual void ResetMeterPeak(int) {}
  // What meter idx shows before the processor published a value.
  virtual float MeterRestValue(int) const { return 0.0f; }

  // The controller's instance: the last value the processor whose meters are shown (ShowMeters)
  // published for meter idx, or its rest value. Any thread (the editor reads it).
  float ShownMeterValue(int idx) const;
  // The controller's instance: the editor has shown meter idx; the processor restarts its held
  // peak at its next block. Any thread (the editor's).
  void RequestMeterPeakReset(int idx);
  // Shows the meters of the block with this number (Vst3Meters.h), if there is one; 0 forgets
  // them. The host's user-interface thread.
  void ShowMeters(int64_t blockId);
  // The processor's own block's number, as sent to the controller.
  int64_t OwnMeterBlockId() const { return mOwnMeters->Id(); }

  // --- Programs ----------------------------------------------------------------------------------

  // Takes each factory program's values once, after construction, leaving the parameters as
  // they were. Not thread-safe: before the instance is handed to the host.
  void CaptureProgramTable();
  // Sets every parameter to program idx's values through the lock-free path (the processor's
  // audio thread calls it at block start); false for a program that does not exist.
  bool ApplyProgram(int idx);
  int CurrentProgram() const { return mProgram.load(std::memory_order_relaxed); }

  // --- Processing (the processor's audio thread) ------------------------------------------------

  // One host block of nFrames frames: nIn and nOut host channel pointers (any of them null, the
  // arrays null when the counts are 0), in-place allowed. Processes in pieces of at most the
  // block size inside one ProcessingBlock, then publishes the meters; silence when the
  // processing state is being changed.
  template <typename Sample>
  void ProcessFromHost(Sample** inputs, int nIn, Sample** outputs, int nOut, int nFrames);
  // The host's context for the block about to be processed, or null.
  void SetProcessContext(const vst3::ProcessContext* context);
  // A reset of the processing state for the next block (the host restarts processing, maybe
  // from the audio thread, where nothing may wait).
  void RequestReset() { mResetRequested.store(true, std::memory_order_release); }

  // --- IPlugBase
  // ----------------------------------------------------------------------------------

  void InformHostOfProgramChange() override {}
  int GetSamplePos() override;
  double GetTempo() override;
  void GetTimeSig(int* num, int* denom) override;
  void GetTime(ITimeInfo* info) override;
  bool SendMidiMsg(IMidiMsg*) override { return false; }
  // To the edit sink, if the controller set one. The host's user-interface thread.
  void SendHostNotification(const HostNotification& notification) override;
  void SetEditSink(IVst3EditSink* sink) { mEditSink.store(sink); }

 private:
  template <typename Sample>
  std::vector<Sample*>& ChannelsAt(bool input);

  std::atomic<IVst3EditSink*> mEditSink{nullptr};
  std::atomic<int> mProgram{0};
  std::atomic<bool> mResetRequested{false};
  std::vector<std::vector<double>> mProgramValues;
  // The processor's meters, and the block whose meters the controller's editor shows.
  std::shared_ptr<Vst3MeterBlock> mOwnMeters;
  mutable std::mutex mShownMetersMutex;
  std::shared_ptr<Vst3MeterBlock> mShownMeters;
  // The context of the block in progress (audio thread).
  vst3::ProcessContext mContext{};
  bool mHasContext = false;
  // Channel pointers of the host's call, and offsets into them while a long call is split.
  std::vector<float*> mFloatIn, mFloatOut;
  std::vector<double*> mDoubleIn, mDoubleOut;
};

// The entry point makes each instance through this function, which the product defines: it
// hands it to the factory, which the processor and controller make their instances through.
IPlugVST3* MakePlug(const IPlugInstanceInfo& instanceInfo);
using Vst3PlugMaker = decltype(&MakePlug);
