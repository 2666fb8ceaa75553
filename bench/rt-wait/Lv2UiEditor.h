// The LV2 UI (TundraxUI.so) as an LV2 host shows it: the library loaded through
// lv2ui_descriptor and kept mapped (hosts keep UI libraries), each opening an instance made
// inside a parent window of the host's own (ui:parent), with the host's write function and
// ui:touch (both slow, see SlowHost.h; the written values go to the control ports) and
// ui:idleInterface. Each idle call also sends the UI the meter outputs and the automated
// parameters' values as port events.
#pragma once

#include <lv2/ui/ui.h>

#include <memory>
#include <vector>

#include "bench/rt-wait/ControlPorts.h"
#include "bench/rt-wait/EditorRounds.h"
#include "tools/host/HostParentWindow.h"

namespace rtwait {

class Lv2UiEditor : public HostedEditor {
 public:
  // `echoed`: the parameters whose values the host sends the UI on each idle call.
  Lv2UiEditor(ControlPorts& ports, std::vector<uint32_t> echoed);
  ~Lv2UiEditor() override;
  Lv2UiEditor(const Lv2UiEditor&) = delete;
  Lv2UiEditor& operator=(const Lv2UiEditor&) = delete;

  bool Open() override;
  unsigned long Window() override;
  void Idle() override;
  void Close() override;

 private:
  static void Write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                    const void* buffer);
  static void Touch(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed);
  void SendPort(uint32_t port, float value);

  ControlPorts& mPorts;
  std::vector<uint32_t> mEchoed;
  void* mLibrary = nullptr;
  const LV2UI_Descriptor* mDescriptor = nullptr;
  const LV2UI_Idle_Interface* mIdle = nullptr;
  LV2UI_Touch mTouch{this, &Lv2UiEditor::Touch};
  std::unique_ptr<host::HostParentWindow> mParent;
  LV2UI_Handle mHandle = nullptr;
  LV2UI_Widget mWidget = nullptr;
};

}  // namespace rtwait
