#include "BandChart.h"

#include "Palette.h"
#include "Text.h"

#include <cmath>
#include <string>

namespace artgen {
namespace layout = tundrax::layout;
namespace {

// The plot's axes as the editor's chart has them (ChartAxes): pixel column c covers [c, c + 1).
struct Axes {
  Box plot;
  double X(double hz) const {
    return plot.l + std::log(hz / layout::kChartLowHz) /
                        std::log(layout::kChartHighHz / layout::kChartLowHz) * plot.Width();
  }
  double Y(double db) const {
    return plot.t + (layout::kChartRangeDb - db) / (2 * layout::kChartRangeDb) * plot.Height();
  }
};

// A one-pixel line through the middle of the pixel the coordinate falls in.
double PixelCentre(double v) { return std::floor(v) + 0.5; }

}  // namespace

void DrawBandChart(LICE_IBitmap* bm, const layout::Chart& chart) {
  const Box box{double(chart.x), double(chart.y), double(chart.right), double(chart.bottom)};
  DrawWell(bm, box, 6, palette::kWell);
  const Axes axes{box.Inset(layout::kChartInset)};
  const Box& p = axes.plot;

  // Frequencies: decades with their numbers, and the 2 and 5 of each decade fainter.
  const TextStyle gridText{9, false, LICE_ARGB(200, 98, 104, 116)};
  for (double hz : {100.0, 1000.0, 10000.0}) {
    const double x = PixelCentre(axes.X(hz));
    StrokeLine(bm, x, p.t, x, p.b, 1, palette::kTextFaint, 0.25);
    DrawText(bm, hz < 1000 ? "100" : hz < 10000 ? "1k" : "10k", gridText, x + 3, int(p.b) - 10);
  }
  for (double hz : {50.0, 200.0, 500.0, 2000.0, 5000.0}) {
    const double x = PixelCentre(axes.X(hz));
    StrokeLine(bm, x, p.t, x, p.b, 1, palette::kTextFaint, 0.1);
  }
  // Levels: 0 dB, and ±6 dB fainter with their numbers at the right edge.
  const double zero = PixelCentre(axes.Y(0));
  StrokeLine(bm, p.l, zero, p.r, zero, 1, palette::kTextFaint, 0.35);
  for (int db : {6, -6}) {
    const double y = PixelCentre(axes.Y(db));
    StrokeLine(bm, p.l, y, p.r, y, 1, palette::kTextFaint, 0.1);
    const std::string label =
        (db > 0 ? std::string("+") : MinusSign()) + std::to_string(std::abs(db));
    DrawText(bm, label, gridText, p.r - 3, int(y) - 11, Align::kRight);
  }
}

}  // namespace artgen
