// The host's user-interface side: a run loop whose timers run on the thread that pumps it (the
// test's "UI thread"), and the component handler, which is also the editor's frame (as in
// Ardour) and hands out the run loop when the test offers one. The handler records every edit
// with the thread it came on and whether a timer of the run loop was running.
#pragma once

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/vst3/host/HostObjects.h"
#include "vst3/abi/Vst3View.h"

namespace vst3host {

class RunLoop final : public Owned<IRunLoop> {
 public:
  tresult registerEventHandler(IEventHandler*, int) override { return kResultOk; }
  tresult unregisterEventHandler(IEventHandler*) override { return kResultOk; }
  tresult registerTimer(ITimerHandler* handler, uint64_t milliseconds) override;
  tresult unregisterTimer(ITimerHandler* handler) override;

  // Runs the due timers on this thread for about ms milliseconds.
  void Pump(int ms);
  int Timers() const { return static_cast<int>(mTimers.size()); }
  bool InTimer() const { return mInTimer; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Timer {
    ITimerHandler* handler;
    std::chrono::milliseconds interval;
    Clock::time_point next;
  };
  std::vector<Timer> mTimers;
  bool mInTimer = false;
};

struct Edit {
  enum class Kind { Begin, Perform, End, Restart };
  Kind kind;
  ParamID id;
  ParamValue value;
  std::thread::id thread;
  bool fromTimer;
};

class ComponentHandler final : public Owned<IComponentHandler, IPlugFrame> {
 public:
  tresult queryInterface(const char* iid, void** obj) override;
  tresult beginEdit(ParamID id) override { return Record(Edit::Kind::Begin, id, 0.0); }
  tresult performEdit(ParamID id, ParamValue value) override {
    return Record(Edit::Kind::Perform, id, value);
  }
  tresult endEdit(ParamID id) override { return Record(Edit::Kind::End, id, 0.0); }
  tresult restartComponent(int32_t flags) override { return Record(Edit::Kind::Restart, 0, flags); }
  tresult resizeView(IPlugView* view, ViewRect* newSize) override;

  // Offered through queryInterface(IRunLoop) when set (null: no run loop).
  void OfferRunLoop(RunLoop* runLoop) { mRunLoop = runLoop; }
  // The size the view last asked for through resizeView (zero: never).
  ViewRect LastResize() const { return mLastResize; }
  std::vector<Edit> TakeEdits();

 private:
  tresult Record(Edit::Kind kind, ParamID id, ParamValue value);

  RunLoop* mRunLoop = nullptr;
  ViewRect mLastResize{};
  std::mutex mMutex;
  std::vector<Edit> mEdits;
};

}  // namespace vst3host
