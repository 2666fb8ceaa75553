// The product's editor as built in its constructor: greying that follows the bypass parameters
// however they change, bitmaps decoded once per process however many instances exist, and band
// charts showing the filters the chain runs, fed audio only while an editor asks for it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/ControlResponseDisplay.h"
#include "graphics/BitmapCache.h"
#include "graphics/IGraphics.h"
#include "product/Tundrax.h"
#include "product/dsp/PeakCoefficients.h"
#include "vst2/EditorSnapshot.h"

namespace {

// Sends effOpen through the plug-in's own dispatcher, as a host would, so every test starts from
// an opened instance.
std::unique_ptr<Tundrax> makeTundrax() {
  auto plug = std::make_unique<Tundrax>(IPlugInstanceInfo{});
  plug->GetAEffect()->dispatcher(plug->GetAEffect(), vst2::effOpen, 0, 0, nullptr, 0.0f);
  return plug;
}

// The check records a missing editor as a test failure. The reference returned gives tests the
// control list and the mouse entry points.
IGraphics& editorOf(Tundrax& plug) {
  auto* graphics = dynamic_cast<IGraphics*>(plug.GetGUI());
  EXPECT_NE(graphics, nullptr);
  return *graphics;
}

// Every grey mask below is this long, so the editor must hold exactly this many controls for the
// vector comparisons to match.
constexpr int kNControls = 26;

// Reads each control's greyed flag in index order, so the result compares position by position
// with masks built from kNControls.
std::vector<bool> grayedControls(IGraphics& graphics) {
  std::vector<bool> grayed;
  for (int i = 0; i < graphics.NControls(); ++i)
    grayed.push_back(graphics.GetControl(i)->IsGrayed());
  return grayed;
}

}  // namespace

TEST(EditorLayout, BypassGreysTheBandsSelectorsAndIconHoweverItChanges) {
  auto plug = makeTundrax();
  vst2::AEffect* effect = plug->GetAEffect();
  IGraphics& graphics = editorOf(*plug);
  std::vector<bool> boxinessGrayed(kNControls, false);
  // With parameter 1 on, only indices 5, 8, 11 and 14 are expected greyed.
  for (int i : {5, 8, 11, 14}) boxinessGrayed[i] = true;
  const std::vector<bool> noneGrayed(kNControls, false);

  // Setting parameter 1 to 1.0 must grey those four controls at once, with no draw or tick in
  // between.
  effect->setParameter(effect, 1, 1.0f);
  EXPECT_EQ(grayedControls(graphics), boxinessGrayed);
  std::vector<uint8_t> bypassed;
  {
    void* data = nullptr;
    // Index 1 asks for a program chunk. Its bytes are copied out so the captured state outlives
    // the parameter change that follows.
    const intptr_t size = effect->dispatcher(effect, vst2::effGetChunk, 1, 0, &data, 0.0f);
    ASSERT_GT(size, 0);
    bypassed.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  }
  effect->setParameter(effect, 1, 0.0f);
  EXPECT_EQ(grayedControls(graphics), noneGrayed);

  // Loading the saved program chunk turns parameter 1 back on, and the greying must follow without
  // any setParameter call.
  effect->dispatcher(effect, vst2::effSetChunk, 1, static_cast<intptr_t>(bypassed.size()),
                     bypassed.data(), 0.0f);
  EXPECT_EQ(grayedControls(graphics), boxinessGrayed);

  // Every factory program plays all three bands.
  effect->dispatcher(effect, vst2::effSetProgram, 0, 4, nullptr, 0.0f);
  // Program 4 is one of the factory programs, so switching to it clears every greyed flag.
  EXPECT_EQ(grayedControls(graphics), noneGrayed);

  // A greyed selector ignores presses; the bypass switch itself stays live.
  effect->setParameter(effect, 1, 1.0f);
  IMouseMod left(true, false);
  // Clicks 5 pixels inside control 5's top-left corner while it is greyed; parameter 6 must read
  // the same afterwards.
  const IRECT selector = graphics.GetControl(5)->GetRECT();
  const float frequency = effect->getParameter(effect, 6);
  graphics.OnMouseDown(selector.L + 5, selector.T + 5, &left);
  graphics.OnMouseUp(selector.L + 5, selector.T + 5, &left);
  EXPECT_EQ(effect->getParameter(effect, 6), frequency);
  // Control 2 takes the same click and flips parameter 1 to 0.0, which clears all the greying.
  const IRECT bypass = graphics.GetControl(2)->GetRECT();
  graphics.OnMouseDown(bypass.L + 5, bypass.T + 5, &left);
  graphics.OnMouseUp(bypass.L + 5, bypass.T + 5, &left);
  EXPECT_EQ(effect->getParameter(effect, 1), 0.0f);
  EXPECT_EQ(grayedControls(graphics), noneGrayed);
}

// The editor loads its images by ids that stay the same from instance to instance.
TEST(EditorLayout, InstancesShareEachDecodedBitmap) {
  auto first = makeTundrax();
  // The count is read after the first instance exists, so the second instance must add no decodes
  // at all.
  const int decodes = BitmapCache::DecodeCount();
  auto second = makeTundrax();
  EXPECT_EQ(BitmapCache::DecodeCount(), decodes);
}

TEST(EditorLayout, ChartsShowTheChainsBandsAndAudioReachesThemOnlyForTheEditor) {
  auto plug = makeTundrax();
  vst2::AEffect* effect = plug->GetAEffect();
  // The sample rate is set before resume (effMainsChanged with value 1), so the filters and the
  // charts' rate check both see 96000.
  effect->dispatcher(effect, vst2::effSetSampleRate, 0, 0, nullptr, 96000.0f);
  effect->dispatcher(effect, vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
  effect->setParameter(effect, 6, 1.0f);  // Boxiness at 420 Hz, -8 dB, quality 2
  effect->setParameter(effect, 7, 0.5f);
  effect->setParameter(effect, 8, 0.5f);
  // Constant inputs of 0.25 and -0.5. The tap's expected newest value, -0.25, equals their sum.
  std::vector<float> left(256, 0.25f), right(256, -0.5f), outL(256), outR(256);
  float* in[2] = {left.data(), right.data()};
  float* out[2] = {outL.data(), outR.data()};
  const InputTap& tap = plug->GetInputTap();
  // Asks for editor audio; it must answer 1 before the next process call writes into the tap.
  auto listen = [&] {
    return effect->dispatcher(effect, vst2::effVendorSpecific, vst2::kEditorListenIndex, 0, nullptr,
                              0.0f);
  };
  // A snapshot request on a fresh EditorSnapshot. Besides drawing, it ends the listening started
  // by listen().
  auto draw = [&] {
    vst2::EditorSnapshot shot;
    return effect->dispatcher(effect, vst2::effVendorSpecific, vst2::kEditorSnapshotIndex, 0, &shot,
                              0.0f);
  };

  effect->processReplacing(effect, in, out, 256);  // no editor: the tap stays untouched
  EXPECT_EQ(tap.Written(), 0u);
  ASSERT_EQ(listen(), 1);
  effect->processReplacing(effect, in, out, 256);
  // One 256-frame block with listening on fills the tap with 256 samples.
  ASSERT_EQ(tap.Written(), 256u);
  float newest = 0.0f;
  ASSERT_TRUE(tap.ReadNewest(&newest, 1));
  EXPECT_EQ(newest, -0.25f);
  ASSERT_EQ(draw(), 1);
  effect->processReplacing(effect, in, out, 256);  // the snapshot ended the listening
  EXPECT_EQ(tap.Written(), 256u);

  IGraphics& graphics = editorOf(*plug);
  for (int band = 0; band < 3; ++band) {
    SCOPED_TRACE(band);
    // Controls 23 to 25 are the charts for bands 0 to 2. Each must hold exactly the biquad that
    // PeakCoefficients derives from its band's live rate, frequency, Q and gain.
    auto* chart = dynamic_cast<ControlResponseDisplay*>(graphics.GetControl(23 + band));
    ASSERT_NE(chart, nullptr);
    const FilterPeakStereo& filter = plug->GetChain().GetBand(band);
    const BiquadCoefficients c = PeakCoefficients(filter.GetSampleRate(), filter.GetFrequency(),
                                                  filter.GetQ(), filter.GetGain());
    EXPECT_EQ(chart->DrawnResponse().curve, (Biquad{c.b0, c.b1, c.b2, c.a1, c.a2}));
    EXPECT_EQ(chart->DrawnResponse().sampleRate, 96000.0);
    EXPECT_EQ(chart->DrawnResponse().nGhosts, 2);
  }
  // Band 1 is the band parameter 6 moved; at 1.0 that parameter puts it at 420 Hz.
  EXPECT_EQ(plug->GetChain().GetBand(1).GetFrequency(), 420.0);
}
