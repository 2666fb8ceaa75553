// The response chart in a headless editor: it redraws only when the band, the spectrum or the
// pointer changed, and its hover box names the pointer's frequency with the spectrum's level
// there, or the band's response when there is no spectrum.
#include <cmath>
#include <memory>

#include "EditorFixture.h"
#include "controls/ChartReadout.h"
#include "controls/ControlResponseDisplay.h"

namespace {

class Band : public IResponseSource {
 public:
  BandResponse GetResponse() const override { return mResponse; }
  BandResponse mResponse;
};

class Samples : public ISpectrumSource {
 public:
  double SampleRate() const override { return 48000.0; }
  uint64_t Written() const override { return mSamples.size(); }
  bool ReadNewest(float* out, int n) const override {
    for (int i = 0; i < n; ++i) out[i] = mSamples[mSamples.size() - n + i];
    return true;
  }
  std::vector<float> mSamples = std::vector<float>(8192, 0.0f);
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
  Samples mSamples;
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
  // A sine at -18 dBFS.
  for (int i = 0; i < 8192; ++i) {
    mSamples.mSamples.push_back(
        static_cast<float>(std::pow(10.0, -18.0 / 20.0) * std::sin(2.0 * M_PI * hz * i / 48000.0)));
  }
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
