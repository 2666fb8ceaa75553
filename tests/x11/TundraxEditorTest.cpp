// The product's editor in its X11 window, at 1x and 2x: what a host sees of the window (the
// parent's first child, mapped at the size of effEditGetRect, with XEmbed information and a
// fixed size), exactly the picture the window-less snapshot of the same state gives (each
// pixel doubled at 2x), and switches that answer the mouse.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "EditorSession.h"
#include "XServer.h"
#include "product/TundraxLayout.h"
#include "tests/e2e/TundraxPlugin.h"
#include "tools/host/PluginLibrary.h"

namespace x11test {
namespace {

constexpr int kWidth = 900, kHeight = 620;
constexpr int kBypassWarmth = 0, kWarmthFrequency = 3, kThreshold = 13;
using Kind = host::HostEvent::Kind;

class TundraxEditor : public ::testing::TestWithParam<int> {};

TEST_P(TundraxEditor, TheWindowShowsTheSnapshotOfTheSameStateAndSwitchesTakeClicks) {
  const int scale = GetParam();
  XDo("mousemove 2000 1500");  // pointer away from the editor
  auto library = host::PluginLibrary::load(TUNDRAX_SO);
  EditorSession windowless(library), shown(library, static_cast<float>(scale));
  for (EditorSession* s : {&windowless, &shown}) {
    s->Plug().setParameter(kBypassWarmth, 1.0f);
    s->Plug().setParameter(kThreshold, 0.3f);
  }
  const std::vector<uint32_t> expected = Scaled(SnapshotPixels(windowless.Plug()), kWidth, scale);
  ASSERT_EQ(expected.size(), static_cast<size_t>(kWidth * kHeight * scale * scale));

  // Hosts ask for the size before opening.
  EXPECT_EQ(shown.RectSize(), std::pair(kWidth * scale, kHeight * scale));
  shown.Open();
  bool mapped = false;
  int w = 0, h = 0;
  const unsigned long child = shown.Parent().firstChild(&mapped, &w, &h);
  ASSERT_NE(child, 0u);
  EXPECT_TRUE(mapped);
  EXPECT_EQ(w, kWidth * scale);
  EXPECT_EQ(h, kHeight * scale);
  Display* display = TestDisplay();
  const Atom xembed = XInternAtom(display, "_XEMBED_INFO", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(display, child, xembed, 0, 2, False, xembed, &type, &format, &count,
                               &after, &data),
            Success);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(reinterpret_cast<long*>(data)[1], 1);  // mapped
  XFree(data);
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(display, child, &hints, &supplied));
  EXPECT_EQ(hints.min_width, hints.max_width);
  EXPECT_EQ(hints.min_height, kHeight * scale);

  std::vector<uint32_t> pixels;
  shown.WaitFor([&] { return (pixels = shown.Pixels()) == expected; });
  ASSERT_EQ(pixels.size(), expected.size());
  size_t differing = 0;
  for (size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != expected[i];
  EXPECT_EQ(differing, 0u);

  shown.Click(28 + 10, 97 + 10);  // the Warmth band's switch
  EXPECT_TRUE(shown.WaitFor([&] { return shown.Plug().getParameter(kBypassWarmth) == 0.0f; }));
  shown.Close();
  EXPECT_EQ(TestDisplayErrors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, TundraxEditor, ::testing::Values(1, 2),
                         [](const auto& info) { return "x" + std::to_string(info.param); });

// Values typed into the knobs' text entry (right-click, or Ctrl-click) and picked from the
// selectors' menus, each reaching the host as a whole gesture.
TEST(TundraxEditorPrompts, TypedThresholdAndAPickedWarmthFrequency) {
  XDo("mousemove 2000 1500");
  EditorSession session(e2e::loadTundraxKeptMapped());  // it draws text
  session.Open();
  auto& host = session.Plug();
  const auto& threshold = tundrax::layout::kControls[16];
  ASSERT_EQ(threshold.param, kThreshold);
  const int x = (threshold.x + threshold.right) / 2;
  const int y = (threshold.y + threshold.labelHeight + threshold.bottom) / 2;
  const auto type = [&](const std::string& text, const char* key) {
    ASSERT_TRUE(session.WaitFor([&] { return session.HasKeyboardFocus(); }));
    XDo("type --delay 30 -- " + text);
    XDo(std::string("key ") + key);
    ASSERT_TRUE(session.WaitFor([&] { return !session.HasKeyboardFocus(); }));
  };
  const auto depth = [&](double db) { return e2e::normalisedFor(kThreshold, db); };

  host.host().events().clear();
  session.Click(x, y, 3);
  type("-12.5", "Return");
  EXPECT_TRUE(session.WaitFor([&] { return host.getParameter(kThreshold) == depth(12.5); }));
  ASSERT_TRUE(session.WaitFor([&] { return host.host().events().count(Kind::EndEdit) == 2; }));
  const std::vector<host::HostEvent> heard = host.host().events().take();
  EXPECT_EQ(std::vector(heard.end() - 3, heard.end()),
            (std::vector<host::HostEvent>{{Kind::BeginEdit, kThreshold, 0.0f},
                                          {Kind::Automate, kThreshold, depth(12.5)},
                                          {Kind::EndEdit, kThreshold, 0.0f}}));

  session.Click(x, y, 3);  // Escape keeps the value
  type("-30", "Escape");
  session.WaitFor([] { return false; }, true, 200);
  EXPECT_EQ(host.getParameter(kThreshold), depth(12.5));
  XDo("keydown ctrl");  // a Ctrl-click opens the entry too; beyond the range is the end of it
  session.Click(x, y);
  XDo("keyup ctrl");
  type("-60", "Return");
  EXPECT_TRUE(session.WaitFor([&] { return host.getParameter(kThreshold) == 1.0f; }));

  // The Warmth frequency selector's menu hangs below it, one 20-pixel row per step.
  const auto& warmth = tundrax::layout::kControls[3];
  ASSERT_EQ(warmth.param, kWarmthFrequency);
  session.Click(warmth.x + 90, warmth.y + 20, 3);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  session.Click(warmth.x + 30, warmth.y + 58 + 1 + 2 * 20 + 10);  // "130 Hz"
  EXPECT_TRUE(session.WaitFor([&] { return host.getParameter(kWarmthFrequency) == 1.0f; }));
  session.Close();
  EXPECT_EQ(TestDisplayErrors(), 0);
}

}  // namespace
}  // namespace x11test
