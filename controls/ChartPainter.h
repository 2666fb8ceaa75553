#pragma once
// Anti-aliased graphs for charts, blended straight into a bitmap's pixels and clipped to a
// rectangle, or recorded as a list of blends to be replayed (a curve that stays while the
// spectrum under it changes is rasterised once). A graph is a function of x sampled at even
// steps: ys[j] belongs to x = x0 + (j + 0.5) * step (one sample per pixel column, at its
// centre, for step 1). Coordinates are continuous (pixel row r covers [r, r + 1)). The colours'
// alpha is ignored (opacity gives the weight) and every pixel keeps its own. Editor thread
// (drawing passes); no state.
#include <cstdint>
#include <vector>

#include "graphics/IGraphicsStructs.h"
#include "raster/LICE_Types.h"

class LICE_IBitmap;

// One pixel's blend: the colour over the pixel at weight / 256.
struct ChartBlend {
  int16_t x, y;
  uint16_t weight;
  LICE_pixel colour;
};

struct ChartCanvas {
  LICE_IBitmap* bitmap = nullptr;
  IRECT clip;  // inside the bitmap
  // When set, blends are appended here instead of drawn (the bitmap may then be null).
  std::vector<ChartBlend>* record = nullptr;
};

struct Graph {
  float x0 = 0.0f;
  float step = 1.0f;
  const float* ys = nullptr;
  int n = 0;
};

// The polyline through the samples as a line of the given width with round ends: a pixel is
// covered by how far its centre lies inside the line (its distance to the nearest segment
// against half the width, over one pixel).
void StrokeGraph(const ChartCanvas& canvas, const Graph& graph, float width, LICE_pixel colour,
                 float opacity);
// A cheaper one-pixel line for graphs that change every frame: in each column a vertical run
// from the column's sample to halfway to each neighbour's, one pixel deep where flat, its end
// rows weighted by the part they cover.
void TraceGraph(const ChartCanvas& canvas, const Graph& graph, LICE_pixel colour, float opacity);
// The area between the graph and baseY, in each column from the graph's value at the column's
// centre, the rows it covers in part weighted by the part.
void FillGraph(const ChartCanvas& canvas, const Graph& graph, float baseY, LICE_pixel colour,
               float opacity);
// The colour over one pixel at a weight from 0 to 1, inside the clip rectangle only.
void BlendPixel(const ChartCanvas& canvas, int x, int y, LICE_pixel colour, float weight);
// Recorded blends, in their order, inside the canvas's clip rectangle.
void ReplayBlends(const ChartCanvas& canvas, const std::vector<ChartBlend>& blends);
