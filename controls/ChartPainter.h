#pragma once
// Anti-aliased graphs for charts, blended straight into a bitmap's pixels and clipped to a
// rectangle. A graph is one y per pixel column, taken at the column's centre: ys[i] belongs to
// column x0 + i, at x0 + i + 0.5. Coordinates are continuous (pixel row r covers [r, r + 1)).
// The colours' alpha is ignored (opacity gives the weight) and every pixel keeps its own.
// Editor thread (drawing passes); no state.
#include "graphics/IGraphicsStructs.h"
#include "raster/LICE_Types.h"

class LICE_IBitmap;

struct ChartCanvas {
  LICE_IBitmap* bitmap = nullptr;
  IRECT clip;  // inside the bitmap
};

// The polyline through the points as a line of the given width with round ends: a pixel is
// covered by how far its centre lies inside the line (its distance to the nearest segment
// against half the width, over one pixel).
void StrokeGraph(const ChartCanvas& canvas, int x0, const float* ys, int n, float width,
                 LICE_pixel colour, float opacity);
// The area between each column's y and baseY, the rows it covers in part weighted by the part.
void FillGraph(const ChartCanvas& canvas, int x0, const float* ys, int n, float baseY,
               LICE_pixel colour, float opacity);
// The colour over one pixel at a weight from 0 to 1, inside the clip rectangle only.
void BlendPixel(const ChartCanvas& canvas, int x, int y, LICE_pixel colour, float weight);
