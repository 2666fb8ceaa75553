// A VST2 instance's editor as a host shows it: effEditGetRect for the size, a parent window
// of the host's own (HostParentWindow), effEditOpen with its id, effEditIdle with the parent's
// events handled, effEditClose and the parent destroyed.
#pragma once

#include <memory>

#include "bench/rt-wait/EditorRounds.h"
#include "tools/host/HostParentWindow.h"
#include "tools/host/PluginInstance.h"

namespace rtwait {

class Vst2Editor : public HostedEditor {
 public:
  explicit Vst2Editor(host::PluginInstance& plug) : mPlug(plug) {}

  bool Open() override;
  unsigned long Window() override;
  void Idle() override;
  void Close() override;

 private:
  host::PluginInstance& mPlug;
  std::unique_ptr<host::HostParentWindow> mParent;
};

}  // namespace rtwait
