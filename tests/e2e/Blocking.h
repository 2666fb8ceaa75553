// A thread held on purpose, and calls on other threads that must finish meanwhile. A test holds
// one thread (in a host callback that waits at a Latch, on an X server that never answers) and
// makes each call an Attempt: it passes when the call completes within a deadline far longer
// than the call needs. A blocked call shows as a failed expectation, never as a hung test:
// an Attempt lets the held thread go before it joins its own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace e2e {

// Long enough for any of the calls the tests make (a few blocks of audio under the thread
// sanitizer), short enough to fail before the editor gives up on an X server that never
// answers (after 5 s) and lets go.
constexpr std::chrono::milliseconds kDeadline{2000};

// Callers of Pass wait there until Release; after it they pass straight through.
class Latch {
 public:
  void Pass() {
    std::unique_lock lock(mMutex);
    ++mArrivals;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return mReleased; });
  }
  // Whether a thread has come to Pass (within the timeout).
  bool Reached(std::chrono::milliseconds timeout = kDeadline) {
    std::unique_lock lock(mMutex);
    return mChanged.wait_for(lock, timeout, [this] { return mArrivals > 0; });
  }
  void Release() {
    std::lock_guard lock(mMutex);
    mReleased = true;
    mChanged.notify_all();
  }
  bool Released() {
    std::lock_guard lock(mMutex);
    return mReleased;
  }

 private:
  std::mutex mMutex;
  std::condition_variable mChanged;
  int mArrivals = 0;
  bool mReleased = false;
};

// A call made on a thread of its own. `release` must end whatever the call could be waiting
// for; the destructor runs it and then joins.
class Attempt {
 public:
  Attempt(std::function<void()> call, std::function<void()> release)
      : mRelease(std::move(release)), mThread([this, call = std::move(call)] {
          call();
          std::lock_guard lock(mMutex);
          mDone = true;
          mChanged.notify_all();
        }) {}
  ~Attempt() {
    mRelease();
    mThread.join();
  }
  Attempt(const Attempt&) = delete;
  Attempt& operator=(const Attempt&) = delete;

  // Whether the call returned within `timeout` of its start.
  bool Completed(std::chrono::milliseconds timeout = kDeadline) {
    std::unique_lock lock(mMutex);
    return mChanged.wait_until(lock, mStart + timeout, [this] { return mDone; });
  }

 private:
  std::function<void()> mRelease;
  std::mutex mMutex;
  std::condition_variable mChanged;
  bool mDone = false;
  const std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
  std::thread mThread;  // last: starts once the rest exists
};

}  // namespace e2e
