// X errors on our connections against a host that has its own error handler and connection:
// the host's handler stays in place and keeps getting the host's errors, ours never reach it,
// whether a trap is open or not, read with a reply or with events, on several threads.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "XServer.h"
#include "graphics/x11/X11ErrorTrap.h"

namespace x11test {
namespace {

struct HostError {
  Display* display;
  int code;
  XID resource;
};

std::mutex gHostMutex;
std::vector<HostError> gHostErrors;

int HostHandler(Display* display, XErrorEvent* event) {
  std::lock_guard lock(gHostMutex);
  gHostErrors.push_back({display, event->error_code, event->resourceid});
  return 0;
}

XErrorHandler CurrentHandler() {
  const XErrorHandler current = XSetErrorHandler(nullptr);
  XSetErrorHandler(current);
  return current;
}

// A window id that names nothing any more.
Window GoneWindow(Display* display) {
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, window);
  XSync(display, False);
  return window;
}

// Reads the server's answers along with the events (never waiting for a reply) until done()
// holds; false after two seconds.
template <typename Done>
bool ReadWithEvents(Display* display, Done done) {
  for (int i = 0; i < 200 && !done(); ++i) {
    XPending(display);
    if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// The host has its error handler installed over the test program's (put back after) and the
// tests' connection; ours is a connection of its own, adopted as the editor adopts its own.
class X11ErrorTrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gHostErrors.clear();
    mTestHandler = XSetErrorHandler(&HostHandler);
    mOurs = XOpenDisplay(nullptr);
    ASSERT_NE(mOurs, nullptr);
    X11ErrorTrap::Adopt(mOurs);
  }
  void TearDown() override {
    if (mOurs) XCloseDisplay(mOurs);
    EXPECT_EQ(CurrentHandler(), &HostHandler);
    XSetErrorHandler(mTestHandler);
  }
  std::vector<HostError> HostErrors() {
    std::lock_guard lock(gHostMutex);
    return gHostErrors;
  }

  XErrorHandler mTestHandler = nullptr;
  Display* mOurs = nullptr;
};

TEST_F(X11ErrorTrapTest, TheProcessHandlerStaysTheHosts) {
  {
    X11ErrorTrap outer(mOurs);
    X11ErrorTrap inner(mOurs);
    EXPECT_EQ(CurrentHandler(), &HostHandler);
    XMapWindow(mOurs, GoneWindow(mOurs));
    EXPECT_TRUE(inner.Sync());
    EXPECT_EQ(CurrentHandler(), &HostHandler);
  }
  EXPECT_EQ(CurrentHandler(), &HostHandler);
  EXPECT_TRUE(HostErrors().empty());
}

TEST_F(X11ErrorTrapTest, HostErrorsReachTheHostWhileOurTrapIsOpen) {
  Display* host = TestDisplay();
  const Window gone = GoneWindow(host);
  X11ErrorTrap trap(mOurs);
  XMapWindow(host, gone);
  XSync(host, False);
  XMapWindow(host, gone);
  EXPECT_TRUE(ReadWithEvents(host, [this] { return HostErrors().size() == 2; }));
  const std::vector<HostError> errors = HostErrors();
  ASSERT_EQ(errors.size(), 2u);
  for (const HostError& e : errors) {
    EXPECT_EQ(e.display, host);
    EXPECT_EQ(e.code, BadWindow);
    EXPECT_EQ(e.resource, gone);
  }
  EXPECT_FALSE(trap.Sync());
}

TEST_F(X11ErrorTrapTest, OurErrorsStayOursWithOrWithoutATrap) {
  const Window gone = GoneWindow(mOurs), alsoGone = GoneWindow(mOurs);
  {
    X11ErrorTrap outer(mOurs);
    XMapWindow(mOurs, gone);
    EXPECT_TRUE(outer.Sync());
    EXPECT_EQ(outer.ErrorCode(), BadWindow);
    EXPECT_EQ(outer.ErrorResource(), gone);
    outer.Clear();
    {
      // Read with the events before anyone waits for a reply, and left to the destructor.
      X11ErrorTrap inner(mOurs);
      XMapWindow(mOurs, alsoGone);
      EXPECT_TRUE(ReadWithEvents(mOurs, [&inner] { return inner.HadError(); }));
      XUnmapWindow(mOurs, gone);
    }
    EXPECT_EQ(outer.ErrorCode(), BadWindow);
    EXPECT_EQ(outer.ErrorResource(), gone);
    // A request that waits for its reply fails, and the error is the trap's.
    outer.Clear();
    XWindowAttributes attributes;
    EXPECT_FALSE(XGetWindowAttributes(mOurs, alsoGone, &attributes));
    EXPECT_TRUE(outer.HadError());
  }
  EXPECT_EQ(X11ErrorTrap::UntrappedErrors(mOurs), 0);

  XMapWindow(mOurs, gone);
  XSync(mOurs, False);
  XMapWindow(mOurs, gone);
  EXPECT_TRUE(ReadWithEvents(mOurs, [this] { return X11ErrorTrap::UntrappedErrors(mOurs) == 2; }));
  X11ErrorTrap later(mOurs);
  EXPECT_FALSE(later.Sync());  // earlier errors are not a later trap's
  EXPECT_TRUE(HostErrors().empty());
}

// Connections opened and closed over and over on two threads at once, each catching its own
// errors (a connection that reuses a closed one's address is adopted afresh).
TEST_F(X11ErrorTrapTest, ConnectionsOnSeveralThreadsKeepTheirErrorsApart) {
  constexpr int kThreads = 2, kRounds = 20;
  std::vector<int> caught(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&caught, t] {
      for (int round = 0; round < kRounds; ++round) {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return;
        const Window gone = GoneWindow(display);
        {
          X11ErrorTrap trap(display);
          XMapWindow(display, gone);
          caught[t] += trap.Sync() && trap.ErrorResource() == gone;
        }
        XMapWindow(display, gone);
        XSync(display, False);
        caught[t] += X11ErrorTrap::UntrappedErrors(display) == 1;
        XCloseDisplay(display);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(caught[t], 2 * kRounds) << t;
  EXPECT_TRUE(HostErrors().empty());
}

}  // namespace
}  // namespace x11test
