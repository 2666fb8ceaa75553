// ControlResponseDisplay: a live chart of one equaliser band over the input's spectrum. On the
// axes it is given (ChartAxes: log frequency, the response in dB, the spectrum in dBFS) it draws,
// back to front:
// - the spectrum an analyser shared by every chart of the editor holds, dim, filled from the
//   bottom (nothing while it holds nothing);
// - the band's other steps as faint curves;
// - the band's magnitude response in its colour, 1.75 pixels wide and anti-aliased, with a soft
//   fill to 0 dB; a bypassed band shows a flat grey line at 0 dB instead of all three curves;
// - while the pointer rests on the chart, a line at its frequency and a box naming the
//   frequency and the spectrum's level there ("112 Hz · −18 dB"), or the band's response when
//   there is no spectrum ("112 Hz · EQ +4.5 dB").
// The chart takes no clicks and is bound to no parameter: it reads the band through its
// IResponseSource once per frame and redraws when the response, the spectrum or the pointer
// changed.
//
// Threads: editor thread only (IsDirty, Draw, mouse); the sources look after the audio thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChartAxes.h"
#include "ChartPainter.h"
#include "IControl.h"
#include "IResponseSource.h"
#include "SpectrumAnalyser.h"

class ControlResponseDisplay : public IControl {
 public:
  struct Style {
    IColor curve;                                  // the band's colour
    IColor bypassed = IColor(255, 132, 138, 150);  // the flat line
    IColor spectrum = IColor(255, 150, 170, 196);
    IColor boxFill = IColor(255, 12, 13, 16);
    IColor boxText = IColor(255, 228, 231, 236);
    const char* boxFace = nullptr;  // the hover box's font; null: the engine's default face
    int boxTextSize = 11;
  };

  // The sources must outlive the control; the analyser may be null (no spectrum).
  ControlResponseDisplay(IPlugBase* plug, IRECT rect, const ChartAxes& axes,
                         const IResponseSource* response,
                         std::shared_ptr<SpectrumAnalyser> spectrum, const Style& style);

  bool IsDirty() override;
  bool Draw(IGraphics* graphics) override;
  void OnMouseDown(int, int, IMouseMod*) override {}
  void OnMouseDblClick(int, int, IMouseMod*) override {}
  void OnMouseOver(int x, int y, IMouseMod* mod) override;
  void OnMouseOut() override;

  // What the hover box says with the pointer in column x (editor coordinates): the frequency at
  // the column's centre and the spectrum's level as the column shows it, from the state last
  // drawn or refreshed.
  std::string Readout(int x) const;
  // The response drawn last.
  const BandResponse& DrawnResponse() const { return mResponse; }
  // The spectrum's level in dBFS that column x shows (the loudest it covers); nullopt: nothing.
  std::optional<double> SpectrumDb(int x) const;

 private:
  // Recomputes the curves and their layer when the response differs from the one they show.
  void UpdateCurves(const BandResponse& response);
  // Where the curves may draw: the plot and a little around it, inside the control.
  IRECT CurveArea() const;
  // The spectrum's y per plot column for the analyser's current amplitudes (recomputed when
  // they changed); true when it differs from the one drawn last.
  bool TraceSpectrum();
  void DrawSpectrum(const ChartCanvas& canvas);
  void DrawHover(IGraphics* graphics, const ChartCanvas& canvas);

  ChartAxes mAxes;
  const IResponseSource* mSource;
  std::shared_ptr<SpectrumAnalyser> mSpectrum;
  Style mStyle;

  BandResponse mResponse;
  bool mHaveCurves = false;
  // y of the response and of each other step at every half column of the plot.
  std::vector<float> mCurve;
  std::vector<std::vector<float>> mGhosts;
  // The curves' pixels (the other steps, the fill, the curve, or the bypass line) as blends.
  std::vector<ChartBlend> mCurveLayer;
  // The frequency at the left edge of each plot column, and at the right edge of the last.
  std::vector<double> mColumnEdgesHz;
  // The spectrum's y per plot column (in sixteenths of a pixel), and as drawn last.
  std::vector<float> mSpectrumYs;
  std::vector<float> mDrawnSpectrumYs;
  uint64_t mTracedRevision = 0;
  uint64_t mDrawnRevision = 0;
  std::optional<int> mHoverX;  // pointer column while it rests on the chart
};
