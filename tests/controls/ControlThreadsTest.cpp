// The editor drawing at its frame rate while a host thread sets parameters, switches
// programs and loads chunks, and the audio thread processes and feeds the meters. Run under
// TSan (label "threads"): every value the controls share across threads must be safe.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "GuiTestPlug.h"
#include "Strips.h"
#include "controls/ControlKnobHover.h"
#include "controls/ControlPeakMeter.h"
#include "controls/ControlQSwitch.h"
#include "controls/ITextControl.h"

namespace {

using namespace std::chrono_literals;

TEST(ControlThreads, EditorHostAndAudioThreadsTogether) {
  // Declared before the plug and the editor, so they are destroyed after both.
  Strip knobStrip(75, 75, 101), switchStrip(30, 20, 2), qStrip(90, 16, 3), meterStrip(100, 14, 101);
  GuiTestPlug plug;
  IGraphicsHeadless* editor = MakeEditor(&plug);
  // Needed so the OnMouseOver calls in the editor loop reach the controls.
  editor->HandleMouseOver(true);
  // The drag at (40, 80) to (40, 60) falls inside this knob's rectangle, so each drag moves the
  // threshold while the host thread sets it too.
  editor->AttachControl(new ControlKnobHover(&plug, IRECT(10, 10, 85, 117), GuiTestPlug::kThreshold,
                                             knobStrip.Get(), HoverKnobStyle{.labelHeight = 32},
                                             true));
  // The hover at (130, 80) lands on this knob.
  editor->AttachControl(new ControlKnobHover(&plug, IRECT(100, 10, 175, 117), GuiTestPlug::kMakeUp,
                                             knobStrip.Get(), HoverKnobStyle{.labelHeight = 32},
                                             false));
  editor->AttachControl(
      new ISwitchControl(&plug, 10, 130, GuiTestPlug::kBypass, switchStrip.Get()));
  editor->AttachControl(new ControlQSwitch(&plug, 50, 130, GuiTestPlug::kQuality, qStrip.Get()));
  editor->AttachControl(
      new ICaptionControl(&plug, IRECT(150, 130, 250, 150), GuiTestPlug::kMode, IText()));
  // Both meters read objects that the audio thread feeds in processReplacing, so each Tick races
  // those writes on the atomics.
  editor->AttachControl(
      new ControlPeakMeter(&plug, IRECT(10, 160, 110, 174), meterStrip.Get(), &plug.mOutputMeter));
  editor->AttachControl(
      new ControlPeakMeter(&plug, IRECT(10, 180, 110, 194), meterStrip.Get(), &plug.mGainMeter));
  Attach(&plug, editor);

  vst2::AEffect* effect = plug.Effect();
  plug.Dispatch(vst2::effOpen);
  // The rate and block size are set before the mains are switched on. The 256-sample block matches
  // the audio thread's buffers.
  plug.Dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
  plug.Dispatch(vst2::effSetBlockSize, 0, 256);
  plug.Dispatch(vst2::effMainsChanged, 0, 1);

  std::atomic<bool> stop{false};
  std::thread audio([&] {
    std::vector<float> in(256), out0(256), out1(256);
    // Both inputs share one buffer, holding a ramp in [0, 1) that shifts with every block.
    float* ins[2] = {in.data(), in.data()};
    float* outs[2] = {out0.data(), out1.data()};
    for (int block = 0; !stop.load(); ++block) {
      for (int i = 0; i < 256; ++i) in[i] = static_cast<float>((block + i) % 97) / 97.0f;
      effect->processReplacing(effect, ins, outs, 256);
      std::this_thread::sleep_for(1ms);
    }
  });
  std::thread host([&] {
    for (int i = 0; !stop.load(); ++i) {
      // Cycles through every parameter with values 0, 0.1, … 1.0.
      effect->setParameter(effect, i % GuiTestPlug::kNumParams, static_cast<float>(i % 11) / 10.0f);
      if (i % 50 == 0) plug.Dispatch(vst2::effSetProgram, 0, (i / 50) % GuiTestPlug::kNumPrograms);
      if (i % 80 == 0) {
        void* chunk = nullptr;
        // Every 80th step reads the plug's chunk and loads it back, racing the audio and editor
        // threads.
        const intptr_t size = plug.Dispatch(vst2::effGetChunk, 1, 0, &chunk);
        if (size > 0) {
          // Copied so effSetChunk reads from the test's own buffer rather than from memory the
          // plug returned.
          std::vector<char> copy(static_cast<const char*>(chunk),
                                 static_cast<const char*>(chunk) + size);
          plug.Dispatch(vst2::effSetChunk, 1, size, copy.data());
        }
      }
      std::this_thread::sleep_for(200us);
    }
  });

  // The editor thread: 25 frames a second for three seconds, with a drag and hovering now
  // and then.
  IMouseMod left(true, false), none;
  for (int frame = 0; frame < 75; ++frame) {
    if (frame % 10 == 0) {
      editor->OnMouseDown(40, 80, &left);
      editor->OnMouseDrag(40, 60, &left);
      editor->OnMouseUp(40, 60, &left);
      editor->OnMouseOver(130, 80, &none);
    }
    // (200, 190) lies outside every control, so the hover moves away from the knob.
    if (frame % 10 == 5) editor->OnMouseOver(200, 190, &none);
    editor->Tick();
    std::this_thread::sleep_for(40ms);
  }
  // Both threads are joined before the mains go off, so no block is processed after the suspend.
  stop.store(true);
  audio.join();
  host.join();
  plug.Dispatch(vst2::effMainsChanged, 0, 0);
  // At least some of the 75 ticks must have presented a frame while the other threads ran.
  EXPECT_GT(editor->NPresented(), 10);
  HostLog().take();
}

}  // namespace
