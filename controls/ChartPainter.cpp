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

void StrokeGraph(const ChartCanvas& canvas, int x0, const float* ys, int n, float width,
                 LICE_pixel colour, float opacity) {
  if (!canvas.bitmap || !canvas.bitmap->getBits() || n <= 0) return;
  const float reach = 0.5f * width + 0.5f;  // a centre further away is not covered at all
  for (int i = 0; i < n; ++i) {
    const int x = x0 + i;
    if (x < canvas.clip.L || x >= canvas.clip.R) continue;
    // Only segments that start or end within one column reach this column's pixels.
    const int first = std::max(0, i - 2), last = std::min(n - 1, i + 2);
    float top = ys[i], bottom = ys[i];
    for (int k = first; k <= last; ++k) {
      top = std::min(top, ys[k]);
      bottom = std::max(bottom, ys[k]);
    }
    const int rowBegin = std::max(canvas.clip.T, int(std::floor(top - reach)));
    const int rowEnd = std::min(canvas.clip.B, int(std::ceil(bottom + reach)) + 1);
    const float cx = float(i) + 0.5f;
    for (int y = rowBegin; y < rowEnd; ++y) {
      const float cy = float(y) + 0.5f;
      float distance = std::fabs(cy - ys[i]);
      for (int k = first; k < last; ++k) {
        distance = std::min(distance, SegmentDistance(cx, cy, float(k) + 0.5f, ys[k],
                                                      float(k) + 1.5f, ys[k + 1]));
      }
      BlendPixel(canvas, x, y, colour, (reach - distance) * opacity);
    }
  }
}

void FillGraph(const ChartCanvas& canvas, int x0, const float* ys, int n, float baseY,
               LICE_pixel colour, float opacity) {
  if (!canvas.bitmap || !canvas.bitmap->getBits()) return;
  for (int i = 0; i < n; ++i) {
    const int x = x0 + i;
    if (x < canvas.clip.L || x >= canvas.clip.R) continue;
    const float top = std::min(ys[i], baseY), bottom = std::max(ys[i], baseY);
    const int rowBegin = std::max(canvas.clip.T, int(std::floor(top)));
    const int rowEnd = std::min(canvas.clip.B, int(std::ceil(bottom)));
    for (int y = rowBegin; y < rowEnd; ++y) {
      const float covered = std::min(float(y) + 1.0f, bottom) - std::max(float(y), top);
      BlendPixel(canvas, x, y, colour, covered * opacity);
    }
  }
}
