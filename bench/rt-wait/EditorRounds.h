// The host's GUI thread during the busy phase: it opens the plug-in's editor, idles it at
// about 30 Hz while the user (EditorUser) works on it, and closes it, a few rounds spread over
// the phase. Each round keeps the editor open for most of its share of the phase.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "bench/rt-wait/EditorUser.h"

namespace rtwait {

// One format's editor as its host shows it. Every call comes from the GUI thread.
class HostedEditor {
 public:
  virtual ~HostedEditor() = default;
  // Opens the editor inside a parent window of the host's own; false when it did not open.
  virtual bool Open() = 0;
  // The editor's X window, 0 while there is none yet.
  virtual unsigned long Window() = 0;
  virtual void Idle() = 0;
  virtual void Close() = 0;
};

class EditorRounds {
 public:
  EditorRounds(HostedEditor& editor, EditorUser& user, std::chrono::nanoseconds length, int rounds);
  // Stops, closing the editor if it is open, and joins.
  ~EditorRounds();
  EditorRounds(const EditorRounds&) = delete;
  EditorRounds& operator=(const EditorRounds&) = delete;

  int64_t Opens() const { return mOpens.load(); }

 private:
  void Run(std::chrono::nanoseconds length, int rounds);
  void IdleUntil(std::chrono::steady_clock::time_point end, bool editorOpen);

  HostedEditor& mEditor;
  EditorUser& mUser;
  std::atomic<bool> mStop{false};
  std::atomic<int64_t> mOpens{0};
  std::thread mThread;
};

}  // namespace rtwait
