/*
 * Implements the host-facing editor view around the controller's IPlugEditor. attached claims the
 * editor from the controller, opens its window, tells the plug-in the GUI is open and looks for a
 * run loop. removed undoes these steps in reverse. mAttached, mFrame and mRunLoop are the only
 * state; the last two hold references that ReleaseHeld drops. Sizes come from Size, the editor's
 * size times its integer window scale.
 */
#include "Vst3View.h"

#include <cmath>
#include <cstring>

#include "core/IPlugEditor.h"
#include "vst3/Vst3Controller.h"

using namespace vst3;

// controller is dereferenced without a check, so it must not be null. The destructor drops this
// reference last.
Vst3View::Vst3View(Vst3Controller* controller) : mController(controller) { mController->addRef(); }

Vst3View::~Vst3View() {
  // A host that releases the view without calling removed still gets the window closed and the
  // editor claim returned. This must happen while mController is still referenced.
  if (mAttached) removed();
  ReleaseHeld(mFrame);
  mController->release();
}

tresult Vst3View::queryInterface(const char* iid, void** obj) {
  return AnswerQuery(iid, obj,
                     {Offer<FUnknown, IPlugView>(this), Offer<IPlugView>(this),
                      Offer<IPlugViewContentScaleSupport>(this), Offer<ITimerHandler>(this)});
}

tresult Vst3View::isPlatformTypeSupported(FIDString type) {
  return type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultTrue : kResultFalse;
}

// --- Attachment ---------------------------------------------------------------------------------

tresult Vst3View::attached(void* parent, FIDString type) {
  IPlugEditor* editor = mController->Editor();
  // These checks run before the parent check, so a null parent with a wrong type answers
  // kResultFalse, not kInvalidArgument.
  if (!editor || mAttached || isPlatformTypeSupported(type) != kResultTrue) return kResultFalse;
  if (!parent) return kInvalidArgument;
  if (!mController->ClaimEditor(this)) return kResultFalse;
  if (!editor->OpenWindow(parent)) {
    // The claim is given back so a failed open leaves the controller as it was before the call.
    mController->ReleaseEditor(this);
    return kResultFalse;
  }
  // Must be set before FindRunLoop, which returns at once while the view is not attached.
  mAttached = true;
  mController->Plug()->OnGUIOpen();
  FindRunLoop();
  return kResultOk;
}

tresult Vst3View::removed() {
  if (!mAttached) return kResultFalse;
  StopTimer();
  mAttached = false;
  IPlugEditor* editor = mController->Editor();
  // Plug is checked here but used unchecked in attached.
  if (IPlugVST3* plug = mController->Plug()) plug->OnGUIClose();
  // Gestures still queued reach the host from here, on its thread.
  if (editor) editor->CloseWindow();
  mController->ReleaseEditor(this);
  return kResultOk;
}

void Vst3View::FindRunLoop() {
  if (!mAttached || mRunLoop) return;
  for (FUnknown* source : {static_cast<FUnknown*>(mFrame), mController->HostContext(),
                           mController->FactoryContext()}) {
    IRunLoop* runLoop = QueryHost<IRunLoop>(source);
    // A source without a run loop, or one that refuses the timer, is skipped (the refusing one is
    // released). If all fail, mRunLoop stays null and later calls retry.
    if (!runLoop) continue;
    if (runLoop->registerTimer(this, kTimerMs) == kResultOk) {
      mRunLoop = runLoop;
      return;
    }
    runLoop->release();
  }
}

void Vst3View::StopTimer() {
  if (!mRunLoop) return;
  mRunLoop->unregisterTimer(this);
  ReleaseHeld(mRunLoop);
}

void Vst3View::onTimer() {
  // The host may remove or release this view from inside a call we make here.
  addRef();
  if (mAttached) {
    if (IPlugEditor* editor = mController->Editor()) editor->Idle();
  }
  release();
}

tresult Vst3View::setFrame(IPlugFrame* frame) {
  // The new frame is referenced before the old one is released, so passing the same frame twice
  // cannot free it in between.
  if (frame) frame->addRef();
  ReleaseHeld(mFrame);
  mFrame = frame;
  FindRunLoop();
  return kResultOk;
}

tresult Vst3View::onFocus(TBool) {
  FindRunLoop();
  return kResultOk;
}

// --- Size and scale -----------------------------------------------------------------------------

ViewRect Vst3View::Size() {
  IPlugEditor* editor = mController->Editor();
  if (!editor) return {0, 0, 0, 0};
  const int scale = editor->WindowScale();
  // For example, a 400 by 300 editor at scale 2 gives {0, 0, 800, 600}. With no editor the rect is
  // all zero.
  return {0, 0, editor->Width() * scale, editor->Height() * scale};
}

tresult Vst3View::getSize(ViewRect* size) {
  if (!size) return kInvalidArgument;
  FindRunLoop();
  *size = Size();
  return kResultOk;
}

tresult Vst3View::onSize(ViewRect* newSize) {
  if (!newSize) return kInvalidArgument;
  FindRunLoop();
  // The editor has one size per scale; whatever the host's container does, ours stays.
  return kResultOk;
}

tresult Vst3View::checkSizeConstraint(ViewRect* rect) {
  if (!rect) return kInvalidArgument;
  const ViewRect size = Size();
  // Keeps the host's origin and forces the fixed extent. For example, left 10 and top 20 with an
  // 800 by 600 size give right 810 and bottom 620. The answer is always kResultTrue.
  rect->right = rect->left + size.right;
  rect->bottom = rect->top + size.bottom;
  return kResultTrue;
}

tresult Vst3View::setContentScaleFactor(float factor) {
  IPlugEditor* editor = mController->Editor();
  // Rejects NaN, infinities, zero and negative factors.
  if (!editor || !std::isfinite(factor) || factor <= 0.0f) return kResultFalse;
  // The factor reaches the editor even when detached; only an attached window is resized, and only
  // when RescaleWindow reports that it did.
  editor->SetHostScale(factor);
  if (mAttached && editor->RescaleWindow() && mFrame) {
    ViewRect size = Size();
    mFrame->resizeView(this, &size);
  }
  return kResultTrue;
}
