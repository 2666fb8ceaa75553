// The editor of one VST 3 instance shown the way a host shows it: a view made by the
// controller, the host's content scale given before attaching, a top-level parent window of the
// host's own at the view's size, the handler as frame (offering the run loop or not), attached
// as "X11EmbedWindowID". The test's thread is the host's user-interface thread: it pumps the run
// loop. Input goes through xdotool at editor coordinates.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/vst3/Vst3TestSupport.h"
#include "tools/host/HostParentWindow.h"

namespace vst3test {

class ViewSession {
 public:
  // scale > 0 is given as the host's content scale; withRunLoop: the frame offers one.
  ViewSession(Instance& instance, float scale = 0.0f, bool withRunLoop = true);
  ~ViewSession();

  IPlugView& View() { return *mView; }
  RunLoop& Loop() { return mRunLoop; }
  host::HostParentWindow& Parent() { return *mParent; }
  int Scale() const { return mScale; }

  // Attaches to a new parent (asserting success) and waits for the first picture.
  void Attach();
  // Removes the view; the parent stays until the next attachment.
  void Remove();
  // The host's content scale changes while attached; the parent follows the view's new size.
  void Rescale(float scale);
  unsigned long EditorWindow() { return mParent ? mParent->firstChild() : 0; }
  std::vector<uint32_t> Pixels();
  void Click(int x, int y);
  // Pumps the run loop (when pump is true) and the parent until the condition holds or
  // timeoutMs passed; returns its last answer.
  bool WaitFor(const std::function<bool()>& condition, bool pump = true, int timeoutMs = 3000);

 private:
  Instance& mInstance;
  IPlugView* mView = nullptr;
  RunLoop mRunLoop;
  std::unique_ptr<host::HostParentWindow> mParent;
  int mScale = 1;
  bool mAttached = false;
};

}  // namespace vst3test
