#include "ChartPainter.h"

#include <algorithm>
#include <cmath>

#include "raster/LICE_Bitmap.h"

namespace {

// Distance from (px, py) to the segment (ax, ay)-(bx, by).
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float lengthSquared = dx * dx + dy * dy;
  float t = lengthSquared > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = ax + t * dx - px, ey = ay + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

// The channels of c over p at weight / 256, alpha kept.
void Blend(LICE_pixel& p, LICE_pixel c, int weight) {
  LICE_pixel out = p & 0xFFu;
  for (int shift = 8; shift < 32; shift += 8) {
    const int d = int((p >> shift) & 0xFFu), s = int((c >> shift) & 0xFFu);
    out |= LICE_pixel(d + (((s - d) * weight) >> 8)) << shift;
  }
  p = out;
}

int Weight(float weight) { return int(std::clamp(weight, 0.0f, 1.0f) * 256.0f + 0.5f); }

}  // namespace

void BlendPixel(const ChartCanvas& canvas, int x, int y, LICE_pixel colour, float weight) {
  if (!canvas.clip.Contains(x, y)) return;
  const int w = Weight(weight);
  if (w <= 0) return;
  LICE_pixel* bits = canvas.bitmap->getBits();
  Blend(bits[y * canvas.bitmap->getRowSpan() + x], colour, w);
}

void StrokeGraph(const ChartCanvas& canvas, const Graph& g, float width, LICE_pixel colour,
                 float opacity) {
  if (!canvas.bitmap || !canvas.bitmap->getBits() || g.n <= 0 || !(g.step > 0.0f)) return;
  const float reach = 0.5f * width + 0.5f;  // a centre further away is not covered at all
  auto sampleX = [&](int j) { return g.x0 + (float(j) + 0.5f) * g.step; };
  for (int x = canvas.clip.L; x < canvas.clip.R; ++x) {
    const float cx = float(x) + 0.5f;
    // The samples whose segments may pass within reach of this column's centres.
    const int first = std::max(0, int(std::floor((cx - reach - g.x0) / g.step - 0.5f)) - 1);
    const int last = std::min(g.n - 1, int(std::ceil((cx + reach - g.x0) / g.step - 0.5f)) + 1);
    if (first > last) continue;
    float top = g.ys[first], bottom = g.ys[first];
    for (int j = first; j <= last; ++j) {
      top = std::min(top, g.ys[j]);
      bottom = std::max(bottom, g.ys[j]);
    }
    const int rowBegin = std::max(canvas.clip.T, int(std::floor(top - reach)));
    const int rowEnd = std::min(canvas.clip.B, int(std::ceil(bottom + reach)) + 1);
    for (int y = rowBegin; y < rowEnd; ++y) {
      const float cy = float(y) + 0.5f;
      float distance = std::hypot(cx - sampleX(first), cy - g.ys[first]);
      for (int j = first; j < last; ++j) {
        distance = std::min(
            distance, SegmentDistance(cx, cy, sampleX(j), g.ys[j], sampleX(j + 1), g.ys[j + 1]));
      }
      BlendPixel(canvas, x, y, colour, (reach - distance) * opacity);
    }
  }
}

void FillGraph(const ChartCanvas& canvas, const Graph& g, float baseY, LICE_pixel colour,
               float opacity) {
  if (!canvas.bitmap || !canvas.bitmap->getBits() || g.n <= 0 || !(g.step > 0.0f)) return;
  for (int x = canvas.clip.L; x < canvas.clip.R; ++x) {
    // The graph at the column's centre, between the samples either side.
    const float position = (float(x) + 0.5f - g.x0) / g.step - 0.5f;
    if (position < -0.5f || position > float(g.n) - 0.5f) continue;
    const int j = std::clamp(int(std::floor(position)), 0, g.n - 1);
    const int k = std::min(j + 1, g.n - 1);
    const float t = std::clamp(position - float(j), 0.0f, 1.0f);
    const float value = g.ys[j] + (g.ys[k] - g.ys[j]) * t;
    const float top = std::min(value, baseY), bottom = std::max(value, baseY);
    const int rowBegin = std::max(canvas.clip.T, int(std::floor(top)));
    const int rowEnd = std::min(canvas.clip.B, int(std::ceil(bottom)));
    for (int y = rowBegin; y < rowEnd; ++y) {
      const float covered = std::min(float(y) + 1.0f, bottom) - std::max(float(y), top);
      BlendPixel(canvas, x, y, colour, covered * opacity);
    }
  }
}
