// The user at the editor, on a thread of its own: every quarter second while an editor window
// is shown, xdotool either drags the Ratio knob (up one time, down the next, in small steps
// so each step is a separate change) or clicks one of the three band switches (Warmth,
// Boxiness, Click in turn). Points come from the editor's layout (product/TundraxLayout.h), at
// scale 1, relative to the editor window.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace rtwait {

class EditorUser {
 public:
  EditorUser();
  // Stops after the gesture in progress and joins.
  ~EditorUser();
  EditorUser(const EditorUser&) = delete;
  EditorUser& operator=(const EditorUser&) = delete;

  // Gestures go to this editor window from now on.
  void Show(unsigned long window);
  // No more gestures; returns once the one in progress has ended.
  void Hide();
  // Gestures that xdotool carried out.
  int64_t Gestures() const { return mGestures.load(); }

 private:
  void Run();
  bool Perform(unsigned long window, int64_t step);

  std::mutex mMutex;  // held for a whole gesture
  std::condition_variable mWake;
  unsigned long mWindow = 0;
  bool mStop = false;
  std::atomic<int64_t> mGestures{0};
  std::thread mThread;
};

}  // namespace rtwait
