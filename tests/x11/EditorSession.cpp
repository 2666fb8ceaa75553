/*
 * Opens the test plug-in's editor in a host-owned parent window and drives it with xdotool,
 * sampling window pixels to see what it draws. The constructor opens the instance, sets rate and
 * block size and, if asked, sends the host scale before any editor exists. Open creates the parent
 * at the effEditGetRect size and calls effEditOpen; Close calls effEditClose and then destroys the
 * parent. WaitFor polls a condition while optionally idling the editor and pumping the parent's
 * events, and At, Drag and Click convert editor coordinates to window pixels by the same scale.
 */
#include "EditorSession.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

#include "XServer.h"
#include "tools/host/OpenedPlugin.h"
#include "vst2/EditorSnapshot.h"

namespace x11test {

std::shared_ptr<host::PluginLibrary> LoadTestPlug() {
  return host::PluginLibrary::load(X11_TEST_PLUG_PATH);
}

EditorSession::EditorSession(std::shared_ptr<host::PluginLibrary> library, float scale,
                             vst2::HostCallback callback) {
  mPlug =
      std::make_unique<host::PluginInstance>(std::move(library), host::HostSettings{}, callback);
  mPlug->open();
  mPlug->setSampleRate(48000.0);
  mPlug->setBlockSize(512);
  // The editor's scale as the plug-in chooses it from the host's (no environment or Xft.dpi
  // setting reaches the tests' X server).
  mScale = scale >= 1.5f ? 2 : 1;
  if (scale > 0.0f) {
    // The scale goes through effVendorSpecific with these fixed index and value arguments, and
    // only when a positive scale was given.
    EXPECT_EQ(mPlug->dispatch(vst2::effVendorSpecific, 0x50726553, 0x41654373, nullptr, scale), 1);
  }
}

// A session left open is closed so that the editor never outlives its parent window.
EditorSession::~EditorSession() {
  if (mOpen) Close();
}

std::pair<int, int> EditorSession::RectSize() {
  vst2::ERect* rect = nullptr;
  EXPECT_EQ(mPlug->dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
  // If the plug-in leaves the rectangle pointer null, the size is (0, 0).
  return rect ? std::pair(rect->right - rect->left, rect->bottom - rect->top) : std::pair(0, 0);
}

void EditorSession::Open(bool waitForPicture) {
  const auto [w, h] = RectSize();
  // The parent is made at the editor's size before effEditOpen, which receives the display pointer
  // as value and the window id as ptr.
  mParent = std::make_unique<host::HostParentWindow>(w, h, "x11 tests");
  ASSERT_EQ(mPlug->dispatch(vst2::effEditOpen, 0, reinterpret_cast<intptr_t>(mParent->display()),
                            reinterpret_cast<void*>(static_cast<uintptr_t>(mParent->id()))),
            1);
  mOpen = true;
  if (!waitForPicture) return;
  // The first frame shows the panel, which is not black.
  EXPECT_TRUE(WaitFor([&] {
    const std::vector<uint32_t> pixels = Pixels();
    // Black at the first pixel means nothing has been drawn yet.
    return !pixels.empty() && pixels[0] != 0;
  }));
}

void EditorSession::Close() {
  EXPECT_EQ(mPlug->dispatch(vst2::effEditClose), 1);
  mOpen = false;
  // The parent is destroyed only after effEditClose has returned.
  mParent.reset();
}

unsigned long EditorSession::EditorWindow() { return mParent ? mParent->firstChild() : 0; }

bool EditorSession::HasKeyboardFocus() {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(TestDisplay(), &focus, &revert);
  // A focus of 0 is excluded, since EditorWindow also returns 0 when no child exists.
  return focus != 0 && focus == EditorWindow();
}

void EditorSession::Idle() { mPlug->dispatch(vst2::effEditIdle); }

bool EditorSession::WaitFor(const std::function<bool()>& condition, bool idle, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    // Past the deadline the condition is checked once more, so a late success still counts.
    if (std::chrono::steady_clock::now() > end) return condition();
    if (idle) Idle();
    if (mParent) mParent->pump();
    // The 20 ms sleep gives roughly 50 rounds a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

void EditorSession::At(int x, int y, const std::string& words) {
  // Coordinates are scaled and moved to the middle of the scaled pixel; at scale 2, x = 10 becomes
  // 21.
  XDo("mousemove --window " + std::to_string(EditorWindow()) + " " +
      std::to_string(x * mScale + mScale / 2) + " " + std::to_string(y * mScale + mScale / 2) +
      " " + words);
}

void EditorSession::Drag(int x, int y, int dy, const std::string& key) {
  const std::string down = key.empty() ? "" : "keydown " + key + " ";
  const std::string up = key.empty() ? "" : " keyup " + key;
  // The move is split in two so that the halves add up to dy * mScale even when it is odd: dy = -3
  // at scale 1 gives -1 and then -2. The "--" keeps a negative distance from being read as an
  // option.
  At(x, y,
     down + "mousedown 1 mousemove_relative -- 0 " + std::to_string(dy * mScale / 2) +
         " mousemove_relative -- 0 " + std::to_string(dy * mScale - dy * mScale / 2) +
         " mouseup 1" + up);
}

std::vector<uint32_t> EditorSession::Pixels() { return WindowPixels(EditorWindow()); }

std::vector<uint32_t> SnapshotPixels(host::PluginInstance& plug) {
  vst2::EditorSnapshot snapshot;
  EXPECT_EQ(plug.dispatch(vst2::effVendorSpecific, vst2::kEditorSnapshotIndex, 0, &snapshot), 1);
  std::vector<uint32_t> pixels;
  // Without a pixel pointer, an empty vector is returned.
  if (!snapshot.pixels) return pixels;
  for (int y = 0; y < snapshot.height; ++y) {
    for (int x = 0; x < snapshot.width; ++x) {
      const auto* p = reinterpret_cast<const uint8_t*>(snapshot.pixels + y * snapshot.rowSpan + x);
      // Bytes 1 to 3 of each pixel give red, green and blue; byte 0 is dropped.
      pixels.push_back(uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);  // A, R, G, B
    }
  }
  return pixels;
}

std::vector<uint32_t> Scaled(const std::vector<uint32_t>& pixels, int width, int scale) {
  std::vector<uint32_t> scaled;
  // Rows come from size divided by width, so a trailing partial row is ignored.
  const int height = static_cast<int>(pixels.size()) / width;
  for (int y = 0; y < height * scale; ++y) {
    // Each output pixel copies source (x / scale, y / scale); with width 2 and scale 2, output (3,
    // 1) reads source (1, 0).
    for (int x = 0; x < width * scale; ++x) scaled.push_back(pixels[y / scale * width + x / scale]);
  }
  return scaled;
}

}  // namespace x11test
