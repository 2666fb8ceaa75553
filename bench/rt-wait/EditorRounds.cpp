/*
 * Drives the host's GUI thread. The constructor starts a thread that splits length into equal
 * rounds. In each round it opens the editor and idles it at about 30 Hz, handing its window to the
 * user, for 85% of the round; it then hides the window from the user, closes the editor and waits
 * closed until the round ends. The destructor sets mStop, which both loops check, and joins the
 * thread.
 */
#include "bench/rt-wait/EditorRounds.h"

namespace rtwait {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kIdlePeriod = std::chrono::microseconds(33'333);
constexpr double kOpenShare = 0.85;

}  // namespace

EditorRounds::EditorRounds(HostedEditor& editor, EditorUser& user, std::chrono::nanoseconds length,
                           int rounds)
    : mEditor(editor), mUser(user), mThread([this, length, rounds] { Run(length, rounds); }) {}

EditorRounds::~EditorRounds() {
  mStop.store(true);
  mThread.join();
}

void EditorRounds::Run(std::chrono::nanoseconds length, int rounds) {
  const Clock::time_point start = Clock::now();
  // For example, 9 s over 3 rounds gives 3 s per round, with the editor open for about 2.55 s of
  // each.
  const auto share = length / rounds;
  for (int round = 0; round < rounds && !mStop.load(); ++round) {
    const Clock::time_point roundStart = start + round * share;
    if (mEditor.Open()) {
      mOpens.fetch_add(1);
      IdleUntil(
          roundStart + std::chrono::duration_cast<std::chrono::nanoseconds>(share * kOpenShare),
          true);
      mUser.Hide();
      mEditor.Close();
    }
    // If Open fails, the round is spent entirely in this closed wait.
    IdleUntil(roundStart + share, false);
  }
}

void EditorRounds::IdleUntil(Clock::time_point end, bool editorOpen) {
  bool shown = false;
  for (Clock::time_point next = Clock::now(); next < end && !mStop.load(); next += kIdlePeriod) {
    if (editorOpen) {
      mEditor.Idle();
      // The window goes to the user only once Idle has produced one, and only once per round.
      if (!shown && mEditor.Window() != 0) {
        mUser.Show(mEditor.Window());
        shown = true;
      }
    }
    std::this_thread::sleep_until(next + kIdlePeriod < end ? next + kIdlePeriod : end);
  }
}

}  // namespace rtwait
