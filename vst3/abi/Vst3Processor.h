// The audio side of a plug-in: IComponent, IAudioProcessor and the records of processing
// (buses, setup, process data, context, parameter queues, events).
#pragma once

#include <cstddef>

#include "vst3/abi/Vst3Factory.h"
#include "vst3/abi/Vst3Stream.h"

namespace vst3 {

// The enums are int32_t wide because the records and methods carry them as int32_t.
enum MediaType : int32_t { kAudio = 0, kEvent = 1 };
enum BusDirection : int32_t { kInput = 0, kOutput = 1 };
enum BusType : int32_t { kMain = 0, kAux = 1 };
enum SymbolicSampleSize : int32_t { kSample32 = 0, kSample64 = 1 };
enum ProcessMode : int32_t { kRealtime = 0, kPrefetch = 1, kOffline = 2 };

// Arrangements are 64-bit masks; kSpeakerEmpty sets no bit, kSpeakerMono sets one and
// kSpeakerStereo sets the two lowest.
constexpr SpeakerArrangement kSpeakerEmpty = 0;
constexpr SpeakerArrangement kSpeakerMono = 1ull << 19;
constexpr SpeakerArrangement kSpeakerStereo = 0x3;
constexpr uint32_t kNoTail = 0;

// Three int32_t fields put name at 12, and its 256 bytes put busType at 268 and flags at 272, for
// 276 in total.
struct BusInfo {
  enum : uint32_t { kDefaultActive = 0x1, kIsControlVoltage = 0x2 };
  int32_t mediaType;
  int32_t direction;
  int32_t channelCount;
  String128 name;
  int32_t busType;
  uint32_t flags;
};

struct RoutingInfo {
  int32_t mediaType;
  int32_t busIndex;
  int32_t channel;
};

struct ProcessSetup {
  int32_t processMode;
  int32_t symbolicSampleSize;
  int32_t maxSamplesPerBlock;
  double sampleRate;
};

// numChannels is padded to 8 so silenceFlags sits at 8 and the pointer union at 16. Which union
// member is valid follows ProcessData::symbolicSampleSize: kSample32 uses channelBuffers32,
// kSample64 uses channelBuffers64.
struct AudioBusBuffers {
  int32_t numChannels;
  uint64_t silenceFlags;
  union {
    float** channelBuffers32;
    double** channelBuffers64;
  };
};

// The Valid bits in state tell which fields below hold data; a field whose bit is clear is not to
// be read.
struct ProcessContext {
  enum : uint32_t {
    kPlaying = 0x2,
    kCycleActive = 0x4,
    kRecording = 0x8,
    kSystemTimeValid = 0x100,
    kProjectTimeMusicValid = 0x200,
    kTempoValid = 0x400,
    kBarPositionValid = 0x800,
    kCycleValid = 0x1000,
    kTimeSigValid = 0x2000,
    kSmpteValid = 0x4000,
    kClockValid = 0x8000,
    kContTimeValid = 0x20000,
    kChordValid = 0x40000,
  };
  // state is padded to 8, so the doubles and 64-bit fields run from 8 to 80. The two
  // time-signature fields take 80 and 84, the chord bytes 88, 89 and 90, and the remaining 32-bit
  // fields 92 to 108. The size is rounded up to 112.
  uint32_t state;
  double sampleRate;
  TSamples projectTimeSamples;
  int64_t systemTime;
  TSamples continousTimeSamples;
  double projectTimeMusic;
  double barPositionMusic;
  double cycleStartMusic;
  double cycleEndMusic;
  double tempo;
  int32_t timeSigNumerator;
  int32_t timeSigDenominator;
  uint8_t chordKeyNote;
  uint8_t chordRootNote;
  int16_t chordMask;
  int32_t smpteOffsetSubframes;
  uint32_t framesPerSecond;
  uint32_t frameRateFlags;
  int32_t samplesToNextClock;
};

// busIndex 0, sampleOffset 4, ppqPosition 8, flags 16, type 18. The union holds pointers, so it is
// aligned from 20 to 24; its 24 bytes give 48 in total. type selects how data is read.
struct Event {
  int32_t busIndex;
  int32_t sampleOffset;
  double ppqPosition;
  uint16_t flags;
  uint16_t type;
  union {
    uint8_t bytes[24];
    void* pointers[3];
  } data;
};

class IParamValueQueue : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);
  virtual ParamID getParameterId() = 0;
  virtual int32_t getPointCount() = 0;
  // Points are read by index below getPointCount; sampleOffset and value are written through the
  // references.
  virtual tresult getPoint(int32_t index, int32_t& sampleOffset, ParamValue& value) = 0;
  virtual tresult addPoint(int32_t sampleOffset, ParamValue value, int32_t& index) = 0;
};

class IParameterChanges : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
  virtual int32_t getParameterCount() = 0;
  virtual IParamValueQueue* getParameterData(int32_t index) = 0;
  // index receives the position of the new or existing queue for id.
  virtual IParamValueQueue* addParameterData(const ParamID& id, int32_t& index) = 0;
};

class IEventList : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);
  virtual int32_t getEventCount() = 0;
  virtual tresult getEvent(int32_t index, Event& e) = 0;
  virtual tresult addEvent(Event& e) = 0;
};

// Five int32_t fields end at 20; the first pointer is aligned to 24. The seven pointers then run
// 24 to 80: inputParameterChanges at 40 and processContext at 72.
struct ProcessData {
  int32_t processMode;
  int32_t symbolicSampleSize;
  int32_t numSamples;
  int32_t numInputs;
  int32_t numOutputs;
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  ProcessContext* processContext;
};

// Like IEditController it derives from IPluginBase, so initialize and terminate precede these
// slots.
class IComponent : public IPluginBase {
 public:
  static constexpr Uid kIid = MakeUid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
  // classId receives the controller's 16-byte class identifier.
  virtual tresult getControllerClassId(char* classId) = 0;
  virtual tresult setIoMode(int32_t mode) = 0;
  virtual int32_t getBusCount(int32_t type, int32_t dir) = 0;
  virtual tresult getBusInfo(int32_t type, int32_t dir, int32_t index, BusInfo& bus) = 0;
  virtual tresult getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
  virtual tresult activateBus(int32_t type, int32_t dir, int32_t index, TBool state) = 0;
  virtual tresult setActive(TBool state) = 0;
  virtual tresult setState(IBStream* state) = 0;
  virtual tresult getState(IBStream* state) = 0;
};

class IAudioProcessor : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
  // Arrays of numIns and numOuts masks, one per bus in bus order.
  virtual tresult setBusArrangements(SpeakerArrangement* inputs, int32_t numIns,
                                     SpeakerArrangement* outputs, int32_t numOuts) = 0;
  virtual tresult getBusArrangement(int32_t dir, int32_t index, SpeakerArrangement& arr) = 0;
  virtual tresult canProcessSampleSize(int32_t symbolicSampleSize) = 0;
  virtual uint32_t getLatencySamples() = 0;
  virtual tresult setupProcessing(ProcessSetup& setup) = 0;
  virtual tresult setProcessing(TBool state) = 0;
  virtual tresult process(ProcessData& data) = 0;
  virtual uint32_t getTailSamples() = 0;
};

// An optional interface; the return value is a bit set.
class IProcessContextRequirements : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);
  virtual uint32_t getProcessContextRequirements() = 0;
};

static_assert(sizeof(BusInfo) == 276 && offsetof(BusInfo, busType) == 268);
static_assert(sizeof(RoutingInfo) == 12);
static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, sampleRate) == 16);
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, silenceFlags) == 8 &&
              offsetof(AudioBusBuffers, channelBuffers32) == 16);
static_assert(sizeof(ProcessContext) == 112 && offsetof(ProcessContext, systemTime) == 24 &&
              offsetof(ProcessContext, tempo) == 72 &&
              offsetof(ProcessContext, chordKeyNote) == 88 &&
              offsetof(ProcessContext, smpteOffsetSubframes) == 92 &&
              offsetof(ProcessContext, framesPerSecond) == 96 &&
              offsetof(ProcessContext, samplesToNextClock) == 104);
static_assert(sizeof(Event) == 48 && offsetof(Event, type) == 18 && offsetof(Event, data) == 24);
static_assert(sizeof(ProcessData) == 80 && offsetof(ProcessData, inputs) == 24 &&
              offsetof(ProcessData, inputParameterChanges) == 40 &&
              offsetof(ProcessData, processContext) == 72);

}  // namespace vst3
