/*
 * Splits the chart into a slow layer and a fast one. UpdateCurves rasterises the band's curves
 * into mCurveLayer only when the response changes. Each Draw repaints the spectrum, replays that
 * layer on top, and then adds the hover line and box. IsDirty compares the sources against what
 * Draw last recorded (mResponse, mDrawnRevision, mDrawnSpectrumYs), so a frame whose pixels would
 * not change is not requested.
 */
#include "ControlResponseDisplay.h"

#include <algorithm>
#include <cmath>

#include "ChartReadout.h"
#include "raster/LICE_Bitmap.h"

namespace {

constexpr float kCurveWidth = 1.75f;
constexpr float kGhostWidth = 1.25f;
constexpr float kGhostOpacity = 0.3f;
constexpr float kFillOpacity = 0.16f;
constexpr float kSpectrumFillOpacity = 0.2f;
constexpr float kSpectrumEdgeOpacity = 0.45f;
constexpr float kCrosshairOpacity = 0.3f;
// Curves are traced at every half column, so a narrow bell keeps its tip.
constexpr int kSamplesPerColumn = 2;
// The curves may reach this far past the plot (a line on its edge is drawn whole), inside the
// control.
constexpr int kOverhang = 3;

}  // namespace

ControlResponseDisplay::ControlResponseDisplay(IPlugBase* plug, IRECT rect, const ChartAxes& axes,
                                               const IResponseSource* response,
                                               std::shared_ptr<SpectrumAnalyser> spectrum,
                                               const Style& style)
    : IControl(plug, rect),
      mAxes(axes),
      mSource(response),
      mSpectrum(std::move(spectrum)),
      mStyle(style) {
  // There are W + 1 edges, so column c spans mColumnEdgesHz[c] to mColumnEdgesHz[c + 1], including
  // the last column's right edge.
  for (int x = mAxes.plot.L; x <= mAxes.plot.R; ++x) mColumnEdgesHz.push_back(mAxes.Hz(x));
}

bool ControlResponseDisplay::IsDirty() {
  bool dirty = IControl::IsDirty();
  // The first poll always redraws, because no curves exist yet.
  if (mSource && (!mHaveCurves || !(mSource->GetResponse() == mResponse))) dirty = true;
  if (mSpectrum) {
    mSpectrum->Refresh();
    // A change too small to move a pixel redraws nothing, unless the hover box names it.
    const bool changed = mSpectrum->Revision() != mDrawnRevision;
    // TraceSpectrum runs only if nothing earlier decided. It caches by revision, so DrawSpectrum
    // reuses the same trace.
    dirty = dirty || (changed && mHoverX) || (TraceSpectrum() && changed);
  }
  return dirty;
}

bool ControlResponseDisplay::TraceSpectrum() {
  // The emptiness test makes the first call trace even while the revision still equals its initial
  // 0.
  if (mTracedRevision == mSpectrum->Revision() && !mSpectrumYs.empty()) {
    return mSpectrumYs != mDrawnSpectrumYs;
  }
  mTracedRevision = mSpectrum->Revision();
  const int n = mAxes.plot.W();
  mSpectrumYs.resize(static_cast<size_t>(n));
  // Columns without a level go two rows below the plot, where the plot clip removes both fill and
  // edge.
  const double bottom = mAxes.plot.B + 2.0;
  for (int i = 0; i < n; ++i) {
    const std::optional<double> db = SpectrumDb(mAxes.plot.L + i);
    const double y = db ? mAxes.SpectrumY(*db) : bottom;
    // In sixteenths of a pixel: finer than any blend can show.
    mSpectrumYs[i] =
        static_cast<float>(std::round(std::clamp(y, double(mAxes.plot.T), bottom) * 16.0) / 16.0);
  }
  return mSpectrumYs != mDrawnSpectrumYs;
}

void ControlResponseDisplay::UpdateCurves(const BandResponse& response) {
  if (mHaveCurves && response == mResponse) return;
  mResponse = response;
  mHaveCurves = true;
  const int n = mAxes.plot.W() * kSamplesPerColumn;
  // The curves may leave the plot; a little beyond its edge they are cut, which keeps the
  // drawing's work bounded.
  const double top = mAxes.plot.T - 4.0, bottom = mAxes.plot.B + 4.0;
  auto trace = [&](const Biquad& filter, std::vector<float>& ys) {
    ys.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      // Sample i sits at plot.L + (i + 0.5) / 2, matching Graph's x0 + (i + 0.5) * step with step
      // 0.5. Sample 0 lands at plot.L + 0.25 and sample 1 at plot.L + 0.75.
      const double hz = mAxes.Hz(mAxes.plot.L + (i + 0.5) / kSamplesPerColumn);
      const double y = mAxes.Y(BiquadMagnitudeDb(filter, hz, response.sampleRate));
      ys[i] = static_cast<float>(std::isfinite(y) ? std::clamp(y, top, bottom) : bottom);
    }
  };
  trace(response.curve, mCurve);
  // The ghost count is clamped to 0..kMaxGhosts before it bounds the reads from response.ghosts.
  mGhosts.resize(static_cast<size_t>(std::clamp(response.nGhosts, 0, BandResponse::kMaxGhosts)));
  for (size_t g = 0; g < mGhosts.size(); ++g) trace(response.ghosts[g], mGhosts[g]);

  // Rasterised once, replayed over every frame's spectrum.
  mCurveLayer.clear();
  // A null bitmap with a record list makes every painter call append blends instead of drawing.
  const ChartCanvas canvas{nullptr, CurveArea(), &mCurveLayer};
  const float zero = static_cast<float>(mAxes.Y(0.0));
  auto graph = [&](const std::vector<float>& ys) {
    return Graph{float(mAxes.plot.L), 1.0f / kSamplesPerColumn, ys.data(), int(ys.size())};
  };
  if (response.bypassed) {
    // From the first column's centre to the last one's.
    const float line[2] = {zero, zero};
    const float step = float(mAxes.plot.W() - 1);
    // With a width of 400, step is 399 and x0 is plot.L - 199. That puts the two samples at plot.L
    // + 0.5 and plot.L + 399.5, the first and last column centres.
    StrokeGraph(canvas, Graph{float(mAxes.plot.L) + 0.5f - 0.5f * step, step, line, 2}, kCurveWidth,
                mStyle.bypassed.ToPixel(), 1.0f);
    return;
  }
  const LICE_pixel colour = mStyle.curve.ToPixel();
  // The drawing order here is the replay order: ghosts first, then the fill, then the curve on
  // top.
  for (const std::vector<float>& ghost : mGhosts) {
    StrokeGraph(canvas, graph(ghost), kGhostWidth, colour, kGhostOpacity);
  }
  FillGraph(canvas, graph(mCurve), zero, colour, kFillOpacity);
  StrokeGraph(canvas, graph(mCurve), kCurveWidth, colour, 1.0f);
}

IRECT ControlResponseDisplay::CurveArea() const {
  return IRECT(mAxes.plot.L - kOverhang, mAxes.plot.T - kOverhang, mAxes.plot.R + kOverhang,
               mAxes.plot.B + kOverhang)
      .Intersect(mRECT);
}

std::optional<double> ControlResponseDisplay::SpectrumDb(int x) const {
  if (!mSpectrum || !mSpectrum->HasSignal() || x < mAxes.plot.L || x >= mAxes.plot.R) {
    return std::nullopt;
  }
  const size_t column = static_cast<size_t>(x - mAxes.plot.L);
  const double amplitude =
      mSpectrum->AmplitudeOver(mColumnEdgesHz[column], mColumnEdgesHz[column + 1]);
  // The negated test also rejects NaN. Example: an amplitude of 0.125 gives 20 * log10(0.125),
  // about -18.06 dB.
  if (!(amplitude > 0.0)) return std::nullopt;
  return 20.0 * std::log10(amplitude);
}

void ControlResponseDisplay::DrawSpectrum(const ChartCanvas& area) {
  if (!mSpectrum) return;
  TraceSpectrum();
  // The drawn copy is taken before the signal test, so an empty analyser also counts as drawn.
  mDrawnSpectrumYs = mSpectrumYs;
  if (!mSpectrum->HasSignal()) return;
  // The spectrum is confined to the plot itself, not the overhang; record stays null, so this
  // draws directly.
  const ChartCanvas canvas{area.bitmap, area.clip.Intersect(mAxes.plot)};
  const int n = static_cast<int>(mSpectrumYs.size());
  const LICE_pixel colour = mStyle.spectrum.ToPixel();
  const Graph graph{float(mAxes.plot.L), 1.0f, mSpectrumYs.data(), n};
  FillGraph(canvas, graph, float(mAxes.plot.B), colour, kSpectrumFillOpacity);
  TraceGraph(canvas, graph, colour, kSpectrumEdgeOpacity);
}

std::string ControlResponseDisplay::Readout(int x) const {
  const double hz = mAxes.Hz(x + 0.5);
  const std::string frequency = ChartFrequencyText(hz);
  // A spectrum level takes precedence, in whole dB. Otherwise the readout uses the band's gain
  // from the response last drawn, in tenths.
  if (const std::optional<double> level = SpectrumDb(x)) {
    return ChartReadout(frequency, ChartLevelText(*level, 0));
  }
  if (!mHaveCurves || mResponse.bypassed) return frequency;
  const double gain = BiquadMagnitudeDb(mResponse.curve, hz, mResponse.sampleRate);
  return ChartReadout(frequency, "EQ " + ChartLevelText(gain, 1));
}

void ControlResponseDisplay::DrawHover(IGraphics* graphics, const ChartCanvas& canvas) {
  if (!mHoverX) return;
  const int x = *mHoverX;
  // The crosshair goes through BlendPixel, so only rows inside the current redraw clip are
  // touched.
  for (int y = mAxes.plot.T; y < mAxes.plot.B; ++y) {
    BlendPixel(canvas, x, y, mStyle.boxText.ToPixel(), kCrosshairOpacity);
  }
  IText font(mStyle.boxTextSize, mStyle.boxText, mStyle.boxFace);
  const std::string text = Readout(x);
  IRECT measured(0, 0, 0, 0);
  graphics->MeasureIText(&font, text.c_str(), &measured);
  const int w = measured.W() + 10, h = 16;
  // Beside the line, on the side with room, at the top of the plot.
  int left = x + 6;
  // Example: with x 20 pixels left of plot.R and a box 60 wide, x + 6 + 60 passes plot.R, so the
  // box moves to x - 66. The max below keeps it off the plot's left edge.
  if (left + w > mAxes.plot.R) left = x - 6 - w;
  left = std::max(left, mAxes.plot.L);
  IRECT box(left, mAxes.plot.T + 2, left + w, mAxes.plot.T + 2 + h);
  IChannelBlend blend(kBlendNone, 0.85f);
  graphics->FillIRect(&mStyle.boxFill, &box, &blend);
  IRECT textRect(box.L, box.T + 1, box.R, box.B);
  graphics->DrawIText(&font, text.c_str(), &textRect);
}

bool ControlResponseDisplay::Draw(IGraphics* graphics) {
  if (mSource) UpdateCurves(mSource->GetResponse());
  if (mSpectrum) {
    mSpectrum->Refresh();
    // IsDirty compares against the revision stored here, so a frame drawn at this revision is not
    // requested again.
    mDrawnRevision = mSpectrum->Revision();
  }
  const ChartCanvas canvas{graphics->GetDrawBitmap(),
                           CurveArea().Intersect(graphics->GetDrawRECT())};
  if (!canvas.bitmap || canvas.clip.Empty()) return true;
  DrawSpectrum(canvas);

  // The curve layer is replayed after the spectrum so the curves cover it.
  ReplayBlends(canvas, mCurveLayer);
  DrawHover(graphics, canvas);
  return true;
}

void ControlResponseDisplay::OnMouseOver(int x, int y, IMouseMod*) {
  const std::optional<int> hover =
      mAxes.plot.Contains(x, y) ? std::optional<int>(x) : std::optional<int>();
  // Only a change of column redraws; movement within one column, or anywhere off the plot once the
  // hover is cleared, does nothing.
  if (hover == mHoverX) return;
  mHoverX = hover;
  SetDirty();
}

void ControlResponseDisplay::OnMouseOut() {
  if (!mHoverX) return;
  mHoverX.reset();
  SetDirty();
}
