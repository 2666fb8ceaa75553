/*
 * A VST2 plug-in for the control tests whose host callback logs every automate, begin-edit and
 * end-edit into one shared log, plus helpers that build and attach headless editors. The
 * constructor declares the parameters and three factory presets, then restores the first, while
 * the processing passes audio through and feeds two meters. Tests learn what the host heard by
 * taking the entries out of HostLog.
 */
#include "GuiTestPlug.h"

#include <cmath>

// A function-local static, so every plug-in and test in the process shares one log, created on
// first use.
host::HostEventLog& HostLog() {
  static host::HostEventLog log;
  return log;
}

// Only automate carries a value, taken from opt; begin and end log 0 with the parameter index, and
// any opcode not listed returns 0.
intptr_t RecordingHostCallback(vst2::AEffect*, int32_t opcode, int32_t index, intptr_t, void*,
                               float opt) {
  using Kind = host::HostEvent::Kind;
  switch (opcode) {
    case vst2::audioMasterVersion:
      return 2400;
    case vst2::audioMasterAutomate:
      HostLog().record({Kind::Automate, index, opt});
      return 1;
    case vst2::audioMasterBeginEdit:
      HostLog().record({Kind::BeginEdit, index, 0.0f});
      return 1;
    case vst2::audioMasterEndEdit:
      HostLog().record({Kind::EndEdit, index, 0.0f});
      return 1;
    default:
      return 0;
  }
}

GuiTestPlug::GuiTestPlug()
    : IPlugVST({.mHostCallback = &RecordingHostCallback}, {.nParams = kNumParams,
                                                           .channelIO = "2-2",
                                                           .nPresets = kNumPrograms,
                                                           .effectName = "GuiTest",
                                                           .productName = "GuiTest",
                                                           .mfrName = "Tests",
                                                           .version = 0x10000,
                                                           .uniqueID = 0x47756954,
                                                           .mfrID = 0x54657374,
                                                           .doesChunks = true}) {
  GetParam(kBypass)->InitBool("Bypass", false);
  GetParam(kMode)->InitEnum("Mode", 1, 3);
  GetParam(kMode)->SetDisplayText(0, "Soft");
  GetParam(kMode)->SetDisplayText(1, "Medium");
  GetParam(kMode)->SetDisplayText(2, "Hard");
  GetParam(kThreshold)->InitDouble("Threshold", 0.0, 0.0, 48.0, 0.1, "dB");
  GetParam(kMakeUp)->InitDouble("Make-up", 0.0, 0.0, 48.0, 0.1, "dB");
  GetParam(kQuality)->InitInt("Quality", 0, 0, 2);
  // Each MakeDefaultPreset follows the Set calls before it, so the presets differ in threshold (0,
  // 24, 48) and make-up; RestorePreset(0) then puts the first preset's values back.
  MakeDefaultPreset("Zero", 1);
  GetParam(kThreshold)->Set(24.0);
  MakeDefaultPreset("Half", 1);
  GetParam(kThreshold)->Set(48.0);
  GetParam(kMakeUp)->Set(12.0);
  MakeDefaultPreset("Full", 1);
  RestorePreset(0);
  mOutputMeter.mMeter.SetSampleRate(48000.0);
  mGainMeter.mMeter.SetSampleRate(48000.0);
}

void GuiTestPlug::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) {
  for (int i = 0; i < nFrames; ++i) {
    const double x = inputs[0][i];
    outputs[0][i] = x;
    outputs[1][i] = inputs[1][i];
    // The false call takes the left sample as a linear peak; the true call passes -|x|·24 dB, so x
    // = 0.5 reports -12.
    mOutputMeter.mMeter.SetLevel(false, x);
    mGainMeter.mMeter.SetLevel(true, -std::fabs(x) * 24.0);
  }
}

// Opaque grey behind every control, against which tests compare undrawn and greyed pixels.
const IColor kPanelColor(255, 60, 60, 60);

IGraphicsHeadless* MakeEditor(IPlugBase* plug, int w, int h) {
  auto* editor = new IGraphicsHeadless(plug, w, h);
  // Pixels no control covers read back as kPanelColor.
  editor->AttachPanelBackground(&kPanelColor);
  return editor;
}

void Attach(IPlugBase* plug, IGraphicsHeadless* editor) { plug->AttachGraphics(editor); }
