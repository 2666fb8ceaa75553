// The band charts as the built plug-in draws them, read back from its snapshots and from
// tundrax-host's screenshots: each curve's peak where the band's frequency and gain put it on
// the axes, a higher quality narrowing it by the factor the filter's equations give, a flat grey
// line for a bypassed band, and the spectrum of the audio played through the plug-in (a 1 kHz
// sine peaks at 1 kHz; silence draws nothing).
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "product/TundraxLayout.h"
#include "tests/dsp/reference/ReferenceDsp.h"
#include "tests/e2e/RunCommand.h"
#include "tests/e2e/TundraxPlugin.h"
#include "tests/editor/SnapshotImage.h"
#include "tools/host/AudioFile.h"

#include <unistd.h>

namespace fs = std::filesystem;
namespace layout = tundrax::layout;

namespace {

constexpr double kRate = 48000.0;  // openTundrax's
const double kFrequencies[3][3] = {{50, 90, 130}, {180, 300, 420}, {1000, 2500, 4000}};
const double kGains[3][3] = {{3, 6, 9}, {-4, -8, -12}, {3, 6, 9}};
const double kQualities[3] = {1, 2, 4};

// A chart's plot and its axes, written out plainly: 20 Hz to 20 kHz on a log scale across,
// +12 dB at the top to -12 dB at the bottom.
struct Plot {
  int left, top, right, bottom;
  double X(double hz) const {
    return left + std::log(hz / 20.0) / std::log(1000.0) * (right - left);
  }
  double Y(double db) const { return top + (12.0 - db) / 24.0 * (bottom - top); }
};

Plot plotOf(int band) {
  const layout::Chart& c = layout::kCharts[band];
  const int inset = layout::kChartInset;
  return {c.x + inset, c.y + inset, c.right - inset, c.bottom - inset};
}

int channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 255); }

// How much of `colour` lies over `under` in `pixel`, by least squares over R, G and B.
double weightOf(uint32_t pixel, uint32_t under, uint32_t colour) {
  double dot = 0.0, norm = 0.0;
  for (int shift = 8; shift < 32; shift += 8) {
    const double d = channel(pixel, shift) - channel(under, shift);
    const double c = channel(colour, shift) - channel(under, shift);
    dot += d * c;
    norm += c * c;
  }
  return norm > 0.0 ? dot / norm : 0.0;
}

// Curves are 1.75 pixels wide: a pixel whose centre lies d from the curve is covered by
// kReach - d (clamped to 0..1), and curves may reach 3 pixels past the plot.
constexpr double kReach = 1.375;
constexpr int kOverhang = 3;

// Per column of the plot, the curve drawn in `colour` found at its outer edge (its top for a
// boost, its bottom for a cut): the outermost pixel covered by w lies kReach - w from it. The
// faint curves of the other steps (0.3 at most) are passed over.
std::vector<std::optional<double>> outerEdges(const Image& drawn, const Image& under, const Plot& p,
                                              uint32_t colour, bool cut) {
  std::vector<std::optional<double>> centres;
  const int first = p.top - kOverhang, last = p.bottom + kOverhang - 1;
  for (int x = p.left; x < p.right; ++x) {
    std::optional<double> centre;
    for (int k = 0; k <= last - first && !centre; ++k) {
      const int y = cut ? last - k : first + k;
      const double w = weightOf(drawn.at(x, y), under.at(x, y), colour);
      if (w < 0.35) continue;
      const double offset = kReach - std::min(w, 1.0);
      centre = y + 0.5 + (cut ? -offset : offset);
    }
    centres.push_back(centre);
  }
  return centres;
}

// In row y, the centre of the curve's flank on either side of column x0 (left: direction -1):
// the weighted mean of the pixel centres covered at least half.
double flank(const Image& drawn, const Image& under, int y, int x0, int direction,
             uint32_t colour) {
  double sum = 0.0, weights = 0.0;
  for (int x = x0; x >= 0 && x < drawn.width && std::abs(x - x0) < 120; x += direction) {
    const double w = weightOf(drawn.at(x, y), under.at(x, y), colour);
    if (w < 0.5) {
      if (weights > 0.0) break;  // past the flank
      continue;
    }
    sum += w * (x + 0.5);
    weights += w;
  }
  return weights > 0.0 ? sum / weights : NAN;
}

Image background() { return loadPng(std::string(TUNDRAX_RESOURCE_DIR) + "/background.png"); }

// The response of the band's equations (the plain reference filter) in dB at hz.
double referenceDb(double centre, double gain, double quality, double hz) {
  ref::PeakFilter f;
  f.sampleRate = kRate;
  f.frequency = centre;
  f.quality = quality;
  f.gain = gain;
  f.CalculateCoefficients();
  const std::complex<double> z = std::polar(1.0, -2.0 * M_PI * hz / kRate);
  return 20.0 *
         std::log10(std::abs((f.b0 + f.b1 * z + f.b2 * z * z) / (1.0 + f.a1 * z + f.a2 * z * z)));
}

// Sets a band's steps (normalised: step / 2).
void setSteps(host::PluginInstance& plugin, int band, int frequency, int gain, int quality) {
  plugin.setParameter(3 + 3 * band, frequency / 2.0f);
  plugin.setParameter(4 + 3 * band, gain / 2.0f);
  plugin.setParameter(5 + 3 * band, quality / 2.0f);
}

// The column (continuous: its centre) and the centre row of the curve's extreme.
std::pair<double, double> extreme(const std::vector<std::optional<double>>& centres, bool cut) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(centres.size()); ++i) {
    if (!centres[i]) continue;
    if (best < 0 || (cut ? *centres[i] > *centres[best] : *centres[i] < *centres[best])) best = i;
  }
  return {best + 0.5, best < 0 ? NAN : *centres[best]};
}

TEST(BandChart, PeaksSitAtTheBandsFrequencyAndGain) {
  auto plugin = e2e::openTundrax();
  const Image under = background();
  for (int band = 0; band < 3; ++band) {
    for (int step = 0; step < 3; ++step) {
      SCOPED_TRACE(testing::Message() << "band " << band << ", frequency step " << step);
      setSteps(*plugin, band, step, 2, 2);
      const Plot p = plotOf(band);
      const bool cut = kGains[band][2] < 0;
      const auto edges = outerEdges(snapshot(*plugin), under, p, layout::kBandColours[band], cut);
      const auto [x, y] = extreme(edges, cut);
      EXPECT_NEAR(p.left + x, p.X(kFrequencies[band][step]), 1.0);
      EXPECT_NEAR(y, p.Y(kGains[band][2]), 1.0);
    }
  }
}

TEST(BandChart, HigherQualityNarrowsTheCurveByTheEquationsFactor) {
  auto plugin = e2e::openTundrax();
  const Image under = background();
  const int band = 0;  // Warmth at 90 Hz, +9 dB
  const double centre = kFrequencies[band][1], gain = kGains[band][2];
  const Plot p = plotOf(band);
  // Widths in pixels 3 dB below the peak: drawn (between the flanks' centres in the rows around
  // that level) and from the equations (where the reference response crosses it).
  double drawn[3], expected[3];
  for (int q = 0; q < 3; ++q) {
    setSteps(*plugin, band, 1, 2, q);
    const Image image = snapshot(*plugin);
    const uint32_t colour = layout::kBandColours[band];
    const int peak =
        p.left + static_cast<int>(extreme(outerEdges(image, under, p, colour, false), false).first);
    const double level = p.Y(gain - 3.0) - 0.5;  // in rows, from their centres
    const int row = static_cast<int>(std::floor(level));
    auto width = [&](int y) {
      return flank(image, under, y, peak, 1, colour) - flank(image, under, y, peak, -1, colour);
    };
    drawn[q] = width(row) + (width(row + 1) - width(row)) * (level - row);
    auto edge = [&](double octaves) {  // bisection on the reference's falling side
      double near = 0.0, far = octaves;
      for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (near + far);
        const bool above =
            referenceDb(centre, gain, kQualities[q], centre * std::exp2(mid)) > gain - 3.0;
        (above ? near : far) = mid;
      }
      return p.X(centre * std::exp2(near));
    };
    expected[q] = edge(2.0) - edge(-2.0);
    EXPECT_NEAR(drawn[q], expected[q], 1.0) << "quality " << kQualities[q];
  }
  for (int q = 1; q < 3; ++q) {
    EXPECT_NEAR(drawn[0] / drawn[q], expected[0] / expected[q], 0.1 * expected[0] / expected[q])
        << "quality " << kQualities[q];
  }
}

TEST(BandChart, BypassDrawsAFlatGreyLineAndNothingElse) {
  auto plugin = e2e::openTundrax();
  setSteps(*plugin, 1, 1, 2, 2);
  plugin->setParameter(1, 1.0f);
  const Image drawn = snapshot(*plugin);
  const Image under = background();
  const Plot p = plotOf(1);
  const auto grey = outerEdges(drawn, under, p, 0x968A84FFu, false);  // grey: 132, 138, 150
  for (size_t i = 0; i < grey.size(); ++i) {
    ASSERT_TRUE(grey[i]) << "column " << i;
    EXPECT_NEAR(*grey[i], p.Y(0.0), 0.5) << "column " << i;
  }
  // Nothing else: no curve, no other steps, no fill.
  for (int x = p.left; x < p.right; ++x) {
    for (int y = p.top - kOverhang; y < p.bottom + kOverhang; ++y) {
      if (std::fabs(y + 0.5 - p.Y(0.0)) < kReach + 0.5) continue;
      ASSERT_EQ(drawn.at(x, y), under.at(x, y)) << x << ", " << y;
    }
  }
}

// tundrax-host screenshots with audio played through the plug-in.
class ChartSpectrum : public ::testing::Test {
 protected:
  void SetUp() override {
    mDir = fs::temp_directory_path() / ("tundrax-chart-" + std::to_string(getpid()));
    fs::create_directories(mDir);
  }
  void TearDown() override { fs::remove_all(mDir); }

  // Half a second of a stereo sine (amplitude 0 for silence).
  std::string wav(const std::string& name, double hz, double amplitude) {
    const std::string path = (mDir / name).string();
    host::AudioWriter writer(path, static_cast<int>(kRate), 2);
    std::vector<double> frames;
    for (int i = 0; i < 24000; ++i) {
      const double s = amplitude * std::sin(2.0 * M_PI * hz * i / kRate);
      frames.insert(frames.end(), {s, s});
    }
    writer.write(frames.data(), 24000);
    writer.close();
    return path;
  }
  Image screenshot(const std::string& audio) {
    const std::string png = (mDir / "shot.png").string();
    runCommand(std::string("'" TUNDRAX_HOST_PATH "' screenshot '" TUNDRAX_PLUGIN_PATH "' '") + png +
               "'" + (audio.empty() ? "" : " --audio '" + audio + "'"));
    return loadPng(png);
  }
  fs::path mDir;
};

TEST_F(ChartSpectrum, AOneKilohertzSinePeaksAtOneKilohertzAndSilenceDrawsNothing) {
  const Image plain = screenshot("");
  const Image sine = screenshot(wav("sine.wav", 1000.0, 0.5));
  const Image silence = screenshot(wav("silence.wav", 1000.0, 0.0));
  ASSERT_EQ(plain.pixels.size(), size_t(900 * 620));
  for (int band = 0; band < 3; ++band) {
    SCOPED_TRACE(testing::Message() << "band " << band);
    const Plot p = plotOf(band);
    // The spectrum's top in each column: the first row the sine changed.
    int peakColumn = -1, peakRow = p.bottom;
    for (int x = p.left; x < p.right; ++x) {
      for (int y = p.top; y < p.bottom; ++y) {
        EXPECT_EQ(silence.at(x, y), plain.at(x, y)) << x << ", " << y;
        if (sine.at(x, y) != plain.at(x, y)) {
          if (y < peakRow) {
            peakRow = y;
            peakColumn = x;
          }
          break;
        }
      }
    }
    EXPECT_NEAR(peakColumn + 0.5, p.X(1000.0), 1.0);
    EXPECT_LT(peakRow, p.Y(0.0));  // -6 dBFS: well up the chart
  }
}

}  // namespace
