/*
 * Timers are polled, not scheduled: each round of Pump fires every due timer, reschedules it one
 * interval after it ran and then sleeps 2 ms. ComponentHandler records edits under a mutex so they
 * may arrive from any thread. It hands out the offered run loop and passes resize requests on to
 * the view.
 */
#include "HostUi.h"

#include <algorithm>
#include <utility>

namespace vst3host {

tresult RunLoop::registerTimer(ITimerHandler* handler, uint64_t milliseconds) {
  if (!handler || milliseconds == 0) return kInvalidArgument;  // as Ardour refuses them
  mTimers.push_back({handler, std::chrono::milliseconds(milliseconds), Clock::now()});
  return kResultOk;
}

tresult RunLoop::unregisterTimer(ITimerHandler* handler) {
  // Removes every entry registered for the handler.
  std::erase_if(mTimers, [&](const Timer& timer) { return timer.handler == handler; });
  return kResultOk;
}

void RunLoop::Pump(int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  // A do-while, so even Pump(0) makes one pass over the timers.
  do {
    // A callback may unregister timers: look each one up again.
    for (size_t i = 0; i < mTimers.size(); ++i) {
      if (Clock::now() < mTimers[i].next) continue;
      // Rescheduled before the callback runs, so the time spent in onTimer delays the next run.
      mTimers[i].next = Clock::now() + mTimers[i].interval;
      mInTimer = true;
      mTimers[i].handler->onTimer();
      mInTimer = false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (Clock::now() < end);
}

tresult ComponentHandler::queryInterface(const char* iid, void** obj) {
  // The run loop is handed out only while one is offered; every other request goes to the base
  // class.
  if (obj && mRunLoop && IRunLoop::kIid.Matches(iid)) {
    *obj = static_cast<IRunLoop*>(mRunLoop);
    mRunLoop->addRef();
    return kResultOk;
  }
  return Owned::queryInterface(iid, obj);
}

tresult ComponentHandler::resizeView(IPlugView* view, ViewRect* newSize) {
  if (!view || !newSize) return kInvalidArgument;
  mLastResize = *newSize;
  // The requested size is recorded even if onSize then fails.
  return view->onSize(newSize);  // as hosts do, from inside the call
}

tresult ComponentHandler::Record(Edit::Kind kind, ParamID id, ParamValue value) {
  std::lock_guard lock(mMutex);
  mEdits.push_back({kind, id, value, std::this_thread::get_id(), mRunLoop && mRunLoop->InTimer()});
  return kResultOk;
}

std::vector<Edit> ComponentHandler::TakeEdits() {
  std::lock_guard lock(mMutex);
  // Leaves the list empty, so each edit is handed out once.
  return std::exchange(mEdits, {});
}

}  // namespace vst3host
