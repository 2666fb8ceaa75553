// The editor's frame cycle on a 900 × 620 window-less editor with an opaque background and
// 30 knobs (60 × 60 frames of a 61-frame strip). Compare within one run:
//   RedrawAll          / OneKnobStrict / OneKnobNonStrict   (what a single turned knob costs)
//   TextWithCachedFont / TextFindingItsFont                 (the font cache lookup per call)
#include <benchmark/benchmark.h>

#include <memory>

#include "LICE_Bitmap.h"
#include "graphics/FontCache.h"
#include "graphics/IGraphicsHeadless.h"

namespace {
// Each knob is kKnob pixels square, and its strip stacks kFrames such frames vertically, so the
// strip bitmap is 60 wide and 3660 tall.
constexpr int kW = 900, kH = 620, kKnob = 60, kFrames = 61;

// A knob showing the frame of its value; nothing but drawing.
class Knob final : public IGraphicsControl {
 public:
  Knob(IBitmap strip, IRECT rect) : mStrip(strip), mRECT(rect) {}
  bool Draw(IGraphics* g) override {
    // Maps a value in 0..1 onto frames 1..kFrames, rounding to the nearest frame: a value of 0.5
    // gives 1 + int(30 + 0.5) = 31, and a value of 1.0 gives 61.
    const int frame = 1 + static_cast<int>(mValue * (kFrames - 1) + 0.5);
    return g->DrawBitmap(&mStrip, &mRECT, frame);
  }
  // Setting the value also marks the knob dirty, so the next Tick redraws it; the OneKnob
  // benchmarks rely on this to make exactly one control dirty.
  void SetValueFromPlug(double v) override {
    mValue = v;
    mDirty = true;
  }
  void SetValueFromUserInput(double v) override { SetValueFromPlug(v); }
  void SetAuxParamValueFromPlug(int, double) override {}
  int AuxParamIdx(int) const override { return -1; }
  void Hide(bool) override {}
  void GrayOut(bool) override {}
  void SetClamp(double, double) override {}
  bool IsHit(int x, int y) override { return mRECT.Contains(x, y); }
  bool IsDirty() override { return mDirty; }
  void SetDirty() override { mDirty = true; }
  void SetClean() override { mDirty = false; }
  void OnGUIIdle() override {}
  int ParamIdx() const override { return -1; }
  IRECT GetRECT() const override { return mRECT; }
  IRECT GetTargetRECT() const override { return mRECT; }
  double GetValue() const override { return mValue; }
  bool IsHidden() const override { return false; }
  bool IsGrayed() const override { return false; }
  bool GetMOWhenGrayed() const override { return false; }
  bool MouseDblAsSingleClick() const override { return false; }
  IText* GetText() override { return &mText; }
  int GetTextEntryLength() const override { return 0; }
  const char* GetTooltip() const override { return ""; }
  void SetTooltip(const char*) override {}

 private:
  IBitmap mStrip;
  IRECT mRECT;
  IText mText;
  double mValue = 0.0;
  // Starts dirty, so the first Tick in the Editor constructor draws every knob once.
  bool mDirty = true;
};

void Fill(LICE_IBitmap& b, LICE_pixel seed) {
  for (int y = 0; y < b.getHeight(); ++y) {
    for (int x = 0; x < b.getWidth(); ++x) {
      // XORs the seed with a per-pixel hash of x and y, so neighbouring pixels differ and the
      // strip frames are not uniform blocks of colour.
      b.getBits()[y * b.getRowSpan() + x] = seed ^ LICE_pixel(x * 2654435761u + y * 40503u);
    }
  }
}

struct Editor {
  LICE_MemBitmap background{kW, kH}, strip{kKnob, kKnob*kFrames};
  std::unique_ptr<IGraphicsHeadless> g;
  // Raw pointers to the same knobs that are attached to g, kept so a benchmark can change a single
  // knob directly.
  std::vector<Knob*> knobs;

  explicit Editor(bool strict) {
    Fill(background, 0xFF000000u);
    Fill(strip, 0x80402010u);
    g = std::make_unique<IGraphicsHeadless>(nullptr, kW, kH);
    const IColor panel(255, 20, 20, 20);
    g->AttachPanelBackground(&panel);
    for (int i = 0; i < 30; ++i) {
      // Lays the knobs out in 10 columns and 3 rows. For example, knob 13 sits at x = 30 + 3 * 85
      // = 285 and y = 60 + 1 * 180 = 240.
      const int x = 30 + (i % 10) * 85, y = 60 + (i / 10) * 180;
      auto* knob = new Knob(IBitmap(&strip, kKnob, kKnob * kFrames, kFrames),
                            IRECT(x, y, x + kKnob, y + kKnob));
      knobs.push_back(knob);
      g->AttachControl(knob);
    }
    // The drawing mode is set before PrepDraw and the first Tick, so the initial draw and every
    // timed draw use the same mode.
    g->SetStrictDrawing(strict);
    g->PrepDraw();
    // Draws the fresh layout once, so the timed loops start from a frame that has already been
    // drawn.
    g->Tick();
  }
};

void RedrawAll(benchmark::State& state) {
  Editor e(true);
  for (auto _ : state) {
    // Marking every control dirty on each iteration makes each Tick a full redraw of all 30 knobs
    // over the panel background.
    e.g->SetAllControlsDirty();
    benchmark::DoNotOptimize(e.g->Tick());
  }
}
BENCHMARK(RedrawAll);

void OneKnob(benchmark::State& state, bool strict) {
  Editor e(strict);
  double v = 0.0;
  for (auto _ : state) {
    // Steps the value by 0.01 and wraps it back to 0, so each iteration changes the value and the
    // knob has something new to draw.
    v = v > 1.0 ? 0.0 : v + 0.01;
    // Only this one control becomes dirty, so Tick's cost here is a single knob plus whatever the
    // strict or non-strict mode adds.
    e.knobs[13]->SetValueFromPlug(v);
    benchmark::DoNotOptimize(e.g->Tick());
  }
}
void OneKnobStrict(benchmark::State& state) { OneKnob(state, true); }
void OneKnobNonStrict(benchmark::State& state) { OneKnob(state, false); }
BENCHMARK(OneKnobStrict);
BENCHMARK(OneKnobNonStrict);

void Text(benchmark::State& state, bool keepFont) {
  IGraphicsHeadless g(nullptr, 200, 40);
  g.PrepDraw();
  IText text(14, IColor(255, 230, 230, 230), "DejaVu Sans");
  for (auto _ : state) {
    // Clearing the cached font on every call makes DrawIText find its font again each time; that
    // lookup is the difference TextFindingItsFont measures against TextWithCachedFont.
    if (!keepFont) text.mCached = nullptr;
    IRECT r(0, 0, 200, 40);
    benchmark::DoNotOptimize(g.DrawIText(&text, "-12.5 dB", &r));
  }
}
void TextWithCachedFont(benchmark::State& state) { Text(state, true); }
void TextFindingItsFont(benchmark::State& state) { Text(state, false); }
BENCHMARK(TextWithCachedFont);
BENCHMARK(TextFindingItsFont);
}  // namespace
