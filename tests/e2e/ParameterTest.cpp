// Parameters through setParameter/getParameter and effString2Parameter: shaped curves, step
// rounding, texts, and values that must never reach a parameter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/e2e/TundraxPlugin.h"

namespace {

using e2e::kNumParams;

// The curves at points that pin their shape: ratio, attack and release are shaped, threshold
// and make-up linear; every normalised value reads back as sent.
TEST(Parameters, CurvesMapNormalisedValues) {
  auto plugin = e2e::openTundrax();
  struct Case {
    int index;
    float normalised;
    const char* display;
  };
  for (Case c : {Case{12, 0.0f, "1.0"}, Case{12, 0.5f, "5.0"}, Case{12, 1.0f, "20.0"},
                 Case{14, 0.5f, "24.1"}, Case{15, 0.5f, "119.5"}, Case{13, 0.25f, "12.0"},
                 Case{16, 0.77f, "37.0"}}) {
    plugin->setParameter(c.index, c.normalised);
    EXPECT_EQ(plugin->paramDisplay(c.index), c.display) << c.index << " at " << c.normalised;
    EXPECT_NEAR(plugin->getParameter(c.index), c.normalised, 1e-6) << c.index;
  }
  EXPECT_EQ(e2e::realValues(*plugin)[13], 12.0);
  // Ratio's default 2.0 sits near 0.2.
  EXPECT_NEAR(e2e::openTundrax()->getParameter(12), 0.19971, 1e-5);
}

TEST(Parameters, StepParametersRound) {
  auto plugin = e2e::openTundrax();
  struct Case {
    float normalised;
    double value;
    const char* display;
  };
  for (Case c :
       {Case{0.0f, 0, "0"}, Case{0.2f, 0, "0"}, Case{0.24f, 0, "0"}, Case{0.26f, 1, "1"},
        Case{0.4f, 1, "1"}, Case{0.74f, 1, "1"}, Case{0.75f, 2, "2"}, Case{1.0f, 2, "2"}}) {
    plugin->setParameter(7, c.normalised);
    EXPECT_EQ(e2e::realValues(*plugin)[7], c.value) << c.normalised;
    EXPECT_EQ(plugin->paramDisplay(7), c.display) << c.normalised;
    EXPECT_EQ(plugin->getParameter(7), static_cast<float>(c.value / 2.0)) << c.normalised;
  }
  for (Case c : {Case{0.49f, 0, "off"}, Case{0.5f, 1, "on"}, Case{1.0f, 1, "on"}}) {
    plugin->setParameter(1, c.normalised);
    EXPECT_EQ(e2e::realValues(*plugin)[1], c.value) << c.normalised;
    EXPECT_EQ(plugin->paramDisplay(1), c.display) << c.normalised;
  }
  EXPECT_EQ(plugin->paramLabel(1), "");
}

TEST(Parameters, TextEntry) {
  auto plugin = e2e::openTundrax();
  EXPECT_TRUE(plugin->setParameterFromText(0, "on"));
  EXPECT_EQ(plugin->paramDisplay(0), "on");
  EXPECT_FALSE(plugin->setParameterFromText(0, "On"));
  EXPECT_FALSE(plugin->setParameterFromText(0, "maybe"));
  EXPECT_EQ(plugin->paramDisplay(0), "on");
  EXPECT_TRUE(plugin->setParameterFromText(0, "off"));
  EXPECT_EQ(plugin->paramDisplay(0), "off");

  // No step rounding, clamped into the range.
  EXPECT_TRUE(plugin->setParameterFromText(12, "3.7"));
  EXPECT_EQ(e2e::realValues(*plugin)[12], 3.7);
  EXPECT_TRUE(plugin->setParameterFromText(12, "50"));
  EXPECT_EQ(e2e::realValues(*plugin)[12], 20.0);
  EXPECT_TRUE(plugin->setParameterFromText(12, "-3"));
  EXPECT_EQ(e2e::realValues(*plugin)[12], 1.0);
  EXPECT_TRUE(plugin->setParameterFromText(14, "  25.5 ms"));
  EXPECT_EQ(e2e::realValues(*plugin)[14], 25.5);
  EXPECT_TRUE(plugin->setParameterFromText(3, "1.6"));
  EXPECT_EQ(e2e::realValues(*plugin)[3], 1.6);
  // A text without a number, or with more than the parameter's unit after it, changes nothing.
  for (const char* text : {"fast", "12abc", "12 dB", "1,5", ""}) {
    EXPECT_FALSE(plugin->setParameterFromText(14, text)) << text;
  }
  EXPECT_EQ(e2e::realValues(*plugin)[14], 25.5);
}

TEST(Parameters, NonFiniteValuesNeverReachAParameter) {
  auto plugin = e2e::openTundrax();
  plugin->setParameter(12, 0.5f);
  plugin->setParameter(13, 0.5f);
  const std::vector<double> before = e2e::realValues(*plugin);
  const float inf = std::numeric_limits<float>::infinity();
  for (int i = 0; i < kNumParams; ++i) {
    plugin->setParameter(i, std::numeric_limits<float>::quiet_NaN());
    plugin->setParameter(i, -std::numeric_limits<float>::signaling_NaN());
  }
  EXPECT_EQ(e2e::realValues(*plugin), before);
  for (const char* text : {"nan", "NaN", "-nan", "inf", "-inf", "infinity", "+INF"}) {
    for (int i : {12, 13, 14, 15, 16}) {
      EXPECT_FALSE(plugin->setParameterFromText(i, text)) << text;
    }
  }
  EXPECT_EQ(e2e::realValues(*plugin), before);
  EXPECT_TRUE(e2e::allParamsSane(*plugin));

  // Values outside 0..1 are held at the ends of the range.
  for (int i = 0; i < kNumParams; ++i) {
    for (float value : {inf, -inf, 2.0f, -1.0f, 1e-45f, -1e-45f, 1.0000001f}) {
      plugin->setParameter(i, value);
      ASSERT_TRUE(e2e::allParamsSane(*plugin)) << "parameter " << i << " set to " << value;
    }
  }
  plugin->setParameter(13, -inf);
  EXPECT_EQ(e2e::realValues(*plugin)[13], 0.0);
  plugin->setParameter(13, inf);
  EXPECT_EQ(e2e::realValues(*plugin)[13], 48.0);
}

// A number too large for a double is infinite, not zero: refused like "inf", or held at the
// top of the range; never read as 0 and set to the bottom.
TEST(Parameters, NumbersBeyondDoubleRangeAreNotReadAsZero) {
  auto plugin = e2e::openTundrax();
  plugin->setParameter(12, 0.5f);
  const double before = e2e::realValues(*plugin)[12];
  if (plugin->setParameterFromText(12, "1e999")) {
    EXPECT_EQ(e2e::realValues(*plugin)[12], 20.0) << "1e999 was read as a small number";
  } else {
    EXPECT_EQ(e2e::realValues(*plugin)[12], before);
  }
}

}  // namespace
