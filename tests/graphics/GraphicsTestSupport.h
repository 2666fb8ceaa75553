// A plug-in base that records what the editor tells the host, controls that record what the
// editor asks of them, and rasters with known pixels.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LICE_Bitmap.h"
#include "core/IPlugBase.h"
#include "graphics/IGraphicsHeadless.h"

namespace gfxtest {
using Log = std::vector<std::string>;

// Parameter indexes into the plug's list; kNParams is the count given to IPlugBase, so a new
// parameter goes before it and needs its own Init call in the constructor below.
enum { kGain = 0, kMode = 1, kBypass = 2, kNParams = 3 };

// Gain: double -24..24 dB; Mode: enum Soft/Medium/Hard (default Medium); Bypass: bool.
class RecordingPlug : public IPlugBase {
 public:
  // The log may be null, in which case every host notification is dropped by Record.
  explicit RecordingPlug(Log* log = nullptr)
      : IPlugBase({.nParams = kNParams,
                   .channelIO = "2-2",
                   .effectName = "Rec",
                   .mfrName = "Maker",
                   .version = 0x10000,
                   .uniqueID = 1,
                   .mfrID = 2}),
        mLog(log) {
    // The tests expect a real value v to reach controls as (v + 24) / 48: 12 dB becomes 0.75 and
    // -12 dB becomes 0.25.
    GetParam(kGain)->InitDouble("Gain", 0.0, -24.0, 24.0, 0.1, "dB");
    // Default index 1 of 3 values; the texts set next are matched exactly when typed, so "Hard"
    // picks index 2 (1.0 normalized) and "hard" picks nothing.
    GetParam(kMode)->InitEnum("Mode", 1, 3);
    GetParam(kMode)->SetDisplayText(0, "Soft");
    GetParam(kMode)->SetDisplayText(1, "Medium");
    GetParam(kMode)->SetDisplayText(2, "Hard");
    GetParam(kBypass)->InitBool("Bypass", false);
  }
  // The kind is used as an index into kWords, so kinds must run 0..2 in the order begin, set, end;
  // the logs "begin 0" and "end 0" depend on that order.
  void SendHostNotification(const HostNotification& n) override {
    static const char* const kWords[] = {"begin ", "set ", "end "};
    Record(kWords[static_cast<int>(n.kind)] + std::to_string(n.paramIdx));
  }
  // Host queries answered with fixed values so the editor runs with no host: position 0, tempo
  // 120, and MIDI is never sent.
  void InformHostOfProgramChange() override {}
  int GetSamplePos() override { return 0; }
  double GetTempo() override { return 120.0; }
  void GetTimeSig(int*, int*) override {}
  void GetTime(ITimeInfo*) override {}
  bool SendMidiMsg(IMidiMsg*) override { return false; }

 private:
  void Record(const std::string& s) {
    if (mLog) mLog->push_back(s);
  }
  Log* mLog;
};

// Records every event as "name event"; its flags are set directly by the tests.
class TestControl : public IGraphicsControl {
 public:
  // A paramIdx of -1 leaves the control unbound, and an unbound control opens no begin/end
  // gesture; the log is optional.
  TestControl(std::string name, IRECT rect, int paramIdx = -1, Log* log = nullptr)
      : name(std::move(name)), rect(rect), paramIdx(paramIdx), log(log) {}

  void SetGraphics(IGraphics* g) override { graphics = g; }
  void OnMouseDown(int x, int y, IMouseMod*) override { Record("down", x, y); }
  void OnMouseUp(int x, int y, IMouseMod*) override { Record("up", x, y); }
  // Only the deltas are recorded, so "knob drag 3,-10" is the move since the last delivered
  // position.
  void OnMouseDrag(int, int, int dX, int dY, IMouseMod*) override { Record("drag", dX, dY); }
  void OnMouseDblClick(int x, int y, IMouseMod*) override { Record("dbl", x, y); }
  // The wheel delta is recorded as the first number; the second is always 0.
  void OnMouseWheel(int, int, IMouseMod*, int d) override { Record("wheel", d, 0); }
  // The return value tells the engine whether the key was taken; with takesKeys false the key goes
  // back to the caller.
  bool OnKeyDown(int, int, int key) override {
    Record("key", key, 0);
    return takesKeys;
  }
  void OnMouseOver(int x, int y, IMouseMod*) override { Record("over", x, y); }
  void OnMouseOut() override { Record("out"); }
  bool Draw(IGraphics*) override {
    ++draws;
    if (log) log->push_back(name + " draw");
    return true;
  }
  // A value from the plug marks the control dirty for the next pass, while user input only counts,
  // which the prompt tests use to tell accepted entries from rejected ones.
  void SetValueFromPlug(double v) override {
    value = v;
    dirty = true;
  }
  void SetValueFromUserInput(double v) override {
    value = v;
    ++userInputs;
  }
  // Each call appends an entry, so repeats accumulate.
  void SetAuxParamValueFromPlug(int aux, double v) override { auxValues.emplace_back(aux, v); }
  // auxParam starts at -2, so neither a real index nor the unbound -1 matches until a test sets
  // it.
  int AuxParamIdx(int p) const override { return p == auxParam ? 0 : -1; }
  void Hide(bool h) override { hidden = h; }
  void GrayOut(bool g) override { grayed = g; }
  void SetClamp(double lo, double hi) override {
    clampLo = lo;
    clampHi = hi;
  }
  // Contains leaves out the right and bottom edges, so (100, 100) misses a 0..100 background.
  bool IsHit(int x, int y) override { return rect.Contains(x, y); }
  bool IsDirty() override { return dirty; }
  // The argument is ignored; any call marks the control dirty.
  void SetDirty(bool) override { dirty = true; }
  void SetClean() override { dirty = false; }
  void OnGUIIdle() override {}
  int ParamIdx() const override { return paramIdx; }
  IRECT GetRECT() const override { return rect; }
  IRECT GetTargetRECT() const override { return rect; }
  double GetValue() const override { return value; }
  bool IsHidden() const override { return hidden; }
  bool IsGrayed() const override { return grayed; }
  bool GetMOWhenGrayed() const override { return moWhenGrayed; }
  bool MouseDblAsSingleClick() const override { return dblAsSingle; }
  bool DisplayIsNegated() const override { return negated; }
  IText* GetText() override { return &text; }
  int GetTextEntryLength() const override { return 7; }
  const char* GetTooltip() const override { return tooltip.c_str(); }
  void SetTooltip(const char* t) override { tooltip = t; }

  std::string name;
  IRECT rect;
  int paramIdx;
  Log* log;
  IGraphics* graphics = nullptr;
  int auxParam = -2;
  bool hidden = false, grayed = false, moWhenGrayed = false, dblAsSingle = false, negated = false;
  bool dirty = false, takesKeys = true;
  int draws = 0, userInputs = 0;
  double value = 0.0, clampLo = 0.0, clampHi = 1.0;
  std::vector<std::pair<int, double>> auxValues;
  IText text;
  std::string tooltip;

 private:
  // Missing numbers default to 0, which gives entries like "knob out 0,0".
  void Record(const char* what, int a = 0, int b = 0) {
    if (log) log->push_back(name + " " + what + " " + std::to_string(a) + "," + std::to_string(b));
  }
};

// A raster whose pixel (x, y) is pixel(x, y); CoordinateRaster's is (255, x, y, 7), for checking
// where a copy came from.
inline std::unique_ptr<LICE_MemBitmap> Raster(int w, int h,
                                              const std::function<LICE_pixel(int, int)>& pixel) {
  // Each row starts at y times the row span, not y times w, so rows wider than w are handled.
  auto b = std::make_unique<LICE_MemBitmap>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b->getBits()[y * b->getRowSpan() + x] = pixel(x, y);
  return b;
}
inline std::unique_ptr<LICE_MemBitmap> CoordinateRaster(int w, int h) {
  return Raster(w, h, [](int x, int y) { return LICE_ARGB(255, x, y, 7); });
}

// A control whose drawing is a function, so a test can call primitives inside a real pass.
class DrawingControl : public TestControl {
 public:
  DrawingControl(IRECT rect, std::function<void(IGraphics*)> draw)
      : TestControl("drawing", rect), mDraw(std::move(draw)) {}
  // The test's drawing runs first; the base Draw then counts the pass.
  bool Draw(IGraphics* g) override {
    mDraw(g);
    return TestControl::Draw(g);
  }

 private:
  std::function<void(IGraphics*)> mDraw;
};

// Runs draw inside a strict pass whose paint area (and so clip rectangle) is clip.
inline void DrawClipped(IGraphicsHeadless& g, IRECT clip, std::function<void(IGraphics*)> draw) {
  // The control covers the whole editor, so only the clip passed to Draw limits what is painted.
  auto* c = new DrawingControl(IRECT(0, 0, g.Width(), g.Height()), std::move(draw));
  g.AttachControl(c);
  g.Draw(&clip);
  // The control stays attached, so each call adds one more hidden control.
  c->hidden = true;  // later passes skip it
}
}  // namespace gfxtest
