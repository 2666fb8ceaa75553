/*
 * Hosts the LV2 UI for the editor rounds. The constructor loads the library once and looks up its
 * descriptor and idle interface. Open instantiates a UI in a new parent window and seeds every
 * parameter port. Idle pushes the echoed parameter values and the meters, idles the UI and pumps
 * the parent's events. Close tears down the instance and the window. UI writes and touches arrive
 * through static callbacks that sleep like a slow host; writes land in the shared control ports.
 */
#include "bench/rt-wait/Lv2UiEditor.h"

#include <dlfcn.h>

#include <cstdint>
#include <utility>

#include "bench/rt-wait/SlowHost.h"
#include "product/TundraxLayout.h"

namespace rtwait {
namespace {

constexpr const char* kPluginUri = "urn:orvalline:tundrax";

}  // namespace

Lv2UiEditor::Lv2UiEditor(ControlPorts& ports, std::vector<uint32_t> echoed)
    : mPorts(ports), mEchoed(std::move(echoed)) {
  // RTLD_NODELETE keeps the library mapped after dlclose, so each round's instances come from the
  // same loaded copy.
  mLibrary = dlopen(TUNDRAX_LV2UI_BINARY, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  auto entry = mLibrary
                   ? reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(mLibrary, "lv2ui_descriptor"))
                   : nullptr;
  // Index 0 is taken as the UI. A missing library or symbol leaves the descriptor null, and every
  // Open then fails.
  mDescriptor = entry ? entry(0) : nullptr;
  if (mDescriptor && mDescriptor->extension_data) {
    mIdle = static_cast<const LV2UI_Idle_Interface*>(
        mDescriptor->extension_data(LV2_UI__idleInterface));
  }
}

Lv2UiEditor::~Lv2UiEditor() {
  // The instance is cleaned up before dlclose, because cleanup is code inside the library.
  if (mHandle) Close();
  if (mLibrary) dlclose(mLibrary);
}

bool Lv2UiEditor::Open() {
  // Both are required, since Idle calls through mIdle on every round.
  if (!mDescriptor || !mIdle) return false;
  mParent = std::make_unique<host::HostParentWindow>(tundrax::layout::kEditorWidth,
                                                     tundrax::layout::kEditorHeight, "rt-wait");
  const LV2_Feature parent{LV2_UI__parent, reinterpret_cast<void*>(mParent->id())};
  const LV2_Feature touch{LV2_UI__touch, &mTouch};
  // This feature carries no data; it only announces that the host will call the idle interface.
  const LV2_Feature idle{LV2_UI__idleInterface, nullptr};
  const LV2_Feature* features[] = {&parent, &touch, &idle, nullptr};
  mHandle = mDescriptor->instantiate(mDescriptor, kPluginUri, TUNDRAX_LV2_BUNDLE,
                                     &Lv2UiEditor::Write, this, &mWidget, features);
  if (!mHandle) {
    mParent.reset();
    return false;
  }
  // Every parameter port is sent its current value, so a fresh UI starts in step with the plug-in.
  for (uint32_t param = 0; param < lv2test::kNumParams; ++param) {
    SendPort(lv2test::kFirstParamPort + param, mPorts.Get(param));
  }
  return true;
}

unsigned long Lv2UiEditor::Window() { return reinterpret_cast<unsigned long>(mWidget); }

void Lv2UiEditor::Idle() {
  for (uint32_t param : mEchoed) SendPort(lv2test::kFirstParamPort + param, mPorts.Get(param));
  // Ports from the gain-reduction port to the last one are meters. The meter index is the port
  // minus that first meter port.
  for (uint32_t port = lv2test::kGainReductionPort; port < lv2test::kNumPorts; ++port) {
    SendPort(port, mPorts.Meter(port - lv2test::kGainReductionPort));
  }
  mIdle->idle(mHandle);
  mParent->pump();
}

void Lv2UiEditor::Close() {
  mDescriptor->cleanup(mHandle);
  mHandle = nullptr;
  mWidget = nullptr;
  mParent.reset();
}

void Lv2UiEditor::SendPort(uint32_t port, float value) {
  mDescriptor->port_event(mHandle, port, sizeof value, 0, &value);
}

void Lv2UiEditor::Write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                        const void* buffer) {
  // The sleep comes first, even for writes that are then ignored, so every UI write costs its
  // thread the full delay.
  SlowNotification();
  auto* self = static_cast<Lv2UiEditor*>(controller);
  // Only float-protocol writes (format 0) of one float to a parameter port pass. Writes to meter
  // ports and other formats are dropped.
  if (format != 0 || size != sizeof(float) || port < lv2test::kFirstParamPort ||
      port >= lv2test::kGainReductionPort) {
    return;
  }
  self->mPorts.Set(port - lv2test::kFirstParamPort, *static_cast<const float*>(buffer));
}

void Lv2UiEditor::Touch(LV2UI_Feature_Handle, uint32_t, bool) { SlowNotification(); }

}  // namespace rtwait
