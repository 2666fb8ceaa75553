// The editing side of a plug-in and the host objects it talks to: IEditController, the program
// list (IUnitInfo), the connection between the plug-in's two halves (IConnectionPoint, IMessage,
// IAttributeList) and the host's callbacks (IHostApplication, IComponentHandler, ...).
#pragma once

#include <cstddef>

#include "vst3/abi/Vst3Factory.h"
#include "vst3/abi/Vst3Stream.h"

namespace vst3 {

// Declared ahead so createView can return it without including the view interface.
class IPlugView;

// The root unit has no parent, marked by kNoParentUnitId; kNoProgramListId marks a unit without a
// program list.
constexpr UnitID kRootUnitId = 0;
constexpr UnitID kNoParentUnitId = -1;
constexpr ProgramListID kNoProgramListId = -1;
// The name a host passes to createView to ask for the editor.
constexpr const char* kEditorViewType = "editor";

// One parameter as reported by getParameterInfo, filled into a record owned by the caller. The
// three String128 titles take 256 bytes each, which is what fixes the offsets checked below.
struct ParameterInfo {
  // Bits OR'ed into flags; kIsProgramChange and kIsBypass lie far above the low group.
  enum : int32_t {
    kCanAutomate = 0x1,
    kIsReadOnly = 0x2,
    kIsWrapAround = 0x4,
    kIsList = 0x8,
    kIsHidden = 0x10,
    kIsProgramChange = 0x8000,
    kIsBypass = 0x10000,
  };
  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  // In VST 3, 0 means a continuous parameter; a positive count means that many steps above the
  // lowest value.
  int32_t stepCount;
  ParamValue defaultNormalizedValue;
  UnitID unitId;
  int32_t flags;
};

struct UnitInfo {
  UnitID id;
  UnitID parentUnitId;
  String128 name;
  ProgramListID programListId;
};

struct ProgramListInfo {
  ProgramListID id;
  String128 name;
  int32_t programCount;
};

// Bits combined with OR and passed to IComponentHandler::restartComponent.
enum RestartFlags : int32_t {
  kReloadComponent = 0x1,
  kIoChanged = 0x2,
  kParamValuesChanged = 0x4,
  kLatencyChanged = 0x8,
};

// The host's side of edits. In VST 3 each user gesture is bracketed by beginEdit and endEdit on
// the same id, with any number of performEdit calls in between carrying normalized values.
class IComponentHandler : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
  virtual tresult beginEdit(ParamID id) = 0;
  virtual tresult performEdit(ParamID id, ParamValue valueNormalized) = 0;
  virtual tresult endEdit(ParamID id) = 0;
  virtual tresult restartComponent(int32_t flags) = 0;
};

// Optional extension, found through queryInterface on the handler. startGroupEdit and
// finishGroupEdit bracket several parameter gestures as one.
class IComponentHandler2 : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC);
  virtual tresult setDirty(TBool state) = 0;
  virtual tresult requestOpenEditor(FIDString name) = 0;
  virtual tresult startGroupEdit() = 0;
  virtual tresult finishGroupEdit() = 0;
};

class IUnitHandler : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x4B5147F8, 0x4654486B, 0x8DAB30BA, 0x163A3C56);
  virtual tresult notifyUnitSelection(UnitID unitId) = 0;
  virtual tresult notifyProgramListChange(ProgramListID listId, int32_t programIndex) = 0;
};

// Derives from IPluginBase, so its vtable begins queryInterface, addRef, release, initialize,
// terminate, then the methods below in order.
class IEditController : public IPluginBase {
 public:
  static constexpr Uid kIid = MakeUid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
  virtual tresult setComponentState(IBStream* state) = 0;
  virtual tresult setState(IBStream* state) = 0;
  virtual tresult getState(IBStream* state) = 0;
  virtual int32_t getParameterCount() = 0;
  virtual tresult getParameterInfo(int32_t paramIndex, ParameterInfo& info) = 0;
  // string points to a String128 buffer of 128 units, terminator included.
  virtual tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, char16* string) = 0;
  virtual tresult getParamValueByString(ParamID id, char16* string,
                                        ParamValue& valueNormalized) = 0;
  virtual ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
  virtual ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
  virtual ParamValue getParamNormalized(ParamID id) = 0;
  virtual tresult setParamNormalized(ParamID id, ParamValue value) = 0;
  virtual tresult setComponentHandler(IComponentHandler* handler) = 0;
  // The returned view carries a reference for the caller; the name is compared with
  // kEditorViewType.
  virtual IPlugView* createView(FIDString name) = 0;
};

class IEditController2 : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);
  virtual tresult setKnobMode(int32_t mode) = 0;
  virtual tresult openHelp(TBool onlyCheck) = 0;
  virtual tresult openAboutBox(TBool onlyCheck) = 0;
};

// Program lists are addressed by ProgramListID plus an index below that list's programCount.
class IUnitInfo : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);
  virtual int32_t getUnitCount() = 0;
  virtual tresult getUnitInfo(int32_t unitIndex, UnitInfo& info) = 0;
  virtual int32_t getProgramListCount() = 0;
  virtual tresult getProgramListInfo(int32_t listIndex, ProgramListInfo& info) = 0;
  // name is a String128 buffer.
  virtual tresult getProgramName(ProgramListID listId, int32_t programIndex, char16* name) = 0;
  virtual tresult getProgramInfo(ProgramListID listId, int32_t programIndex,
                                 const char* attributeId, char16* attributeValue) = 0;
  virtual tresult hasProgramPitchNames(ProgramListID listId, int32_t programIndex) = 0;
  virtual tresult getProgramPitchName(ProgramListID listId, int32_t programIndex, int16_t midiPitch,
                                      char16* name) = 0;
  virtual UnitID getSelectedUnit() = 0;
  virtual tresult selectUnit(UnitID unitId) = 0;
  virtual tresult getUnitByBus(int32_t type, int32_t dir, int32_t busIndex, int32_t channel,
                               UnitID& unitId) = 0;
  virtual tresult setUnitProgramData(int32_t listOrUnitId, int32_t programIndex,
                                     IBStream* data) = 0;
};

class IAttributeList : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4);
  virtual tresult setInt(const char* key, int64_t value) = 0;
  virtual tresult getInt(const char* key, int64_t& value) = 0;
  virtual tresult setFloat(const char* key, double value) = 0;
  virtual tresult getFloat(const char* key, double& value) = 0;
  virtual tresult setString(const char* key, const char16* string) = 0;
  // The size is in bytes, not units: a String128 is 256 bytes.
  virtual tresult getString(const char* key, char16* string, uint32_t sizeInBytes) = 0;
  virtual tresult setBinary(const char* key, const void* data, uint32_t sizeInBytes) = 0;
  virtual tresult getBinary(const char* key, const void*& data, uint32_t& sizeInBytes) = 0;
};

class IMessage : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613);
  virtual FIDString getMessageID() = 0;
  virtual void setMessageID(FIDString id) = 0;
  // Borrowed: valid while the message lives.
  virtual IAttributeList* getAttributes() = 0;
};

// Each half of the plug-in is connected to the other, and messages then pass through notify.
class IConnectionPoint : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);
  virtual tresult connect(IConnectionPoint* other) = 0;
  virtual tresult disconnect(IConnectionPoint* other) = 0;
  virtual tresult notify(IMessage* message) = 0;
};

class IHostApplication : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);
  // name is a String128 buffer.
  virtual tresult getName(char16* name) = 0;
  // Makes a host object (IMessage, IAttributeList) with one reference for the caller.
  virtual tresult createInstance(char* cid, char* iid, void** obj) = 0;
};

class IPlugInterfaceSupport : public FUnknown {
 public:
  static constexpr Uid kIid = MakeUid(0x4FB58B9E, 0x9EAA4E0F, 0xAB361C1C, 0xCCB56FEA);
  virtual tresult isPlugInterfaceSupported(const char* iid) = 0;
};

// id takes 4 bytes, so title sits at 4 and each 256-byte title follows: 260, 516, then stepCount
// at 772. The double is aligned up from 776 to 8 and stays at 776, then unitId 784, flags 788, for
// a total of 792.
static_assert(sizeof(ParameterInfo) == 792 && offsetof(ParameterInfo, shortTitle) == 260 &&
              offsetof(ParameterInfo, units) == 516 && offsetof(ParameterInfo, stepCount) == 772 &&
              offsetof(ParameterInfo, defaultNormalizedValue) == 776 &&
              offsetof(ParameterInfo, unitId) == 784 && offsetof(ParameterInfo, flags) == 788);
// id 0, parentUnitId 4, name 8 to 264, programListId 264, for 268 bytes and 4-byte alignment.
static_assert(sizeof(UnitInfo) == 268 && offsetof(UnitInfo, programListId) == 264);
// id 0, name 4 to 260, programCount 260, for 264 bytes.
static_assert(sizeof(ProgramListInfo) == 264 && offsetof(ProgramListInfo, programCount) == 260);

}  // namespace vst3
