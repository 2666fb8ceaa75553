/*
 * Drives one editor view through the steps a host takes. The constructor makes the view, offers
 * the run loop if asked, applies the content scale and then sets the handler as frame. Attach
 * embeds the view in a new parent window and waits for a painted picture; Remove detaches it; the
 * destructor undoes the constructor in reverse. mScale, set whenever a scale is given, maps editor
 * coordinates to device pixels for Click. WaitFor polls a condition between rounds of timer and
 * window pumping.
 */
#include "ViewSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/x11/XServer.h"

#include <X11/Xlib.h>

namespace vst3test {

ViewSession::ViewSession(Instance& instance, float scale, bool withRunLoop) : mInstance(instance) {
  mView = instance.Controller().createView("editor");
  if (!mView) throw std::runtime_error("no editor view");
  // Offered before setFrame so that the run loop can already be found through the handler when the
  // view receives its frame.
  if (withRunLoop) instance.Handler().OfferRunLoop(&mRunLoop);
  if (scale > 0.0f) {
    void* obj = nullptr;
    EXPECT_EQ(mView->queryInterface(IPlugViewContentScaleSupport::kIid.bytes, &obj), kResultOk);
    auto* scaling = static_cast<IPlugViewContentScaleSupport*>(obj);
    EXPECT_EQ(scaling->setContentScaleFactor(scale), kResultTrue);
    scaling->release();
    // Factors round to a whole number: 1.25 gives 1, while 1.5 and 2.0 give 2.
    mScale = scale >= 1.5f ? 2 : 1;
  }
  EXPECT_EQ(mView->setFrame(&instance.Handler()), kResultOk);
}

// Removal comes before the frame is cleared. The offer is withdrawn last so that the handler never
// hands out mRunLoop after this member is gone.
ViewSession::~ViewSession() {
  if (mAttached) Remove();
  mView->setFrame(nullptr);
  mView->release();
  mInstance.Handler().OfferRunLoop(nullptr);
}

void ViewSession::Attach() {
  ViewRect size{};
  ASSERT_EQ(mView->getSize(&size), kResultOk);
  // The view rect's right and bottom are taken as the parent's width and height.
  mParent = std::make_unique<host::HostParentWindow>(size.right, size.bottom, "vst3 tests");
  ASSERT_EQ(mView->isPlatformTypeSupported("X11EmbedWindowID"), kResultTrue);
  // The X window id is passed as the pointer's value, not as an address.
  ASSERT_EQ(mView->attached(reinterpret_cast<void*>(static_cast<uintptr_t>(mParent->id())),
                            "X11EmbedWindowID"),
            kResultOk);
  mAttached = true;
  EXPECT_TRUE(WaitFor([&] {
    const std::vector<uint32_t> pixels = Pixels();
    return !pixels.empty() && pixels[0] != 0;  // the panel, which is not black
  }));
}

// Clearing mAttached keeps the destructor from removing the view a second time.
void ViewSession::Remove() {
  EXPECT_EQ(mView->removed(), kResultOk);
  mAttached = false;
}

void ViewSession::Rescale(float scale) {
  void* obj = nullptr;
  ASSERT_EQ(mView->queryInterface(IPlugViewContentScaleSupport::kIid.bytes, &obj), kResultOk);
  auto* scaling = static_cast<IPlugViewContentScaleSupport*>(obj);
  EXPECT_EQ(scaling->setContentScaleFactor(scale), kResultTrue);
  scaling->release();
  mScale = scale >= 1.5f ? 2 : 1;
  ViewRect size{};
  ASSERT_EQ(mView->getSize(&size), kResultOk);
  // The parent is resized to the view's new size, and XSync makes the server apply it before the
  // test looks.
  XResizeWindow(x11test::TestDisplay(), mParent->id(), static_cast<unsigned>(size.right),
                static_cast<unsigned>(size.bottom));
  XSync(x11test::TestDisplay(), False);
}

std::vector<uint32_t> ViewSession::Pixels() { return x11test::WindowPixels(EditorWindow()); }

void ViewSession::Click(int x, int y) {
  // Each coordinate is aimed at the middle of its device-pixel block: at scale 2, x = 10 gives 21,
  // in the block 20..21; at scale 1 it stays 10.
  x11test::XDo("mousemove --window " + std::to_string(EditorWindow()) + " " +
               std::to_string(x * mScale + mScale / 2) + " " +
               std::to_string(y * mScale + mScale / 2) + " click 1");
}

bool ViewSession::WaitFor(const std::function<bool()>& condition, bool pump, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    // After the deadline the condition is asked once more, so a change made during the last round
    // still counts.
    if (std::chrono::steady_clock::now() > end) return condition();
    if (pump) {
      mRunLoop.Pump(20);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The parent is pumped on every round, whichever branch waited.
    if (mParent) mParent->pump();
  }
  return true;
}

}  // namespace vst3test
