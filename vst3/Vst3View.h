// The editor as the host's view object: the product's X11 editor (IPlugEditor) opened as one
// child window of the host's parent for "X11EmbedWindowID", its fixed size (the editor's size
// times the presentation scale, in physical pixels), the host's content scale, and the timer
// on the host's run loop that carries the editor's gestures to the host.
//
// Threads: every method on the host's user-interface thread, onTimer included (the host's run
// loop calls it). The run loop is looked for on the frame (IPlugFrame), the controller's and
// the factory's host contexts whenever the view is attached and has none yet (attached,
// setFrame, getSize, onSize, onFocus): until one is found the editor draws and takes input on
// its own thread, and its gestures wait in its queue for the first timer tick or for removed.
//
// Re-entrancy: the host may answer a gesture (from inside onTimer) by removing or releasing the
// view; onTimer keeps a reference for its own duration, and removed unregisters the timer
// before anything else. One child window is kept for the whole attachment (hosts embedding
// through XEmbed destroy their socket when it goes): a new content scale while attached resizes
// that window and asks the frame to follow (IPlugFrame::resizeView, which hosts answer with
// onSize, maybe from inside the call).
#pragma once

#include "vst3/Vst3Object.h"
#include "vst3/abi/Vst3View.h"

class Vst3Controller;

class Vst3View final : public vst3::Vst3Object<vst3::IPlugView, vst3::IPlugViewContentScaleSupport,
                                               vst3::ITimerHandler> {
 public:
  static constexpr uint64_t kTimerMs = 20;

  // Holds a reference to the controller for the view's life.
  explicit Vst3View(Vst3Controller* controller);

  vst3::tresult queryInterface(const char* iid, void** obj) override;

  // IPlugView
  vst3::tresult isPlatformTypeSupported(vst3::FIDString type) override;
  vst3::tresult attached(void* parent, vst3::FIDString type) override;
  vst3::tresult removed() override;
  // We read the window system's events ourselves: the host's forwarding is not taken.
  vst3::tresult onWheel(float) override { return vst3::kResultFalse; }
  vst3::tresult onKeyDown(vst3::char16, int16_t, int16_t) override { return vst3::kResultFalse; }
  vst3::tresult onKeyUp(vst3::char16, int16_t, int16_t) override { return vst3::kResultFalse; }
  vst3::tresult getSize(vst3::ViewRect* size) override;
  vst3::tresult onSize(vst3::ViewRect* newSize) override;
  vst3::tresult onFocus(vst3::TBool) override;
  vst3::tresult setFrame(vst3::IPlugFrame* frame) override;
  vst3::tresult canResize() override { return vst3::kResultFalse; }
  vst3::tresult checkSizeConstraint(vst3::ViewRect* rect) override;

  // IPlugViewContentScaleSupport
  vst3::tresult setContentScaleFactor(float factor) override;

  // ITimerHandler: delivers the editor's queued gestures.
  void onTimer() override;

 private:
  ~Vst3View() override;

  vst3::ViewRect Size();
  void FindRunLoop();
  void StopTimer();

  Vst3Controller* mController;
  vst3::IPlugFrame* mFrame = nullptr;
  vst3::IRunLoop* mRunLoop = nullptr;
  bool mAttached = false;
};
