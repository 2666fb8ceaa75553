// The editor's life as hosts lead it: many attachments with one child window each, a parent
// the host destroys before removing the view, state and editor used while audio runs, and an
// unload after which none of our threads and nothing of the module is left in the process.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/vst3/ViewSession.h"
#include "tests/x11/XServer.h"

namespace vst3test {
namespace {

int ThreadCount() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                        std::filesystem::directory_iterator()));
}

bool ModuleMapped() {
  std::stringstream maps;
  maps << std::ifstream("/proc/self/maps").rdbuf();
  return maps.str().find("Tundrax.vst3") != std::string::npos;
}

TEST(Vst3EditorLifecycle, FiftyAttachmentsEachWithOneChildWindow) {
  Module module(Bundle());
  Instance plug(module);
  for (int round = 0; round < 50; ++round) {
    ViewSession session(plug);
    session.Attach();
    bool mapped = false;
    const unsigned long child = session.Parent().firstChild(&mapped);
    ASSERT_NE(child, 0u) << round;
    EXPECT_TRUE(mapped);
    EXPECT_EQ(session.Loop().Timers(), 1);
    session.Remove();
    EXPECT_EQ(session.Parent().firstChild(), 0u) << round;
    EXPECT_EQ(session.Loop().Timers(), 0);
    EXPECT_EQ(session.View().removed(), kResultFalse);  // once only
  }
  EXPECT_EQ(x11test::TestDisplayErrors(), 0);
}

TEST(Vst3EditorLifecycle, TheParentGoesBeforeTheViewIsRemoved) {
  Module module(Bundle());
  Instance plug(module);
  ViewSession session(plug);
  session.Attach();
  session.Parent().destroy();
  session.Loop().Pump(100);
  session.Remove();
  ViewSession again(plug);  // and the editor opens again afterwards
  again.Attach();
  again.Remove();
  EXPECT_EQ(x11test::TestDisplayErrors(), 0);
}

// The host's three threads at once: audio blocks with parameter and program changes on one,
// state saved and restored and the run loop pumped on the user-interface thread, the editor
// drawing the meters on its own. Every state read back is one the plug-in could have had.
TEST(Vst3EditorLifecycle, StateAndEditorWhileProcessing) {
  Module module(Bundle());
  Instance plug(module);
  ViewSession session(plug);
  session.Attach();
  const std::vector<uint8_t> saved = plug.GetState();
  std::atomic<bool> done{false};
  std::thread audio([&] {
    const Planar<double> kick = StereoKick(1.0);
    for (int round = 0; round < 8; ++round) {
      ParamChanges changes;
      changes.Add(ProgramParamId(plug.Controller()), round % 2 ? 0.4 : 0.7);
      changes.Add(13, round / 8.0);
      Render<float>(plug, kick, &changes);
    }
    done = true;
  });
  while (!done) {
    MemoryStream stream(saved);
    EXPECT_EQ(plug.Component().setState(&stream), kResultOk);
    EXPECT_EQ(plug.GetState().size(), saved.size());
    session.Loop().Pump(5);
  }
  audio.join();
  session.Remove();
}

TEST(Vst3EditorLifecycle, UnloadingLeavesNoThreadAndNoModule) {
  // Desktop hosts have the font libraries loaded for themselves (see the graphics' unload test).
  ASSERT_NE(dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_GLOBAL), nullptr);
  // A thread started first, so a sanitizer's own helper thread (started with the first one) is
  // counted before, not after.
  std::thread([] {}).join();
  const int threads = ThreadCount();
  {
    Module module(Bundle());
    Instance plug(module);
    ViewSession session(plug);
    session.Attach();
    session.Click(38, 107);
    EXPECT_TRUE(session.WaitFor([&] { return !plug.Handler().TakeEdits().empty(); }));
    session.Remove();
    Planar<float> audio(2, std::vector<float>(512, 0.25f));
    EXPECT_EQ(plug.Process(audio, audio), kResultOk);
  }
  EXPECT_EQ(ThreadCount(), threads);
  EXPECT_FALSE(ModuleMapped());
}

}  // namespace
}  // namespace vst3test
