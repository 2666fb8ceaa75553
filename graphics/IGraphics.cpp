// Lifecycle, layout and the binding between controls and plug-in parameters.
#include "IGraphics.h"

#include "BackgroundControl.h"
#include "LICE_Bitmap.h"
#include "core/IPlugBase.h"

// A non-positive fps, such as 0, gives kDefaultFPS (25).
IGraphics::IGraphics(IPlugBase* plug, int w, int h, int fps)
    : mPlug(plug), mWidth(w), mHeight(h), mFPS(fps > 0 ? fps : kDefaultFPS) {}

// Controls go from the last to the first, after the key catcher, as they were made.
IGraphics::~IGraphics() {
  mKeyCatcher.reset();
  while (!mControls.empty()) mControls.pop_back();
}

// Both rasters start at 0 by 0, so no pixels are allocated until PrepBackBuffer resizes the back
// buffer.
void IGraphics::PrepDraw() {
  // The back buffer's pixels are made at the first drawing: hosts create many instances whose
  // editors never open.
  mDrawBitmap = std::make_unique<LICE_SysBitmap>(0, 0);
  mTmpBitmap = std::make_unique<LICE_MemBitmap>(0, 0, 4);
}

bool IGraphics::PrepBackBuffer() {
  if (!mDrawBitmap) return false;
  // Resizes only when the size differs, so repeated passes at the same size keep the existing
  // pixels.
  if (mDrawBitmap->getWidth() != mWidth || mDrawBitmap->getHeight() != mHeight) {
    mDrawBitmap->resize(mWidth, mHeight);
  }
  // Null bits mean the resize could not allocate.
  return mDrawBitmap->getBits() != nullptr;
}

// --- Gesture notifications --------------------------------------------------------------------

void IGraphics::SetEditorThread() {
  std::lock_guard lock(mQueueMutex);
  mEditorThread = std::this_thread::get_id();
}

void IGraphics::ForgetEditorThread() {
  std::lock_guard lock(mQueueMutex);
  // Only the registered thread clears itself, so a newer editor thread that has replaced it keeps
  // its registration.
  if (mEditorThread == std::this_thread::get_id()) mEditorThread = std::thread::id();
}

bool IGraphics::DeferHostNotification(const HostNotification& notification) {
  std::lock_guard lock(mQueueMutex);
  // With no registered thread, or on any other thread, nothing is queued and the caller sends the
  // notification itself.
  if (mEditorThread == std::thread::id() || std::this_thread::get_id() != mEditorThread) {
    return false;
  }
  mQueue.push_back(notification);
  return true;
}

std::vector<HostNotification> IGraphics::TakeHostNotifications() {
  std::lock_guard lock(mQueueMutex);
  std::vector<HostNotification> taken;
  // Swapping empties the queue and returns its entries oldest first; the caller sends them after
  // the lock is released.
  taken.swap(mQueue);
  return taken;
}

void IGraphics::SendToHost(const std::vector<HostNotification>& notifications) {
  // Without a plug-in the notifications are dropped.
  if (!mPlug) return;
  for (const HostNotification& n : notifications) mPlug->SendHostNotification(n);
}

void IGraphics::Idle() { SendToHost(TakeHostNotifications()); }

// --- Layout ---------------------------------------------------------------------------------

void IGraphics::AttachBackground(int id, const char* name) {
  IBitmap bitmap = LoadIBitmap(id, name, 1);
  auto control = std::make_unique<BackgroundControl>(bitmap);
  control->SetGraphics(this);
  // Index 0 puts it beneath every other control; each control attached earlier moves up one index,
  // which changes the indices AttachControl returned.
  mControls.insert(mControls.begin(), std::move(control));
}

void IGraphics::AttachPanelBackground(const IColor* color) {
  auto control =
      std::make_unique<BackgroundControl>(IRECT(0, 0, mWidth, mHeight), color ? *color : IColor());
  control->SetGraphics(this);
  mControls.insert(mControls.begin(), std::move(control));
}

int IGraphics::AttachControl(IGraphicsControl* control) {
  if (!control) return -1;
  control->SetGraphics(this);
  mControls.emplace_back(control);
  return NControls() - 1;
}

void IGraphics::AttachKeyCatcher(IGraphicsControl* control) {
  if (control) control->SetGraphics(this);
  // Any previous key catcher is deleted here; a null control just removes it.
  mKeyCatcher.reset(control);
}

void IGraphics::SetStrictDrawing(bool strict) {
  mStrict = strict;
  SetAllControlsDirty();
}

IGraphicsControl* IGraphics::GetControl(int idx) {
  return idx >= 0 && idx < NControls() ? mControls[static_cast<size_t>(idx)].get() : nullptr;
}

// --- Controls bound to one parameter --------------------------------------------------------

namespace {
IParam* ParamOf(IPlugBase* plug, int paramIdx) {
  return plug && paramIdx >= 0 && paramIdx < plug->NParams() ? plug->GetParam(paramIdx) : nullptr;
}
}  // namespace

void IGraphics::SetParameterFromPlug(int paramIdx, double normalizedValue) {
  for (auto& control : mControls) {
    // A control may take the parameter both as its own and as an aux, so both checks run;
    // AuxParamIdx gives the aux slot or a negative value.
    if (control->ParamIdx() == paramIdx) control->SetValueFromPlug(normalizedValue);
    const int aux = control->AuxParamIdx(paramIdx);
    if (aux >= 0) control->SetAuxParamValueFromPlug(aux, normalizedValue);
  }
}

void IGraphics::SetParameterValueFromPlug(int paramIdx, double value) {
  if (IParam* param = ParamOf(mPlug, paramIdx)) {
    // The parameter normalises the real value; the qualified call runs this class's walk even
    // where a platform class overrides SetParameterFromPlug.
    IGraphics::SetParameterFromPlug(paramIdx, param->GetNormalized(value));
  }
}

void IGraphics::GrayOutControl(int paramIdx, bool gray) {
  for (auto& control : mControls) {
    if (control->ParamIdx() == paramIdx) control->GrayOut(gray);
  }
}

void IGraphics::HideControl(int paramIdx, bool hide) {
  for (auto& control : mControls) {
    if (control->ParamIdx() == paramIdx) control->Hide(hide);
  }
}

void IGraphics::ClampControl(int paramIdx, double lo, double hi, bool normalized) {
  // Real bounds are normalised first; for an unknown parameter no control is clamped.
  if (!normalized) {
    IParam* param = ParamOf(mPlug, paramIdx);
    if (!param) return;
    lo = param->GetNormalized(lo);
    hi = param->GetNormalized(hi);
  }
  for (auto& control : mControls) {
    if (control->ParamIdx() == paramIdx) control->SetClamp(lo, hi);
  }
}

void IGraphics::SetControlsFromUserInput(int paramIdx, double value) {
  for (auto& control : mControls) {
    if (control->ParamIdx() == paramIdx) control->SetValueFromUserInput(value);
  }
}

void IGraphics::SetAllControlsDirty() {
  for (auto& control : mControls) control->SetDirty();
}

void IGraphics::SetControlFromPlug(int controlIdx, double normalizedValue) {
  if (IGraphicsControl* control = GetControl(controlIdx))
    control->SetValueFromPlug(normalizedValue);
}

void IGraphics::AssignParamNameToolTips() {
  for (auto& control : mControls) {
    // Controls bound to no parameter, such as backgrounds with ParamIdx -1, are skipped because
    // ParamOf gives null.
    if (IParam* param = ParamOf(mPlug, control->ParamIdx())) {
      control->SetTooltip(param->GetNameForHost());
    }
  }
}

void IGraphics::OnGUIIdle() {
  for (auto& control : mControls) control->OnGUIIdle();
}
