// The LV2 UI binding: the plug-in's editor as an LV2 X11 UI, a separate binary a host loads
// beside the plug-in. The UI holds a plug-in instance of its own that never processes audio;
// it only carries the parameter values the editor shows and edits. The two instances meet
// through ports alone:
// - the host's port events set the UI instance's parameters (and the editor shows them) and
//   feed the meters (OnMeterPortEvent);
// - the editor's gestures become port writes in the ports' units (IPlugLV2Base::PortValueOf),
//   bracketed by the host's touch feature (ui:touch) when it offers one.
// Port order is the plug-in's (PortLayout.h). The UI instance takes the sample rate the host's
// options announce (param:sampleRate), so what the editor computes from it matches the plug-in.
//
// Threads: the host calls Open, PortEvent, Idle and Close on its UI thread. The editor runs on
// a thread of its own and queues its gestures; Idle delivers them, so the host's write function
// and touch feature are called on the host's UI thread (or on the editor's thread when the host
// stops idling, see IGraphicsX11.h). Nothing here takes a lock: parameter values are atomics
// (IPlugBase.h), and so are the flags of the controls the user holds.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>

#include "lv2/IPlugLV2Base.h"
#include "lv2/PortLayout.h"

// What the entry point knows of one instance when it makes it (see MakePlug).
struct IPlugInstanceInfo {
  LV2UI_Write_Function mWrite = nullptr;
  LV2UI_Controller mController = nullptr;
  const LV2_Feature* const* mFeatures = nullptr;
  // Whether the instance builds its editor.
  bool mWithEditor = true;
};

class IPlugLV2UI : public IPlugLV2Base {
 public:
  IPlugLV2UI(const IPlugInstanceInfo& instanceInfo, const IPlugConfig& config);
  ~IPlugLV2UI() override = default;

  // --- Meter ports, supplied by the product -----------------------------------------------------

  virtual int NMeterPorts() const { return 0; }
  // A meter port's new value (as the plug-in wrote it), on the host's UI thread.
  virtual void OnMeterPortEvent(int, float) {}

  // --- Called by the entry points (LV2UIEntry.cpp) ----------------------------------------------

  // Opens the editor inside the host's window (ui:parent) and tells the host its size
  // (ui:resize). Null when there is no editor, no parent or the window cannot be opened;
  // otherwise the editor's X window id.
  void* Open();
  // Closes the editor and waits for its thread; called without the mutex before destruction.
  void Close();
  // A port's new value from the host. Only float control values (format 0) are taken; a
  // parameter's port value is read as the plug-in reads it (ParamValueOfPort), clamped into the
  // range, a not-a-number ignored. While the user holds a parameter's control, the host's values
  // for it (echoes of our own writes) are ignored.
  void PortEvent(uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer);
  // The host's idle call: delivers the editor's queued gestures. Returns 0 (the UI is open).
  int Idle();

  PortLayout GetPortLayout() const;

  // --- Operations of the base -------------------------------------------------------------------

  // A gesture's begin and end become touch calls (and mark the control held until the end), an
  // automate a port write of the value as the port carries it (PortValueOf).
  void SendHostNotification(const HostNotification& notification) override;

 private:
  void Touch(int paramIdx, bool grabbed);

  LV2UI_Write_Function mWrite;
  LV2UI_Controller mController;
  void* mParentWindow = nullptr;
  const LV2UI_Resize* mResize = nullptr;
  const LV2UI_Touch* mTouch = nullptr;
  // Per parameter: the user holds its control (from its begin-edit to its end-edit).
  std::unique_ptr<std::atomic<bool>[]> mHeld;
};

// The entry point makes each UI instance through this function, which the product defines, and
// answers for the UI with this URI.
IPlugLV2UI* MakePlug(const IPlugInstanceInfo& instanceInfo);
extern const char* const kPlugUIURI;
