// The LV2 binding: the plug-in as an LV2 instance. Its ports are the audio channels, one
// control input per parameter in the parameter's real units (negated where the product says so,
// IPlugLV2Base::PortIsNegated), and the product's meters as control outputs; its state is the
// program chunk the VST2 binding hands out for one program, so state saved through either format
// restores in the other.
//
// Port order (PortLayout.h): audio inputs, audio outputs, parameters in index order, meters.
//
// Threads (see IPlugBase.h for the design): Run is the audio thread's and never waits: it reads
// the control inputs, sets the parameters that changed (lock-free) and processes inside a
// ProcessingBlock. Activate, Deactivate and Prepare change the processing state under the
// processing lock. ConnectPort only stores a pointer. The state's save may run on another thread
// while Run runs: it reads the parameters' own values and never the ports or anything Run writes.
// Restore, like instantiation, is never called while Run runs; it writes the parameters as one
// batch under the instance mutex.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <lv2/core/lv2.h>

#include "lv2/IPlugLV2Base.h"
#include "lv2/PortLayout.h"

// What the entry point knows of one instance when it makes it (see MakePlug).
struct IPlugInstanceInfo {
  double mSampleRate = 44100.0;
  const LV2_Feature* const* mFeatures = nullptr;
  // Whether the instance builds its editor: never, an LV2 host shows the UI's own binary.
  bool mWithEditor = false;
};

// A control output the product feeds: its port symbol and name, its range, its default (what
// the meter shows at rest: a host shows it until the first cycle) and unit (an LV2 units URI,
// or null).
struct LV2MeterPort {
  const char* mSymbol;
  const char* mName;
  double mMin;
  double mMax;
  double mDefault;
  const char* mUnit;
};

class IPlugLV2 : public IPlugLV2Base {
 public:
  // Cycles longer than this many frames are processed in pieces of this size, unless the
  // host announces a larger maximum block length (up to kMaxBlockSize).
  static constexpr int kDefaultBlockSize = 1024;
  static constexpr int kMaxBlockSize = 1 << 16;

  IPlugLV2(const IPlugInstanceInfo& instanceInfo, const IPlugConfig& config);
  ~IPlugLV2() override = default;

  // --- Meter ports, supplied by the product ------------------------------------------------------

  virtual int NMeterPorts() const { return 0; }
  virtual LV2MeterPort GetMeterPort(int) const { return {}; }
  // The value of meter port idx after a cycle of nFrames frames; called by Run inside its
  // ProcessingBlock after processing, for connected meter ports only.
  virtual float ReadMeterPort(int, uint32_t) { return 0.0f; }

  // --- Called by the entry points (LV2Entry.cpp) -------------------------------------------------

  // After construction: sample rate and block size from the instance info, then every
  // parameter applied (as a VST2 host's open does) and the processing state cleared.
  void Prepare();
  PortLayout GetPortLayout() const;
  void ConnectPort(uint32_t port, void* data);
  void Activate();
  void Deactivate();
  // Applies the control inputs that changed since the last cycle, processes nFrames frames and
  // writes the meter outputs. Allocates nothing and never waits. Every cycle writes every
  // connected meter output: a cycle that could not process (a change of processing state held
  // the lock) writes the values of the last one that did, or the ports' defaults before any did.
  void Run(uint32_t nFrames);

  // Sets every connected control input whose value changed since it was last seen and differs
  // from what its parameter holds (so a port showing a parameter's own value leaves that value
  // exactly as it is), converted to the parameter's value (ParamValueOfPort) and to normalised
  // (clamped into the range), a not-a-number ignored.
  // Run does this first, on the audio thread.
  void ApplyChangedPorts();
  // After a state restore: a control input no cycle has seen yet takes its present value as
  // seen, so the restored values stay until the host moves that port. A port the host moved
  // before the restore, and no cycle saw, still applies at the next cycle.
  void AcceptPortValues();

  // The URIDs the state is stored under (its key, and atom:Chunk as its type); 0 when the host
  // gave no URI map, which leaves the instance without state.
  uint32_t StateKeyUrid() const { return mStateKeyUrid; }
  uint32_t ChunkTypeUrid() const { return mChunkTypeUrid; }

 private:
  // Every connected meter output gets its entry of mMeterValues.
  void WriteMeterPorts();

  double mInitialSampleRate;
  uint32_t mStateKeyUrid = 0;
  uint32_t mChunkTypeUrid = 0;
  int mInitialBlockSize;
  std::vector<float*> mAudioIn, mAudioOut;
  std::vector<float*> mAudioInAt, mAudioOutAt;  // offsets into the host's buffers while split
  std::vector<const float*> mParamPorts;
  // What each control input held when a cycle (or a restore) last looked at it. Atomics: a host
  // that restores while it runs cycles, against LV2's rules, must not corrupt them.
  std::unique_ptr<std::atomic<float>[]> mLastPortValue;
  std::unique_ptr<std::atomic<bool>[]> mPortValueSeen;
  std::vector<float*> mMeterPorts;
  // What Run last wrote to each meter output (the defaults before the first cycle); the audio
  // thread's own.
  std::vector<float> mMeterValues;
};

// The entry point makes each instance through this function, which the product defines, and
// names the plug-in with this URI.
IPlugLV2* MakePlug(const IPlugInstanceInfo& instanceInfo);
extern const char* const kPlugURI;

// The key of the stored program chunk: the plug-in URI followed by this.
constexpr const char* kStateKeySuffix = "#program";
