// The controller half of the plug-in, as the host's edit-controller object: the parameters'
// descriptions, texts and the values the host shows, the program list (IUnitInfo), the editor's
// views and the way the editor's gestures reach the host. It holds a product instance with the
// editor and no running processing (IPlugVST3.h), and offers IEditController, IUnitInfo and
// IConnectionPoint (through which the processor's meter block number arrives).
//
// Threads: every method on the host's user-interface thread, as the host's model has it. The
// editor's gestures are queued by the editor and leave through the component handler only on
// that thread (a view's run-loop timer or its removal; IPlugVST3::SendHostNotification);
// nothing here ever calls the handler from inside a host call (setParamNormalized,
// setComponentState and setState never do), so a host holding its own lock around those calls
// cannot deadlock on us.
#pragma once

#include <memory>

#include "vst3/IPlugVST3.h"
#include "vst3/Vst3Object.h"
#include "vst3/abi/Vst3Controller.h"

class Vst3View;

class Vst3Controller final
    : public vst3::Vst3Object<vst3::IEditController, vst3::IUnitInfo, vst3::IConnectionPoint>,
      private IVst3EditSink {
 public:
  // factoryContext: what the host gave the factory (IPluginFactory3::setHostContext), or null.
  Vst3Controller(Vst3PlugMaker maker, vst3::FUnknown* factoryContext);

  vst3::tresult queryInterface(const char* iid, void** obj) override;

  // IPluginBase
  vst3::tresult initialize(vst3::FUnknown* context) override;
  vst3::tresult terminate() override;

  // IEditController
  vst3::tresult setComponentState(vst3::IBStream* state) override;
  vst3::tresult setState(vst3::IBStream* state) override;
  vst3::tresult getState(vst3::IBStream* state) override;
  int32_t getParameterCount() override;
  vst3::tresult getParameterInfo(int32_t paramIndex, vst3::ParameterInfo& info) override;
  vst3::tresult getParamStringByValue(vst3::ParamID id, vst3::ParamValue valueNormalized,
                                      vst3::char16* string) override;
  vst3::tresult getParamValueByString(vst3::ParamID id, vst3::char16* string,
                                      vst3::ParamValue& valueNormalized) override;
  vst3::ParamValue normalizedParamToPlain(vst3::ParamID id,
                                          vst3::ParamValue valueNormalized) override;
  vst3::ParamValue plainParamToNormalized(vst3::ParamID id, vst3::ParamValue plainValue) override;
  vst3::ParamValue getParamNormalized(vst3::ParamID id) override;
  vst3::tresult setParamNormalized(vst3::ParamID id, vst3::ParamValue value) override;
  vst3::tresult setComponentHandler(vst3::IComponentHandler* handler) override;
  vst3::IPlugView* createView(vst3::FIDString name) override;

  // IUnitInfo: one root unit with the factory programs as its program list.
  int32_t getUnitCount() override { return 1; }
  vst3::tresult getUnitInfo(int32_t unitIndex, vst3::UnitInfo& info) override;
  int32_t getProgramListCount() override { return 1; }
  vst3::tresult getProgramListInfo(int32_t listIndex, vst3::ProgramListInfo& info) override;
  vst3::tresult getProgramName(vst3::ProgramListID listId, int32_t programIndex,
                               vst3::char16* name) override;
  vst3::tresult getProgramInfo(vst3::ProgramListID, int32_t, const char*, vst3::char16*) override {
    return vst3::kResultFalse;
  }
  vst3::tresult hasProgramPitchNames(vst3::ProgramListID, int32_t) override {
    return vst3::kResultFalse;
  }
  vst3::tresult getProgramPitchName(vst3::ProgramListID, int32_t, int16_t, vst3::char16*) override {
    return vst3::kResultFalse;
  }
  vst3::UnitID getSelectedUnit() override { return vst3::kRootUnitId; }
  vst3::tresult selectUnit(vst3::UnitID) override { return vst3::kResultOk; }
  vst3::tresult getUnitByBus(int32_t, int32_t, int32_t, int32_t, vst3::UnitID& unitId) override;
  vst3::tresult setUnitProgramData(int32_t, int32_t, vst3::IBStream*) override {
    return vst3::kNotImplemented;
  }

  // IConnectionPoint
  vst3::tresult connect(vst3::IConnectionPoint* other) override;
  vst3::tresult disconnect(vst3::IConnectionPoint* other) override;
  vst3::tresult notify(vst3::IMessage* message) override;

  // --- For the views
  // ------------------------------------------------------------------------------

  // The instance (null before initialize) and its editor (null without one).
  IPlugVST3* Plug() { return mPlug.get(); }
  IPlugEditor* Editor() { return mPlug ? mPlug->GetGUI() : nullptr; }
  // One view at a time shows the editor: false while another holds it.
  bool ClaimEditor(Vst3View* view);
  void ReleaseEditor(Vst3View* view);
  // The host objects a view may find the host's run loop on besides its frame.
  vst3::FUnknown* HostContext() { return mHostContext; }
  vst3::FUnknown* FactoryContext() { return mFactoryContext; }

 private:
  ~Vst3Controller() override;

  void SendEdit(const HostNotification& notification) override;
  void ShutDownEditor();

  const Vst3PlugMaker mMaker;
  std::unique_ptr<IPlugVST3> mPlug;
  vst3::FUnknown* mFactoryContext = nullptr;
  vst3::FUnknown* mHostContext = nullptr;
  vst3::IComponentHandler* mHandler = nullptr;
  vst3::IConnectionPoint* mPeer = nullptr;
  Vst3View* mEditorView = nullptr;
};
