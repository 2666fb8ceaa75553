/*
 * Acts as a user on the editor's X window through xdotool. A thread wakes every 250 ms and, while
 * Show has supplied a nonzero window, performs the next gesture. Gestures alternate between a
 * four-step drag on the Ratio knob and a click on one of three band bypass switches taken in turn.
 * Show and Hide set the window under mMutex, and the destructor sets mStop and notifies so that
 * the wait ends at once.
 */
#include "bench/rt-wait/EditorUser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "product/TundraxLayout.h"
#include "product/TundraxParams.h"

extern char** environ;

namespace rtwait {
namespace {

constexpr auto kGestureInterval = std::chrono::milliseconds(250);
constexpr int kDragSteps = 4;
constexpr int kDragStepPixels = 8;
constexpr int kBandSwitches[] = {kBypassWarmth, kBypassBoxiness, kBypassClick};

const tundrax::layout::Control& ControlOf(int param) {
  for (const auto& control : tundrax::layout::kControls) {
    if (control.param == param) return control;
  }
  // A parameter that is missing from the layout falls back to the first control.
  return tundrax::layout::kControls[0];
}

// Runs xdotool with these words; true when it succeeded.
bool XDo(const std::vector<std::string>& words) {
  std::vector<std::string> args{"xdotool"};
  args.insert(args.end(), words.begin(), words.end());
  std::vector<char*> argv;
  // argv points into the strings held by args, so args must stay alive until the spawn; data()
  // supplies the non-const char pointers that posix_spawnp takes.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // Returns false if the spawn fails, the wait fails, or xdotool exits with a signal or a nonzero
  // status.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> MoveTo(unsigned long window, int x, int y) {
  return {"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y)};
}

// The Ratio knob's face is below its label strip.
std::vector<std::string> DragRatio(unsigned long window, bool up) {
  const auto& knob = ControlOf(kRatio);
  std::vector<std::string> words =
      MoveTo(window, (knob.x + knob.right) / 2, (knob.y + knob.labelHeight + knob.bottom) / 2);
  words.insert(words.end(), {"mousedown", "1"});
  for (int i = 0; i < kDragSteps; ++i) {
    words.insert(words.end(), {"sleep", "0.02", "mousemove_relative", "--", "0",
                               std::to_string(up ? -kDragStepPixels : kDragStepPixels)});
  }
  words.insert(words.end(), {"mouseup", "1"});
  return words;
}

std::vector<std::string> ClickSwitch(unsigned long window, int param) {
  const auto& control = ControlOf(param);
  std::vector<std::string> words = MoveTo(window, control.x + 10, control.y + 10);
  words.insert(words.end(), {"click", "1"});
  return words;
}

}  // namespace

EditorUser::EditorUser() : mThread([this] { Run(); }) {}

EditorUser::~EditorUser() {
  {
    std::lock_guard lock(mMutex);
    mStop = true;
  }
  mWake.notify_all();
  mThread.join();
}

void EditorUser::Show(unsigned long window) {
  std::lock_guard lock(mMutex);
  mWindow = window;
}

void EditorUser::Hide() {
  std::lock_guard lock(mMutex);
  mWindow = 0;
}

void EditorUser::Run() {
  int64_t step = 0;
  std::unique_lock lock(mMutex);
  while (!mStop) {
    mWake.wait_for(lock, kGestureInterval, [this] { return mStop; });
    // The lock is still held while Perform runs, so Show and Hide wait until any gesture in
    // progress has finished.
    if (mStop || mWindow == 0) continue;
    if (Perform(mWindow, step++)) mGestures.fetch_add(1);
  }
}

bool EditorUser::Perform(unsigned long window, int64_t step) {
  // Even steps drag the knob, up and down in turn; odd steps click the next band switch.
  if (step % 2 == 0) return XDo(DragRatio(window, step % 4 == 0));
  return XDo(ClickSwitch(window, kBandSwitches[(step / 2) % 3]));
}

}  // namespace rtwait
