// The band chart's parts: the spectrum analyser against a plain DFT of the Hann-windowed input,
// its smoothing (a rise at once, a fall with the release time constant) and its rest when
// nothing is left to show; the hover
// texts; and the chart in a headless editor, which redraws only when the band, the spectrum or
// the pointer changed and names the pointer's frequency with the spectrum's level there, or the
// band's response when there is no spectrum.
#include <cmath>
#include <complex>
#include <memory>
#include <random>
#include <vector>

#include "EditorFixture.h"
#include "controls/ChartReadout.h"
#include "controls/ControlResponseDisplay.h"

namespace {

// Samples a test writes, read back as the newest window.
class FakeSource : public ISpectrumSource {
 public:
  explicit FakeSource(double rate) : mRate(rate) {}
  double SampleRate() const override { return mRate; }
  uint64_t Written() const override { return mSamples.size(); }
  bool ReadNewest(float* out, int n) const override {
    for (int i = 0; i < n; ++i) {
      const long k = long(mSamples.size()) - n + i;
      out[i] = k < 0 ? 0.0f : mSamples[size_t(k)];
    }
    return true;
  }
  void Sine(double hz, double amplitude, int n) {
    for (int i = 0; i < n; ++i) {
      mSamples.push_back(float(amplitude * std::sin(2.0 * M_PI * hz * double(i) / mRate)));
    }
  }
  std::vector<float> mSamples;

 private:
  double mRate;
};

TEST(SpectrumAnalyser, WindowFollowsTheRateInOctaves) {
  const std::pair<double, int> table[] = {
      {44100, 4096},   {48000, 4096},   {32000, 4096}, {22050, 2048}, {88200, 8192}, {96000, 8192},
      {192000, 16384}, {384000, 16384}, {8000, 1024},  {0, 4096},     {NAN, 4096}};
  for (auto [rate, length] : table) EXPECT_EQ(SpectrumAnalyser::WindowLength(rate), length) << rate;
}

TEST(SpectrumAnalyser, MatchesAPlainDftOfTheWindowedInput) {
  const unsigned seed = 7070;
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
  FakeSource source(11025);  // a 1024-point window
  for (int i = 0; i < 3000; ++i) source.mSamples.push_back(sample(rng));
  SpectrumAnalyser analyser(&source);
  ASSERT_TRUE(analyser.Refresh(0.0));
  const int n = 1024;
  ASSERT_EQ(analyser.Amplitudes().size(), size_t(n / 2 + 1));
  EXPECT_DOUBLE_EQ(analyser.BinHz(), 11025.0 / n);
  const float* newest = source.mSamples.data() + source.mSamples.size() - n;
  for (int k = 0; k <= n / 2; ++k) {
    std::complex<double> sum = 0.0;
    for (int i = 0; i < n; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / n);
      sum += double(newest[i]) * hann * std::polar(1.0, -2.0 * M_PI * k * i / n);
    }
    ASSERT_NEAR(analyser.Amplitudes()[k], std::abs(sum) * 4.0 / n, 2e-5) << "bin " << k;
  }
}

TEST(SpectrumAnalyser, RisesAtOnceFallsWithTheReleaseAndRestsWhenEmpty) {
  FakeSource source(48000);
  SpectrumAnalyser analyser(&source);
  const int bin = 40;  // a sine centred on a bin reads its amplitude there
  const double hz = bin * 48000.0 / 4096;
  source.Sine(hz, 0.5, 8192);
  ASSERT_TRUE(analyser.Refresh(10.0));
  EXPECT_NEAR(analyser.Amplitudes()[bin], 0.5, 1e-4);
  EXPECT_NEAR(analyser.AmplitudeOver(hz - 5.0, hz + 5.0), 0.5, 1e-4);
  // Asked again within the same frame: the same analysis.
  source.mSamples.assign(source.mSamples.size() + 4096, 0.0f);
  const uint64_t revision = analyser.Revision();
  EXPECT_FALSE(analyser.Refresh(10.0 + SpectrumAnalyser::kMinInterval / 2));
  EXPECT_EQ(analyser.Revision(), revision);
  // Silence: one release time constant later, 1/e of the level is left.
  ASSERT_TRUE(analyser.Refresh(10.0 + SpectrumAnalyser::kReleaseSeconds));
  EXPECT_NEAR(analyser.Amplitudes()[bin], 0.5 / M_E, 1e-4);
  // A louder sound shows at once.
  source.Sine(hz, 0.8, 8192);
  ASSERT_TRUE(analyser.Refresh(10.4));
  EXPECT_NEAR(analyser.Amplitudes()[bin], 0.8, 1e-4);
  // Nothing arrives: the level falls until nothing is left, and then nothing changes.
  double t = 10.4;
  while (analyser.HasSignal() && t < 30.0) analyser.Refresh(t += 0.04);
  EXPECT_FALSE(analyser.HasSignal());
  EXPECT_LT(t, 30.0);
  EXPECT_FALSE(analyser.Refresh(t + 1.0));
  EXPECT_EQ(analyser.AmplitudeAt(hz), 0.0);
}

TEST(ChartReadout, FrequenciesAndLevelsAsTheHoverBoxNamesThem) {
  const std::pair<double, const char*> frequencies[] = {{20.0, "20 Hz"},
                                                        {112.4, "112 Hz"},
                                                        {999.6, "1 kHz"},
                                                        {2346.0, "2.35 kHz"},
                                                        {12500.0, "12.5 kHz"}};
  for (auto [hz, text] : frequencies) EXPECT_EQ(ChartFrequencyText(hz), text);
  struct Level {
    double db;
    int decimals;
    const char* text;
  };
  const Level levels[] = {{-18.2, 0,
                           "\xE2\x88\x92"
                           "18 dB"},
                          {-0.4, 0, "0 dB"},
                          {4.46, 1, "+4.5 dB"},
                          {-0.04, 1, "0.0 dB"}};
  for (const Level& l : levels) EXPECT_EQ(ChartLevelText(l.db, l.decimals), l.text);
  EXPECT_EQ(ChartReadout("112 Hz",
                         "\xE2\x88\x92"
                         "18 dB"),
            "112 Hz \xC2\xB7 \xE2\x88\x92"
            "18 dB");
}

class Band : public IResponseSource {
 public:
  BandResponse GetResponse() const override { return mResponse; }
  BandResponse mResponse;
};

class ResponseDisplay : public EditorTest {
 protected:
  ResponseDisplay() {
    mAxes.plot = IRECT(16, 16, 270, 102);
    mChart = Add<ControlResponseDisplay>(IRECT(10, 10, 276, 108), mAxes, &mBand, mAnalyser,
                                         ControlResponseDisplay::Style{IColor(255, 255, 154, 66)});
    // A gentle boost at 1 kHz.
    mBand.mResponse.sampleRate = 48000.0;
    mBand.mResponse.curve = {1.01, -1.95, 0.95, -1.95, 0.96};
    mEditor->HandleMouseOver(true);
  }
  ChartAxes mAxes;
  Band mBand;
  FakeSource mSamples{48000.0};
  std::shared_ptr<SpectrumAnalyser> mAnalyser = std::make_shared<SpectrumAnalyser>(&mSamples);
  ControlResponseDisplay* mChart;
};

TEST_F(ResponseDisplay, RedrawsOnlyWhenTheBandOrThePointerChanged) {
  Open();
  EXPECT_EQ(mEditor->Tick(), IRECT());  // silence and the same band: nothing to do
  mBand.mResponse.bypassed = true;
  EXPECT_EQ(mEditor->Tick(), mChart->GetRECT());
  EXPECT_TRUE(mChart->DrawnResponse().bypassed);
  EXPECT_EQ(mEditor->Tick(), IRECT());
  IMouseMod none;
  mEditor->OnMouseOver(100, 50, &none);
  EXPECT_EQ(mEditor->Tick(), mChart->GetRECT());
  mEditor->OnMouseOver(100, 50, &none);
  EXPECT_EQ(mEditor->Tick(), IRECT());
  mEditor->OnMouseOut();
  EXPECT_EQ(mEditor->Tick(), mChart->GetRECT());
}

TEST_F(ResponseDisplay, HoverNamesTheFrequencyAndTheLevelThere) {
  Open();
  const double hz = 10 * 48000.0 / 4096;  // centred on a bin: its level reads exactly
  const int x = static_cast<int>(std::floor(mAxes.X(hz)));
  const std::string frequency = ChartFrequencyText(mAxes.Hz(x + 0.5));
  // No spectrum: the band's response there.
  const double gain = BiquadMagnitudeDb(mBand.mResponse.curve, mAxes.Hz(x + 0.5), 48000.0);
  EXPECT_EQ(mChart->Readout(x), ChartReadout(frequency, "EQ " + ChartLevelText(gain, 1)));
  mSamples.Sine(hz, std::pow(10.0, -18.0 / 20.0), 8192);
  // Long after the editor's last frame: the analyser looks again.
  ASSERT_TRUE(mAnalyser->Refresh(1e9));
  EXPECT_EQ(mChart->Readout(x), ChartReadout(frequency,
                                             "\xE2\x88\x92"
                                             "18 dB"));
  // Bypassed, without a spectrum: the frequency alone.
  Band flat;
  flat.mResponse.bypassed = true;
  auto* silent = Add<ControlResponseDisplay>(IRECT(10, 110, 276, 200), mAxes, &flat, nullptr,
                                             ControlResponseDisplay::Style{});
  mEditor->Tick();
  EXPECT_EQ(silent->Readout(x), frequency);
}

}  // namespace
