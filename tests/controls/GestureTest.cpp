// Mouse gestures and prompts through the editor engine against a plug-in on the real VST2
// binding: what the controls do with them and what the host hears.
#include <clocale>
#include <optional>
#include <string>

#include "EditorFixture.h"
#include "controls/ControlKnobHover.h"
#include "controls/ControlQSwitch.h"
#include "controls/ControlStepSelector.h"
#include "controls/IFaderControl.h"
#include "controls/ITextControl.h"

namespace {

const IRECT kKnobRect(10, 10, 85, 117);  // 75 × 107 with a 32-pixel label strip
constexpr int kKnobX = 40;
constexpr int kKnobY = 80;
const IMouseMod kLeft(true, false);
const IMouseMod kShift(true, false, true);
const IMouseMod kControl(true, false, false, true);
const IMouseMod kRight(false, true);

class Gestures : public EditorTest {
 protected:
  ControlKnobHover* AddKnob(int param) {
    return Add<ControlKnobHover>(kKnobRect, param, mKnobStrip.Get(),
                                 HoverKnobStyle{.labelHeight = 32}, false);
  }
  void Wheel(int x, int y, int d, IMouseMod mod = kLeft) { mEditor->OnMouseWheel(x, y, &mod, d); }
};

// Each gesture reaches the host bracketed by begin and end: a press without movement changes
// nothing; a double click goes back to the first value the plug-in pushed. The label strip over
// the knob takes no input. A sweep of the 107-pixel knob takes four times its height and stops
// at the ends; fine takes ten times that, with shift or the control key.
TEST_F(Gestures, KnobGesturesAndGearing) {
  auto* knob = AddKnob(GuiTestPlug::kMakeUp);
  Open();
  const int p = GuiTestPlug::kMakeUp;
  Drag(kKnobX, kKnobY, -107);
  EXPECT_EQ(Heard(), (std::vector{Begin(p), Automate(p, 0.25), End(p)}));
  Click(kKnobX, kKnobY);
  EXPECT_EQ(Heard(), (std::vector{Begin(p), End(p)}));
  Wheel(kKnobX, kKnobY, 1);
  EXPECT_EQ(Heard(), (std::vector{Begin(p), Automate(p, 0.26), End(p)}));
  IMouseMod mod = kLeft;
  mEditor->OnMouseDblClick(kKnobX, kKnobY, &mod);
  EXPECT_EQ(Heard(), (std::vector{Begin(p), Automate(p, 0.0), End(p)}));

  Drag(kKnobX, kKnobRect.T + 32, -107);  // the strip's last row
  Wheel(kKnobX, kKnobRect.T + 32, 5);
  EXPECT_EQ(knob->GetValue(), 0.0);
  struct Step {
    int y, dY;
    IMouseMod mod;
    double value;
  } const steps[] = {{kKnobRect.T + 33, -107, kLeft, 0.25},  // the knob's first row
                     {kKnobY, -214, kLeft, 0.75},
                     {kKnobY, -214, kLeft, 1.0},
                     {kKnobY, 428, kShift, 0.9},
                     {kKnobY, 3852, kControl, 0.0},
                     {kKnobY, -4280, kShift, 1.0}};
  for (const Step& s : steps) {
    Drag(kKnobX, s.y, s.dY, s.mod);
    EXPECT_NEAR(knob->GetValue(), s.value, 1e-12) << s.dY;
  }
  Wheel(kKnobX, kKnobY, -3);
  EXPECT_NEAR(knob->GetValue(), 0.97, 1e-12);
  Wheel(kKnobX, kKnobY, -3, kControl);
  EXPECT_NEAR(knob->GetValue(), 0.967, 1e-12);
}

// A switch steps through its frames and round; a QSwitch takes the column under the pointer,
// with any button; a selector knob steps only in its click column, a double click counting as
// its first press and one more; a fader takes the pointer's height; a contact springs back.
TEST_F(Gestures, SwitchesSelectorsFadersAndContacts) {
  auto* sw = Add<ISwitchControl>(10, 10, GuiTestPlug::kQuality, mThreeFrames.Get());
  Add<ControlQSwitch>(10, 40, GuiTestPlug::kMode, mThreeFrames.Get());
  Strip wide(75, 75, 3), handle(10, 20, 1);
  auto* selector = Add<ControlStepSelector>(110, 10, GuiTestPlug::kThreshold, wide.Get(), 61);
  auto* fader = Add<IFaderControl>(200, 0, 200, GuiTestPlug::kMakeUp, handle.Get());
  Add<IContactControl>(10, 100, GuiTestPlug::kBypass, mTwoFrames.Get());
  Open();
  const int p = GuiTestPlug::kQuality, q = GuiTestPlug::kMode;
  for (double expected : {0.5, 1.0, 0.0}) {
    Click(20, 15);
    EXPECT_EQ(Heard(), (std::vector{Begin(p), Automate(p, expected), End(p)}));
    EXPECT_EQ(sw->GetValue(), expected);
  }
  const std::pair<int, double> columns[] = {{29, 0.0}, {30, 0.5}, {59, 0.5},
                                            {60, 1.0}, {89, 1.0}, {0, 0.0}};
  for (auto [dx, expected] : columns) {
    Click(10 + dx, 45, kRight);
    EXPECT_EQ(Heard(), (std::vector{Begin(q), Automate(q, expected), End(q)})) << "x = L+" << dx;
  }

  Click(110 + 61, 40);
  EXPECT_EQ(selector->GetValue(), 0.0);
  Click(110 + 60, 40);
  EXPECT_EQ(selector->GetValue(), 0.5);
  IMouseMod mod = kLeft;
  mEditor->OnMouseDown(120, 40, &mod);
  mEditor->OnMouseUp(120, 40, &mod);
  EXPECT_EQ(selector->GetValue(), 1.0);
  mEditor->OnMouseDblClick(120, 40, &mod);
  EXPECT_EQ(selector->GetValue(), 0.0);

  for (auto [y, value] : {std::pair{10, 1.0}, {190, 0.0}, {100, 0.5}}) {
    Click(205, y);
    EXPECT_DOUBLE_EQ(fader->GetValue(), value) << y;
  }
  mEditor->Tick();
  EXPECT_EQ(fader->GetHandleRECT(), IRECT(200, 90, 210, 110));
  EXPECT_EQ(FrameAt(mEditor, 205, 89), 0);
  EXPECT_EQ(FrameAt(mEditor, 205, 109), 1);

  Heard();
  Click(15, 105);
  const int b = GuiTestPlug::kBypass;
  EXPECT_EQ(Heard(), (std::vector{Begin(b), Automate(b, 1.0), Automate(b, 0.0), End(b)}));
}

// An enum's prompt is a menu with the current entry checked; dismissed, or answered with an
// item that does not exist, nothing changes.
TEST_F(Gestures, AnEnumPromptIsAMenuWithTheCurrentEntryChecked) {
  auto* caption = Add<ICaptionControl>(IRECT(10, 10, 110, 30), GuiTestPlug::kMode, IText());
  caption->DisablePrompt(false);
  Open();
  std::vector<std::string> items;
  int answer = -1;
  mEditor->SetMenuHook([&](const IPopupMenu& menu, const IRECT&) {
    items.clear();
    for (int i = 0; i < menu.GetNItems(); ++i)
      items.push_back((menu.GetItem(i)->GetChecked() ? "*" : "") + menu.GetItem(i)->mText);
    return answer;
  });
  for (int bad : {-1, 3, 1000}) {
    answer = bad;
    Click(50, 20, kRight);
  }
  for (const host::HostEvent& call : Heard()) EXPECT_NE(call.kind, host::HostEvent::Kind::Automate);
  answer = 2;
  Click(50, 20, kRight);
  EXPECT_EQ(items, (std::vector<std::string>{"Soft", "*Medium", "Hard"}));
  const int p = GuiTestPlug::kMode;
  EXPECT_EQ(Heard(), (std::vector{Begin(p), Automate(p, 1.0), End(p)}));
}

// A number's prompt is a text entry over the control, prefilled with the display string (the
// unit left out); only a whole finite number, with the unit or without, is taken, clamped to the
// range, whatever the process locale.
TEST_F(Gestures, ANumberPromptTakesOnlyWholeFiniteNumbers) {
  const int p = GuiTestPlug::kThreshold;
  mPlug.GetParam(p)->Set(24.0);
  auto* caption = Add<ICaptionControl>(IRECT(100, 200, 175, 275), p, IText());
  caption->DisablePrompt(false);
  Open();
  std::string initial;
  IRECT area;
  std::optional<std::string> typed;  // cancelled first
  mEditor->SetTextEntryHook([&](const char* text, const IRECT& r, const IParam*) {
    initial = text;
    area = r;
    return typed;
  });
  const auto enter = [&](const char* text) {
    typed = text;
    IMouseMod mod = kLeft;
    mEditor->OnMouseDblClick(130, 230, &mod);
    return mPlug.GetParam(p)->Value();
  };
  typed.reset();
  IMouseMod mod = kLeft;
  mEditor->OnMouseDblClick(130, 230, &mod);
  EXPECT_EQ(initial, "24.0");
  EXPECT_EQ(area, IRECT(117, 229, 157, 245));  // 40 × 16, centred on the control
  EXPECT_EQ(mPlug.GetParam(p)->Value(), 24.0);
  for (const char* bad :
       {"", "abc", "12abc", "1,5", "nan", "inf", "-inf", "1e400", "0x10", "--1", "+-1", " "}) {
    EXPECT_EQ(enter(bad), 24.0) << '"' << bad << '"';
  }
  const std::pair<const char*, double> good[] = {
      {" +12.5 ", 12.5}, {"4.8e1", 48.0}, {"60", 48.0}, {"-3", 0.0}, {"6 dB", 6.0}};
  for (auto [text, value] : good) EXPECT_EQ(enter(text), value) << text;
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    EXPECT_EQ(enter("1,5"), 6.0);
    EXPECT_EQ(enter("12.0"), 12.0);
    std::setlocale(LC_NUMERIC, "C");
  }
}

}  // namespace
