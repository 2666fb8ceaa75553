#pragma once
// The well at the top of each band's column where the editor draws the band's live response
// over the input's spectrum (tundrax::layout::kCharts): the grid and labels of the chart's
// axes. The curves are the editor's; the picture has none.

#include "Canvas.h"
#include "product/TundraxLayout.h"

namespace artgen {

void DrawBandChart(LICE_IBitmap* bm, const tundrax::layout::Chart& chart);

}  // namespace artgen
