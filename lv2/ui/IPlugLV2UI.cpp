/*
 * Runs the plug-in's editor as an LV2 UI. The constructor picks up the parent window, the resize
 * and touch features and the sample rate from the host; Open embeds the editor, and the host then
 * drives it through PortEvent and Idle. Values come in through PortEvent and go out through
 * SendHostNotification, which writes parameter ports with the host's write function and brackets
 * gestures with touch calls. mHeld marks the parameters being dragged, so that port updates do not
 * fight the gesture.
 */
#include "IPlugLV2UI.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/IPlugEditor.h"
#include "lv2/HostFeatures.h"

IPlugLV2UI::IPlugLV2UI(const IPlugInstanceInfo& instanceInfo, const IPlugConfig& config)
    : IPlugLV2Base(config),
      mWrite(instanceInfo.mWrite),
      mController(instanceInfo.mController),
      mHeld(std::make_unique<std::atomic<bool>[]>(static_cast<size_t>(NParams()))) {
  const LV2_Feature* const* features = instanceInfo.mFeatures;
  mParentWindow = const_cast<void*>(FeatureData(features, LV2_UI__parent));
  mResize = static_cast<const LV2UI_Resize*>(FeatureData(features, LV2_UI__resize));
  mTouch = static_cast<const LV2UI_Touch*>(FeatureData(features, LV2_UI__touch));
  // A feature whose function pointer is null counts as absent, so later calls only test mResize
  // and mTouch.
  if (mResize && !mResize->ui_resize) mResize = nullptr;
  if (mTouch && !mTouch->touch) mTouch = nullptr;
  // The editor draws the bands' responses at the plug-in's rate, when the host tells it.
  if (const std::optional<double> rate = SampleRateOf(features)) SetSampleRate(*rate);
}

PortLayout IPlugLV2UI::GetPortLayout() const { return PortLayout::Of(*this, NMeterPorts()); }

void* IPlugLV2UI::Open() {
  IPlugEditor* editor = GetGUI();
  if (!editor || !mParentWindow || !editor->OpenWindow(mParentWindow)) return nullptr;
  // The host is given the window's size in pixels: 400 by 300 at scale 2 asks for 800 by 600.
  const int scale = editor->WindowScale();
  if (mResize)
    mResize->ui_resize(mResize->handle, editor->Width() * scale, editor->Height() * scale);
  return editor->GetWindow();
}

void IPlugLV2UI::Close() {
  if (IPlugEditor* editor = GetGUI()) editor->Shutdown();
}

void IPlugLV2UI::PortEvent(uint32_t port, uint32_t bufferSize, uint32_t format,
                           const void* buffer) {
  // Only plain float values (format 0) with a float-sized buffer are taken; anything else is
  // dropped.
  if (format != 0 || bufferSize != sizeof(float) || !buffer) return;
  float value;
  std::memcpy(&value, buffer, sizeof value);
  const PortLayout layout = GetPortLayout();
  if (port >= layout.FirstMeter() && port < layout.NPorts()) {
    OnMeterPortEvent(static_cast<int>(port - layout.FirstMeter()), value);
    return;
  }
  if (port < layout.FirstParam() || port >= layout.FirstMeter()) return;
  const int idx = static_cast<int>(port - layout.FirstParam());
  IParam* param = GetParam(idx);
  // Ignored while the parameter is held, so the host's echo of earlier writes does not move the
  // control under the user's hand, and when the port already shows the parameter's own value.
  if (std::isnan(value) || mHeld[idx].load() ||
      value == static_cast<float>(PortValueOf(idx, param->Value()))) {
    return;
  }
  SetParameterFromHost(idx, param->GetNormalized(ParamValueOfPort(idx, value)));
}

int IPlugLV2UI::Idle() {
  if (IPlugEditor* editor = GetGUI()) editor->Idle();
  // Returning 0 tells the host through the idle interface that the UI is still open.
  return 0;
}

// --- Gestures ------------------------------------------------------------------------------------

void IPlugLV2UI::SendHostNotification(const HostNotification& notification) {
  const int idx = notification.paramIdx;
  if (idx < 0 || idx >= NParams()) return;
  switch (notification.kind) {
    case HostNotification::Kind::BeginEdit:
      mHeld[idx].store(true);
      Touch(idx, true);
      break;
    case HostNotification::Kind::Automate: {
      // Without a host write function, edits stay in the editor.
      if (!mWrite) return;
      // Normalised to the parameter's value, then to port units: the reverse of PortEvent's
      // conversion.
      const float value =
          static_cast<float>(PortValueOf(idx, GetParam(idx)->GetNonNormalized(notification.value)));
      mWrite(mController, GetPortLayout().FirstParam() + static_cast<uint32_t>(idx), sizeof value,
             0, &value);
      break;
    }
    case HostNotification::Kind::EndEdit:
      mHeld[idx].store(false);
      Touch(idx, false);
      break;
  }
}

void IPlugLV2UI::Touch(int paramIdx, bool grabbed) {
  if (!mTouch) return;
  mTouch->touch(mTouch->handle, GetPortLayout().FirstParam() + static_cast<uint32_t>(paramIdx),
                grabbed);
}
