// The editor inside a host's window: the picture the VST2 library's snapshot gives for the same
// settings, pixel for pixel at 1x and 2x; gestures reaching the host as begin, perform and end
// edits on its own thread from its run loop's timer, never from the editor's thread; without a
// run loop the editor still draws, and its gestures wait for one.
#include <gtest/gtest.h>

#include <thread>

#include "tests/e2e/TundraxPlugin.h"
#include "tests/vst3/ViewSession.h"
#include "tests/x11/EditorSession.h"
#include "tests/x11/XServer.h"

namespace vst3test {
namespace {

constexpr int kWidth = 900, kHeight = 620;
constexpr ParamID kBypassWarmth = 0, kThreshold = 13;
constexpr int kWarmthSwitchX = 38, kWarmthSwitchY = 107;

// The VST2 library is mapped before any test and for good: loaded where a VST3 module was
// unloaded, its mutexes would have addresses the thread checker has seen used in another order.
class KeepVst2Mapped : public ::testing::Environment {
  void SetUp() override { e2e::loadTundraxKeptMapped(); }
};
const auto* const gKeepVst2Mapped = ::testing::AddGlobalTestEnvironment(new KeepVst2Mapped);

class Vst3Editor : public ::testing::TestWithParam<int> {};

TEST_P(Vst3Editor, TheAttachedViewIsTheVst2Snapshot) {
  const int scale = GetParam();
  x11test::XDo("mousemove 2000 1500");  // the pointer away from the editor
  auto vst2 = e2e::openTundrax(e2e::loadTundraxKeptMapped());
  vst2->setSampleRate(44100.0);  // the rate the controller's band charts use
  vst2->setParameter(kBypassWarmth, 1.0f);
  vst2->setParameter(kThreshold, 0.375f);
  const std::vector<uint32_t> expected =
      x11test::Scaled(x11test::SnapshotPixels(*vst2), kWidth, scale);

  Module module(Bundle());
  Instance plug(module);
  plug.Controller().setParamNormalized(kBypassWarmth, 1.0);
  plug.Controller().setParamNormalized(kThreshold, 0.375);
  ViewSession session(plug, static_cast<float>(scale));
  ViewRect size{};
  ASSERT_EQ(session.View().getSize(&size), kResultOk);
  EXPECT_EQ(size.right - size.left, kWidth * scale);
  EXPECT_EQ(size.bottom - size.top, kHeight * scale);
  EXPECT_EQ(session.View().canResize(), kResultFalse);
  session.Attach();
  bool mapped = false;
  EXPECT_NE(session.Parent().firstChild(&mapped), 0u);
  EXPECT_TRUE(mapped);
  std::vector<uint32_t> pixels;
  session.WaitFor([&] { return (pixels = session.Pixels()) == expected; });
  ASSERT_EQ(pixels.size(), expected.size());
  size_t differing = 0;
  for (size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != expected[i];
  EXPECT_EQ(differing, 0u);
  session.Remove();
  EXPECT_EQ(x11test::TestDisplayErrors(), 0);
}

// A content scale given while attached: the same child window, at the new size, asked of the
// host's frame, showing the snapshot at the new scale.
TEST(Vst3EditorScale, ChangedWhileAttachedResizesTheOneWindow) {
  x11test::XDo("mousemove 2000 1500");
  auto vst2 = e2e::openTundrax(e2e::loadTundraxKeptMapped());
  vst2->setSampleRate(44100.0);  // the rate the controller's band charts use
  const std::vector<uint32_t> expected = x11test::Scaled(x11test::SnapshotPixels(*vst2), kWidth, 2);
  Module module(Bundle());
  Instance plug(module);
  ViewSession session(plug, 1.0f);
  session.Attach();
  const unsigned long child = session.EditorWindow();
  session.Rescale(2.0f);
  const ViewRect asked = plug.Handler().LastResize();
  EXPECT_EQ(asked.right - asked.left, 2 * kWidth);
  EXPECT_EQ(asked.bottom - asked.top, 2 * kHeight);
  EXPECT_TRUE(session.WaitFor([&] { return session.Pixels() == expected; }));
  EXPECT_EQ(session.EditorWindow(), child);
  session.Remove();
  EXPECT_EQ(x11test::TestDisplayErrors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, Vst3Editor, ::testing::Values(1, 2),
                         [](const auto& info) { return "x" + std::to_string(info.param); });

// The processor's meters reach the controller's editor without the host: the picture moves
// once a compressed kick went through the processor, and only where the meters are.
TEST(Vst3EditorMeters, ShowWhatTheProcessorMeasures) {
  x11test::XDo("mousemove 2000 1500");
  Module module(Bundle());
  Instance plug(module);
  ViewSession session(plug);
  session.Attach();
  session.WaitFor([] { return false; }, true, 300);
  const std::vector<uint32_t> rest = session.Pixels();
  ParamChanges threshold;
  threshold.Add(kThreshold, plug.Controller().plainParamToNormalized(kThreshold, 18.0));
  Render<float>(plug, StereoKick(0.5), &threshold);
  std::vector<uint32_t> shown;
  ASSERT_TRUE(session.WaitFor([&] { return (shown = session.Pixels()) != rest; }));
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == rest[i]) continue;
    const int x = static_cast<int>(i % kWidth), y = static_cast<int>(i / kWidth);
    ASSERT_TRUE(x >= 92 && ((y >= 397 && y < 397 + 60) || y >= 583)) << x << "," << y;
  }
}

// What the host heard of one click on the Warmth switch: begin, perform (switched on) and end
// for parameter 0, all on this thread from inside a run-loop timer.
void ExpectSwitchedOnFromTheTimer(const std::vector<Edit>& edits) {
  ASSERT_EQ(edits.size(), 3u);
  const Edit::Kind kinds[] = {Edit::Kind::Begin, Edit::Kind::Perform, Edit::Kind::End};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(edits[i].kind, kinds[i]);
    EXPECT_EQ(edits[i].id, kBypassWarmth);
    EXPECT_EQ(edits[i].thread, std::this_thread::get_id());
    EXPECT_TRUE(edits[i].fromTimer);
  }
  EXPECT_EQ(edits[1].value, 1.0);
}

TEST(Vst3EditorGestures, ReachTheHostFromItsRunLoopTimerOnly) {
  Module module(Bundle());
  Instance plug(module);
  ViewSession session(plug);
  session.Attach();
  EXPECT_EQ(session.Loop().Timers(), 1);
  session.Click(kWarmthSwitchX, kWarmthSwitchY);
  // Longer than the editor would wait for a silent host before sending from its own thread.
  session.WaitFor([] { return false; }, false, 800);
  EXPECT_TRUE(plug.Handler().TakeEdits().empty());
  EXPECT_EQ(plug.Controller().getParamNormalized(kBypassWarmth), 1.0);
  std::vector<Edit> edits;
  session.WaitFor([&] {
    for (const Edit& e : plug.Handler().TakeEdits()) edits.push_back(e);
    return edits.size() >= 3;
  });
  ExpectSwitchedOnFromTheTimer(edits);
  session.Remove();
  EXPECT_EQ(session.Loop().Timers(), 0);
}

TEST(Vst3EditorGestures, WithoutARunLoopTheEditorDrawsAndItsGesturesWaitForOne) {
  Module module(Bundle());
  Instance plug(module);
  ViewSession session(plug, 0.0f, false);
  session.Attach();  // waits for the first picture
  session.Click(kWarmthSwitchX, kWarmthSwitchY);
  EXPECT_TRUE(session.WaitFor(
      [&] { return plug.Controller().getParamNormalized(kBypassWarmth) == 1.0; }, false));
  session.WaitFor([] { return false; }, false, 800);
  EXPECT_TRUE(plug.Handler().TakeEdits().empty());

  // The host offers its run loop from now on; the view finds it at the next call it gets.
  plug.Handler().OfferRunLoop(&session.Loop());
  EXPECT_EQ(session.View().onFocus(1), kResultOk);
  EXPECT_EQ(session.Loop().Timers(), 1);
  std::vector<Edit> edits;
  session.WaitFor([&] {
    for (const Edit& e : plug.Handler().TakeEdits()) edits.push_back(e);
    return edits.size() >= 3;
  });
  ExpectSwitchedOnFromTheTimer(edits);
}

}  // namespace
}  // namespace vst3test
