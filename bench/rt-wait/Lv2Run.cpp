/*
 * Runs the LV2 build through one baseline phase and one busy phase. Buffers and control ports are
 * wired before activation. Each block, the feed lambda fills the inputs and exchanges the ports,
 * so automation, UI writes and meter reads reach the plug-in only between run calls. The busy
 * phase's automation thread, user, editor, editor rounds and audio thread all live in one scope.
 * They are therefore all destroyed before the notification count is read and the plug-in is
 * deactivated.
 */
#include <vector>

#include "bench/rt-wait/AudioThread.h"
#include "bench/rt-wait/Automation.h"
#include "bench/rt-wait/ControlPorts.h"
#include "bench/rt-wait/EditorRounds.h"
#include "bench/rt-wait/EditorUser.h"
#include "bench/rt-wait/Formats.h"
#include "bench/rt-wait/KickFeed.h"
#include "bench/rt-wait/Lv2UiEditor.h"
#include "bench/rt-wait/Repeat.h"
#include "bench/rt-wait/SlowHost.h"
#include "product/TundraxParams.h"
#include "tests/lv2/Lv2Host.h"

namespace rtwait {
namespace {

// The host moves one lane's control port each tick (the port's units: the threshold in dBFS).
constexpr Lane kLanes[] = {
    {kThreshold, 0.0f, -24.0f}, {kAttack, 5.0f, 30.0f}, {kRelease, 25.0f, 150.0f}};
constexpr int kLaneCount = sizeof kLanes / sizeof kLanes[0];

}  // namespace

FormatResult RunLv2(std::chrono::nanoseconds phase) {
  lv2test::Lv2Plugin plugin(kSampleRate, kBlockFrames);
  for (auto* buffer : {&plugin.inL, &plugin.inR, &plugin.outL, &plugin.outR}) {
    buffer->assign(kBlockFrames, 0.0f);
  }
  ControlPorts ports(plugin);
  plugin.connectAll();
  ports.Exchange();
  plugin.activate();

  KickFeed kick;
  auto feed = [&] {
    kick.Fill(plugin.inL.data(), plugin.inR.data(), kBlockFrames);
    ports.Exchange();
  };
  auto process = [&] { plugin.run(kBlockFrames); };

  // The baseline runs before any other thread exists, so only feed and process act on the
  // instance.
  FormatResult result{"LV2", RunAlone(phase, feed, process), {}, {}};

  // The notification counter is process-wide, so the busy phase's share is the difference from
  // this snapshot.
  const int64_t notificationsBefore = SlowNotifications();
  std::vector<lv2test::StoredProperty> saved;
  // This is the state before the busy phase, which every odd main-thread tick restores.
  plugin.save(&saved);
  {
    PeriodicThread automation(kAutomationPeriod, [&](int64_t tick) {
      // Ticks cycle through the lanes. For example, tick 4 moves lane 4 % 3 = 1, the attack port.
      const Lane& lane = kLanes[tick % kLaneCount];
      ports.Set(lane.param, LaneValue(lane, tick));
    });
    EditorUser user;
    std::vector<uint32_t> echoed;
    // The automated lanes are echoed to the UI on each idle call, so the UI sees the host's
    // automation as it happens.
    for (const Lane& lane : kLanes) echoed.push_back(lane.param);
    Lv2UiEditor editor(ports, echoed);
    EditorRounds gui(editor, user, phase, kEditorRounds);
    AudioThread audio(feed, process);
    // The main thread: the state saved, then the first saved state restored, in turn.
    result.counts.stateChanges = RepeatFor(phase, kStatePeriod, [&](int64_t tick) {
      // Even ticks save into a vector that is then discarded. Odd ticks restore the state saved
      // before the phase.
      if (tick % 2 == 0) {
        std::vector<lv2test::StoredProperty> now;
        plugin.save(&now);
      } else {
        plugin.restore(saved);
      }
    });
    result.busy = audio.Finish();
    result.counts.automation = automation.Ticks();
    result.counts.gestures = user.Gestures();
    result.counts.editorOpens = gui.Opens();
  }
  // This is read after the scope closes, so notifications made while the threads shut down are
  // included too.
  result.counts.notifications = SlowNotifications() - notificationsBefore;

  plugin.deactivate();
  return result;
}

}  // namespace rtwait
