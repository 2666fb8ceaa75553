/*
 * Implements the host's edit-controller object on top of one product instance, made with its
 * editor by initialize. Until then mPlug is null, and most queries answer kNotInitialized or 0.
 * Parameter and program queries go to the vst3params helpers. The editor's gestures come back
 * through SendEdit and go to the host only through the held component handler. The processor's
 * meter block number arrives through notify. The host objects held here are reference-counted and
 * released by terminate or the destructor, and mEditorView lets one view at a time show the
 * editor.
 */
#include "Vst3Controller.h"

#include <cmath>
#include <cstring>

#include "core/IPlugEditor.h"
#include "vst3/Vst3Ids.h"
#include "vst3/Vst3Instance.h"
#include "vst3/Vst3Messages.h"
#include "vst3/Vst3Params.h"
#include "vst3/Vst3Text.h"
#include "vst3/Vst3View.h"

using namespace vst3;

// The factory context is released only by the destructor, not by terminate, so views can still
// reach it through FactoryContext across initialize and terminate.
Vst3Controller::Vst3Controller(Vst3PlugMaker maker, FUnknown* factoryContext) : mMaker(maker) {
  if (factoryContext) {
    factoryContext->addRef();
    mFactoryContext = factoryContext;
  }
}

Vst3Controller::~Vst3Controller() {
  // This must come before mPlug.reset(): Editor() reads the instance, so after the reset the
  // editor would never be shut down.
  ShutDownEditor();
  mPlug.reset();
  ReleaseHeld(mHandler);
  ReleaseHeld(mPeer);
  ReleaseHeld(mHostContext);
  ReleaseHeld(mFactoryContext);
}

tresult Vst3Controller::queryInterface(const char* iid, void** obj) {
  // FUnknown and IPluginBase are answered through the IEditController base, so a single pointer
  // serves both even though IUnitInfo and IConnectionPoint also derive from FUnknown.
  return AnswerQuery(
      iid, obj,
      {Offer<FUnknown, IEditController>(this), Offer<IPluginBase, IEditController>(this),
       Offer<IEditController>(this), Offer<IUnitInfo>(this), Offer<IConnectionPoint>(this)});
}

// --- Life
// -----------------------------------------------------------------------------------------

tresult Vst3Controller::initialize(FUnknown* context) {
  // Runs on the new instance before it is stored. Host-driven notifications only, and every edit
  // gesture routed to this object's SendEdit.
  auto prepare = [this](IPlugVST3& plug) {
    if (IPlugEditor* editor = plug.GetGUI()) editor->DeliverNotificationsOnlyFromHost();
    plug.SetEditSink(this);
  };
  // true makes an instance with its editor. A second call while mPlug is held returns kResultFalse
  // and leaves mHostContext as it is.
  return InitializeInstance(mMaker, true, context, prepare, mPlug, mHostContext);
}

tresult Vst3Controller::terminate() {
  // The editor is shut down while mHandler is still held, because releasing the handler first
  // would strand queued notifications. mPlug and mFactoryContext stay until destruction.
  ShutDownEditor();
  ReleaseHeld(mHandler);
  ReleaseHeld(mPeer);
  ReleaseHeld(mHostContext);
  return kResultOk;
}

void Vst3Controller::ShutDownEditor() {
  // The editor's threads stop while the instance still exists; notifications still queued
  // go to the handler, if the host still has one set.
  if (IPlugEditor* editor = Editor()) editor->Shutdown();
}

// --- State
// ----------------------------------------------------------------------------------------

tresult Vst3Controller::setComponentState(IBStream* state) {
  // The processor's state is loaded into this controller's own instance, so the values shown match
  // what the processor plays.
  return LoadProgramChunk(mPlug.get(), state);
}

// The controller keeps nothing of its own: its chunk is empty, and any is accepted.
tresult Vst3Controller::setState(IBStream*) { return kResultOk; }

// Nothing is written, in keeping with the empty chunk that setState accepts.
tresult Vst3Controller::getState(IBStream*) { return kResultOk; }

// --- Parameters
// -----------------------------------------------------------------------------------

int32_t Vst3Controller::getParameterCount() { return mPlug ? vst3params::Count(*mPlug) : 0; }

tresult Vst3Controller::getParameterInfo(int32_t paramIndex, ParameterInfo& info) {
  if (!mPlug) return kNotInitialized;
  // Describe rejects an index out of range, which gives kInvalidArgument.
  return vst3params::Describe(*mPlug, paramIndex, info) ? kResultOk : kInvalidArgument;
}

tresult Vst3Controller::getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                              char16* string) {
  if (!mPlug) return kNotInitialized;
  if (!string || std::isnan(valueNormalized)) return kInvalidArgument;
  // The program parameter is accepted even though IndexOf does not know its id.
  if (id != vst3params::kProgramParamId && vst3params::IndexOf(*mPlug, id) < 0) {
    return kInvalidArgument;
  }
  // The text is cut to at most 128 UTF-16 units.
  CopyUtf16(string, vst3params::DisplayOf(*mPlug, id, valueNormalized).c_str(), 128);
  return kResultOk;
}

tresult Vst3Controller::getParamValueByString(ParamID id, char16* string,
                                              ParamValue& valueNormalized) {
  if (!mPlug) return kNotInitialized;
  if (!string) return kInvalidArgument;
  double value = 0.0;
  // Text that cannot be read gives kResultFalse and leaves valueNormalized untouched.
  if (!vst3params::ValueOfText(*mPlug, id, ToUtf8(string, 128), &value)) return kResultFalse;
  valueNormalized = value;
  return kResultOk;
}

ParamValue Vst3Controller::normalizedParamToPlain(ParamID id, ParamValue valueNormalized) {
  if (!mPlug || std::isnan(valueNormalized)) return 0.0;
  if (id == vst3params::kProgramParamId) {
    return vst3params::ProgramToPlain(*mPlug, valueNormalized);
  }
  const int idx = vst3params::IndexOf(*mPlug, id);
  // An unknown id returns the value unchanged, while NaN or no instance returns 0.
  return idx >= 0 ? vst3params::ToPlain(*mPlug->GetParam(idx), valueNormalized) : valueNormalized;
}

ParamValue Vst3Controller::plainParamToNormalized(ParamID id, ParamValue plainValue) {
  if (!mPlug || std::isnan(plainValue)) return 0.0;
  if (id == vst3params::kProgramParamId) {
    return vst3params::ProgramToNormalized(*mPlug, plainValue);
  }
  const int idx = vst3params::IndexOf(*mPlug, id);
  return idx >= 0 ? vst3params::ToNormalized(*mPlug->GetParam(idx), plainValue) : plainValue;
}

ParamValue Vst3Controller::getParamNormalized(ParamID id) {
  if (!mPlug) return 0.0;
  if (id == vst3params::kProgramParamId) {
    // The current program index is converted to its normalized value, the same way
    // plainParamToNormalized handles a plain value.
    return vst3params::ProgramToNormalized(*mPlug, mPlug->CurrentProgram());
  }
  const int idx = vst3params::IndexOf(*mPlug, id);
  if (idx < 0) return 0.0;
  const IParam& param = *mPlug->GetParam(idx);
  return vst3params::ToNormalized(param, param.Value());
}

tresult Vst3Controller::setParamNormalized(ParamID id, ParamValue value) {
  if (!mPlug) return kNotInitialized;
  if (std::isnan(value)) return kInvalidArgument;
  // Only the editor follows: nothing goes back to the host from here.
  if (id == vst3params::kProgramParamId) {
    // The normalized value becomes a program index, truncated by the cast. An index the instance
    // refuses gives kInvalidArgument.
    return mPlug->ApplyProgram(static_cast<int>(vst3params::ProgramToPlain(*mPlug, value)))
               ? kResultOk
               : kInvalidArgument;
  }
  const int idx = vst3params::IndexOf(*mPlug, id);
  if (idx < 0) return kInvalidArgument;
  vst3params::ApplyNormalized(*mPlug, idx, value);
  return kResultOk;
}

tresult Vst3Controller::setComponentHandler(IComponentHandler* handler) {
  // The new handler is addRef'd before the old one is released, so passing the handler already
  // held never drops its count to zero.
  if (handler) handler->addRef();
  ReleaseHeld(mHandler);
  mHandler = handler;
  return kResultOk;
}

void Vst3Controller::SendEdit(const HostNotification& notification) {
  // Edits are dropped silently with no handler or with an index outside 0 to NParams()-1.
  if (!mHandler || !mPlug || notification.paramIdx < 0 ||
      notification.paramIdx >= mPlug->NParams()) {
    return;
  }
  // A parameter's ParamID equals its index, so index 3 is reported as ParamID 3.
  const auto id = static_cast<ParamID>(notification.paramIdx);
  switch (notification.kind) {
    case HostNotification::Kind::BeginEdit:
      mHandler->beginEdit(id);
      break;
    case HostNotification::Kind::Automate:
      mHandler->performEdit(id, notification.value);
      break;
    case HostNotification::Kind::EndEdit:
      mHandler->endEdit(id);
      break;
  }
}

// --- Editor
// ---------------------------------------------------------------------------------------

IPlugView* Vst3Controller::createView(FIDString name) {
  if (!Editor() || !name || std::strcmp(name, kEditorViewType) != 0) return nullptr;
  try {
    // An allocation failure returns nullptr instead of letting the exception reach the host.
    return new Vst3View(this);
  } catch (...) {
    return nullptr;
  }
}

bool Vst3Controller::ClaimEditor(Vst3View* view) {
  // A view that already holds the editor may claim it again; any other view is refused until
  // ReleaseEditor.
  if (mEditorView && mEditorView != view) return false;
  mEditorView = view;
  return true;
}

void Vst3Controller::ReleaseEditor(Vst3View* view) {
  // A release from a view that does not hold the editor is ignored.
  if (mEditorView == view) mEditorView = nullptr;
}

// --- Programs
// -------------------------------------------------------------------------------------

tresult Vst3Controller::getUnitInfo(int32_t unitIndex, UnitInfo& info) {
  // There is only one unit, index 0.
  if (unitIndex != 0) return kInvalidArgument;
  info = {};
  info.id = kRootUnitId;
  info.parentUnitId = kNoParentUnitId;
  CopyUtf16(info.name, "Root", 128);
  info.programListId = vst3params::kProgramListId;
  return kResultOk;
}

tresult Vst3Controller::getProgramListInfo(int32_t listIndex, ProgramListInfo& info) {
  if (!mPlug) return kNotInitialized;
  if (listIndex != 0) return kInvalidArgument;
  info = {};
  info.id = vst3params::kProgramListId;
  CopyUtf16(info.name, "Factory programs", 128);
  // Each factory preset counts as one program of this list.
  info.programCount = mPlug->NPresets();
  return kResultOk;
}

tresult Vst3Controller::getProgramName(ProgramListID listId, int32_t programIndex, char16* name) {
  if (!mPlug) return kNotInitialized;
  if (!name || listId != vst3params::kProgramListId || programIndex < 0 ||
      programIndex >= mPlug->NPresets()) {
    return kInvalidArgument;
  }
  CopyUtf16(name, mPlug->GetPresetName(programIndex), 128);
  return kResultOk;
}

// Every bus belongs to the root unit.
tresult Vst3Controller::getUnitByBus(int32_t, int32_t, int32_t, int32_t, UnitID& unitId) {
  unitId = kRootUnitId;
  return kResultOk;
}

// --- Connection
// -----------------------------------------------------------------------------------

tresult Vst3Controller::connect(IConnectionPoint* other) {
  if (!other) return kInvalidArgument;
  // The peer is addRef'd before the old one is released, so reconnecting the same peer keeps it
  // alive.
  other->addRef();
  ReleaseHeld(mPeer);
  mPeer = other;
  // The processor sends its meter block when it connects; ask again in case that was first.
  SendMessage(mHostContext, mPeer, vst3ids::kMeterBlockRequest);
  return kResultOk;
}

tresult Vst3Controller::disconnect(IConnectionPoint*) {
  ReleaseHeld(mPeer);
  // The shown meter block goes back to 0 once the peer is gone.
  if (mPlug) mPlug->ShowMeters(0);
  return kResultOk;
}

tresult Vst3Controller::notify(IMessage* message) {
  if (!message) return kInvalidArgument;
  // Messages of other ids, and any message that arrives before initialize, are accepted and
  // ignored.
  if (!mPlug || !MessageIs(message, vst3ids::kMeterBlockMessage)) return kResultOk;
  IAttributeList* attributes = message->getAttributes();
  int64_t block = 0;
  // A missing list or attribute leaves the meters as they are.
  if (attributes && attributes->getInt(vst3ids::kMeterBlockKey, block) == kResultOk) {
    mPlug->ShowMeters(block);
  }
  return kResultOk;
}
