/*
 * Rasterises graphs by coverage. StrokeGraph weighs each pixel by its centre's distance to the
 * polyline, while FillGraph and TraceGraph turn each column into a vertical run through Run. Every
 * weight is quantised to 0..256 and ends in Blend, either at once or as a ChartBlend that
 * ReplayBlends applies later. BlendPixel makes the record-or-draw choice per pixel; Run writes its
 * full-weight middle rows through a bitmap pointer instead. A recorded layer therefore holds the
 * same pixels at the same weights that drawing straight away would blend.
 */
#include "ChartPainter.h"

#include <algorithm>
#include <cmath>

#include "raster/LICE_Bitmap.h"

namespace {

// Distance from (px, py) to the segment (ax, ay)-(bx, by).
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float lengthSquared = dx * dx + dy * dy;
  // t is the point's projection onto the segment, as a fraction of its length. A zero-length
  // segment takes t = 0, so the distance is measured to its single point.
  float t = lengthSquared > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0.0f;
  // Clamping to the ends makes the distance near an end a circle's, which gives strokes their
  // round caps.
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = ax + t * dx - px, ey = ay + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

// The channels of c over p at weight / 256 (0..256), alpha kept: floor((p (256 - w) + c w) / 256)
// for two channels at a time (alpha and green, red and blue), each in a 16-bit lane.
void Blend(LICE_pixel& p, LICE_pixel c, int weight) {
  // Each 16-bit lane holds at most 255 * keep + 255 * w = 255 * 256 = 65280, so a sum never
  // carries into the next channel. At weight 128, a channel of 200 under 100 becomes (200 * 128 +
  // 100 * 128) >> 8 = 150.
  const uint32_t w = static_cast<uint32_t>(weight), keep = 256u - w;
  // Only the lane at bits 16..23 survives the mask; the lowest byte is taken unchanged from p at
  // the end.
  const uint32_t ag = (((p & 0x00FF00FFu) * keep + (c & 0x00FF00FFu) * w) >> 8) & 0x00FF0000u;
  const uint32_t rb =
      (((p >> 8) & 0x00FF00FFu) * keep + ((c >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  p = rb | ag | (p & 0xFFu);
}

// Weight 1 maps to 256 (full replace) and 0.5 maps to int(128.5) = 128; values outside 0..1 are
// clamped first.
int Weight(float weight) { return int(std::clamp(weight, 0.0f, 1.0f) * 256.0f + 0.5f); }

}  // namespace

void BlendPixel(const ChartCanvas& canvas, int x, int y, LICE_pixel colour, float weight) {
  // The clip is checked before recording too, so a layer never holds pixels outside the clip it
  // was made with.
  if (!canvas.clip.Contains(x, y)) return;
  const int w = Weight(weight);
  // Zero weights are dropped, so recorded layers hold only pixels that change.
  if (w <= 0) return;
  if (canvas.record) {
    canvas.record->push_back({int16_t(x), int16_t(y), uint16_t(w), colour});
    return;
  }
  LICE_pixel* bits = canvas.bitmap->getBits();
  Blend(bits[y * canvas.bitmap->getRowSpan() + x], colour, w);
}

void ReplayBlends(const ChartCanvas& canvas, const std::vector<ChartBlend>& blends) {
  // Replaying needs a real bitmap. The clip test on each blend lets a layer recorded over a wide
  // area be replayed into a smaller redraw rectangle.
  if (!canvas.bitmap || !canvas.bitmap->getBits()) return;
  LICE_pixel* bits = canvas.bitmap->getBits();
  const int span = canvas.bitmap->getRowSpan();
  for (const ChartBlend& b : blends) {
    if (canvas.clip.Contains(b.x, b.y)) Blend(bits[b.y * span + b.x], b.colour, b.weight);
  }
}

namespace {

bool CanDraw(const ChartCanvas& canvas, const Graph& g) {
  // A recording canvas needs no bitmap. A non-positive step would break the sample-index
  // arithmetic below.
  return (canvas.record || (canvas.bitmap && canvas.bitmap->getBits())) && g.n > 0 && g.step > 0.0f;
}

}  // namespace

void StrokeGraph(const ChartCanvas& canvas, const Graph& g, float width, LICE_pixel colour,
                 float opacity) {
  if (!CanDraw(canvas, g)) return;
  // With width 1.75, reach is 1.375. A centre on the line gets 1.375, clamped to full weight; one
  // 0.875 away, at the line's edge, gets 0.5.
  const float reach = 0.5f * width + 0.5f;  // a centre further away is not covered at all
  auto sampleX = [&](int j) { return g.x0 + (float(j) + 0.5f) * g.step; };
  for (int x = canvas.clip.L; x < canvas.clip.R; ++x) {
    const float cx = float(x) + 0.5f;
    // The samples whose segments may pass within reach of this column's centres.
    const int first = std::max(0, int(std::floor((cx - reach - g.x0) / g.step - 0.5f)) - 1);
    const int last = std::min(g.n - 1, int(std::ceil((cx + reach - g.x0) / g.step - 0.5f)) + 1);
    if (first > last) continue;
    // Rows are scanned only within reach of the highest and lowest samples in the window, which
    // bounds the work per column by the curve's local swing.
    float top = g.ys[first], bottom = g.ys[first];
    for (int j = first; j <= last; ++j) {
      top = std::min(top, g.ys[j]);
      bottom = std::max(bottom, g.ys[j]);
    }
    const int rowBegin = std::max(canvas.clip.T, int(std::floor(top - reach)));
    const int rowEnd = std::min(canvas.clip.B, int(std::ceil(bottom + reach)) + 1);
    for (int y = rowBegin; y < rowEnd; ++y) {
      const float cy = float(y) + 0.5f;
      // Starting from the distance to the first sample itself lets a window of one sample still
      // draw a round dot.
      float distance = std::hypot(cx - sampleX(first), cy - g.ys[first]);
      for (int j = first; j < last; ++j) {
        distance = std::min(
            distance, SegmentDistance(cx, cy, sampleX(j), g.ys[j], sampleX(j + 1), g.ys[j + 1]));
      }
      // Centres beyond reach give negative weights, which are clamped to zero and dropped by
      // BlendPixel.
      BlendPixel(canvas, x, y, colour, (reach - distance) * opacity);
    }
  }
}

namespace {

// The graph's value at the centre of column x, between the samples either side; false outside.
bool ValueAt(const Graph& g, int x, float* value) {
  // position is the fractional sample index at the column's centre. With x0 = 0 and step 0.5,
  // column 0 gives 0.5 / 0.5 - 0.5 = 0.5, halfway between samples 0 and 1.
  const float position = (float(x) + 0.5f - g.x0) / g.step - 0.5f;
  // Up to half a step past either end still counts; there t is clamped, so the value is the end
  // sample's.
  if (position < -0.5f || position > float(g.n) - 0.5f) return false;
  const int j = std::clamp(int(std::floor(position)), 0, g.n - 1);
  const int k = std::min(j + 1, g.n - 1);
  const float t = std::clamp(position - float(j), 0.0f, 1.0f);
  *value = g.ys[j] + (g.ys[k] - g.ys[j]) * t;
  return true;
}

// Blends rows [top, bottom) of column x, the end rows by the part they cover.
void Run(const ChartCanvas& canvas, int x, float top, float bottom, LICE_pixel colour,
         float opacity) {
  // Example: top 10.25 and bottom 12.5 cover rows 10 to 12. Row 10 gets 0.75, row 11 full weight
  // and row 12 0.5.
  const int rowBegin = std::max(canvas.clip.T, int(std::floor(top)));
  const int rowEnd = std::min(canvas.clip.B, int(std::ceil(bottom)));
  if (rowBegin >= rowEnd || x < canvas.clip.L || x >= canvas.clip.R) return;
  auto partial = [&](int y) {
    const float covered = std::min(float(y) + 1.0f, bottom) - std::max(float(y), top);
    BlendPixel(canvas, x, y, colour, covered * opacity);
  };
  partial(rowBegin);
  // A run inside one row was blended once by partial, with its whole height bottom - top as the
  // weight.
  if (rowEnd - 1 == rowBegin) return;
  // The column and rows were already clipped above, so the direct path skips BlendPixel's
  // per-pixel check and steps a pointer by the row span.
  const int full = Weight(opacity);
  // A recording canvas has no bitmap, so the middle rows go through BlendPixel and are recorded at
  // the same full weight.
  if (canvas.record) {
    for (int y = rowBegin + 1; y < rowEnd - 1; ++y) BlendPixel(canvas, x, y, colour, opacity);
  } else if (full > 0) {
    const int span = canvas.bitmap->getRowSpan();
    LICE_pixel* p = canvas.bitmap->getBits() + (rowBegin + 1) * span + x;
    for (int y = rowBegin + 1; y < rowEnd - 1; ++y, p += span) Blend(*p, colour, full);
  }
  partial(rowEnd - 1);
}

}  // namespace

void FillGraph(const ChartCanvas& canvas, const Graph& g, float baseY, LICE_pixel colour,
               float opacity) {
  if (!CanDraw(canvas, g)) return;
  for (int x = canvas.clip.L; x < canvas.clip.R; ++x) {
    float value;
    if (ValueAt(g, x, &value)) {
      // The ends are ordered, so a graph above or below baseY fills towards it.
      Run(canvas, x, std::min(value, baseY), std::max(value, baseY), colour, opacity);
    }
  }
}

void TraceGraph(const ChartCanvas& canvas, const Graph& g, LICE_pixel colour, float opacity) {
  if (!CanDraw(canvas, g)) return;
  // The values of the column before, this one and the one after, rolled along.
  float before = 0.0f, value = 0.0f, after = 0.0f;
  // The rolling window starts one column left of the clip, so the first column has its left
  // neighbour.
  bool hasValue = ValueAt(g, canvas.clip.L - 1, &value), hasAfter = false;
  bool hasBefore = false;
  hasAfter = ValueAt(g, canvas.clip.L, &after);
  for (int x = canvas.clip.L; x < canvas.clip.R; ++x) {
    hasBefore = hasValue;
    before = value;
    hasValue = hasAfter;
    value = after;
    hasAfter = ValueAt(g, x + 1, &after);
    if (!hasValue) continue;
    // A missing neighbour ends the run at the column's own value instead of halfway.
    const float left = hasBefore ? 0.5f * (value + before) : value;
    const float right = hasAfter ? 0.5f * (value + after) : value;
    // The half pixel on either side makes a flat stretch one pixel deep. A value of 20.75 gives
    // rows 20 and 21 at weights 0.75 and 0.25.
    Run(canvas, x, std::min({value, left, right}) - 0.5f, std::max({value, left, right}) + 0.5f,
        colour, opacity);
  }
}
