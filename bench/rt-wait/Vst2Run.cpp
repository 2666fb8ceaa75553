/*
 * Runs the VST2 build through one baseline phase and one busy phase, using a host instance whose
 * callback sleeps on parameter notifications. The instance is opened, configured, resumed and
 * started before any processing. Afterwards it is stopped, suspended and closed in reverse order.
 * All busy-phase work is built in one scope, so it is destroyed before the notification difference
 * is taken.
 */
#include <vector>

#include "bench/rt-wait/AudioThread.h"
#include "bench/rt-wait/Automation.h"
#include "bench/rt-wait/EditorRounds.h"
#include "bench/rt-wait/EditorUser.h"
#include "bench/rt-wait/Formats.h"
#include "bench/rt-wait/KickFeed.h"
#include "bench/rt-wait/Repeat.h"
#include "bench/rt-wait/SlowHost.h"
#include "bench/rt-wait/Vst2Editor.h"
#include "product/TundraxParams.h"
#include "tools/host/PluginInstance.h"

namespace rtwait {
namespace {

// The host sets one lane's parameter each tick (normalised values) and reads the next one back.
constexpr Lane kLanes[] = {
    {kThreshold, 0.0f, 0.5f}, {kAttack, 0.05f, 0.3f}, {kRelease, 0.05f, 0.3f}};
constexpr int kLaneCount = sizeof kLanes / sizeof kLanes[0];

}  // namespace

FormatResult RunVst2(std::chrono::nanoseconds phase) {
  host::HostSettings settings;
  settings.sampleRate = kSampleRate;
  settings.blockSize = kBlockFrames;
  // Every call from the plug-in to its host goes through SlowHostCallback. Automate and edit
  // notifications therefore sleep on whichever thread makes them.
  host::PluginInstance plug(host::PluginLibrary::load(TUNDRAX_PLUGIN_PATH), settings,
                            &SlowHostCallback);
  plug.open();
  plug.setSampleRate(kSampleRate);
  plug.setBlockSize(kBlockFrames);
  plug.resume();
  plug.startProcess();

  KickFeed kick;
  // There are two input and two output buffers, each one block long. The pointer arrays stay fixed
  // for every processReplacing call.
  std::vector<float> buffers[4];
  for (auto& buffer : buffers) buffer.assign(kBlockFrames, 0.0f);
  float* inputs[2] = {buffers[0].data(), buffers[1].data()};
  float* outputs[2] = {buffers[2].data(), buffers[3].data()};
  auto feed = [&] { kick.Fill(inputs[0], inputs[1], kBlockFrames); };
  auto process = [&] { plug.processReplacing(inputs, outputs, kBlockFrames); };

  FormatResult result{"VST2", RunAlone(phase, feed, process), {}, {}};

  const int64_t notificationsBefore = SlowNotifications();
  // This program chunk from before the busy phase is set back on every odd main-thread tick.
  const std::vector<uint8_t> saved = plug.getChunk(host::ChunkKind::Program);
  {
    PeriodicThread automation(kAutomationPeriod, [&](int64_t tick) {
      const Lane& lane = kLanes[tick % kLaneCount];
      // Each tick sets one lane and reads the next lane back. For example, tick 2 sets release
      // (lane 2) and reads threshold (lane 0).
      plug.setParameter(lane.param, LaneValue(lane, tick));
      plug.getParameter(kLanes[(tick + 1) % kLaneCount].param);
    });
    EditorUser user;
    Vst2Editor editor(plug);
    EditorRounds gui(editor, user, phase, kEditorRounds);
    AudioThread audio(feed, process);
    // The main thread: a program, then the saved program chunk back, in turn.
    result.counts.stateChanges = RepeatFor(phase, kStatePeriod, [&](int64_t tick) {
      if (tick % 2 == 0) {
        // Even ticks step through the programs: ticks 0, 2 and 4 select programs 0, 1 and 2,
        // wrapping at numPrograms.
        plug.setProgram(static_cast<int32_t>((tick / 2) % plug.numPrograms()));
      } else {
        // The current chunk is read and discarded, then the saved chunk is set, so the audio
        // thread faces both chunk directions.
        plug.getChunk(host::ChunkKind::Program);
        plug.setChunk(host::ChunkKind::Program, saved);
      }
    });
    result.busy = audio.Finish();
    result.counts.automation = automation.Ticks();
    result.counts.gestures = user.Gestures();
    result.counts.editorOpens = gui.Opens();
  }
  // This is read after the scope closes, so notifications made during shutdown of the busy threads
  // count too.
  result.counts.notifications = SlowNotifications() - notificationsBefore;

  plug.stopProcess();
  plug.suspend();
  plug.close();
  return result;
}

}  // namespace rtwait
