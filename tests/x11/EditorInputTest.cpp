// A user at the editor: xdotool drags, with and without shift, turns the wheel, double-clicks and
// hovers; the host reads the parameters back and sees the edit gestures in order. Clicks, typed
// values and menus are driven on the product's own editor.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "EditorSession.h"
#include "XServer.h"
#include "plugin/X11TestPlug.h"

namespace x11test {
namespace {

using Kind = host::HostEvent::Kind;
using P = X11TestPlug;

class EditorInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XDo("mousemove 1000 700");  // pointer away from the editor
    mSession.Open();
    mSession.Plug().host().events().clear();
  }
  void TearDown() override { EXPECT_EQ(TestDisplayErrors(), 0); }

  float Param(int idx) { return mSession.Plug().getParameter(idx); }
  // Waits until the parameter leaves `from`; returns its value then.
  float ChangedFrom(int idx, float from) {
    mSession.WaitFor([&] { return Param(idx) != from; });
    return Param(idx);
  }
  // The gestures the host heard so far, waiting (idling) until the last one is an end-edit.
  std::vector<host::HostEvent> Gestures() {
    mSession.WaitFor([&] {
      auto events = mSession.Plug().host().events().events();
      return !events.empty() && events.back().kind == Kind::EndEdit;
    });
    return mSession.Plug().host().events().take();
  }

  EditorSession mSession;
};

TEST_F(EditorInputTest, KnobDragsFineWithShiftWheelStepsAndDoubleClickResets) {
  const int x = P::kGainRect.L + 37, y = P::kGainRect.T + 50;
  mSession.Drag(x, y, -40);
  const float coarse = ChangedFrom(P::kGain, 0.5f) - 0.5f;
  EXPECT_NEAR(coarse, 40.0 / (4.0 * P::kGainRect.H()), 0.01);

  const auto events = Gestures();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(), (host::HostEvent{Kind::BeginEdit, P::kGain, 0.0f}));
  EXPECT_EQ(events.back(), (host::HostEvent{Kind::EndEdit, P::kGain, 0.0f}));
  for (size_t i = 1; i + 1 < events.size(); ++i) EXPECT_EQ(events[i].kind, Kind::Automate);
  EXPECT_EQ(events[events.size() - 2].value, Param(P::kGain));

  const float before = Param(P::kGain);
  mSession.Drag(x, y, -40, "shift");
  EXPECT_NEAR(ChangedFrom(P::kGain, before) - before, coarse / 10.0, 0.004);

  const float beforeWheel = Param(P::kGain);
  mSession.At(x, y, "click 4");
  EXPECT_NEAR(ChangedFrom(P::kGain, beforeWheel) - beforeWheel, 0.01, 1e-4);

  const float beforeReset = Param(P::kGain);
  mSession.At(x, y, "click --repeat 2 --delay 60 1");
  EXPECT_EQ(ChangedFrom(P::kGain, beforeReset), 0.5f);
}

TEST_F(EditorInputTest, HoveringOverAKnobShowsItsValueBox) {
  const std::vector<uint32_t> before = mSession.Pixels();
  mSession.At(P::kGainRect.L + 37, P::kGainRect.T + 50, "");
  const int w = 300 * mSession.Scale(), boxY = (P::kGainRect.T + 7) * mSession.Scale();
  const int boxX = (P::kGainRect.L + 37) * mSession.Scale();
  EXPECT_TRUE(mSession.WaitFor(
      [&] { return mSession.Pixels()[boxY * w + boxX] != before[boxY * w + boxX]; }));
  // Leaving takes it away again.
  XDo("mousemove 1000 700");
  EXPECT_TRUE(mSession.WaitFor(
      [&] { return mSession.Pixels()[boxY * w + boxX] == before[boxY * w + boxX]; }));
  EXPECT_TRUE(mSession.Plug().host().events().events().empty());  // hovering tells nobody
}

}  // namespace
}  // namespace x11test
