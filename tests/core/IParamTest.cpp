// Display precision and locale; the rest of a parameter's behaviour is heard through the
// plug-in (tests/e2e ParameterTest).
#include "core/IParam.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Renders the host display string into a buffer of the size IParam declares.
std::string Display(const IParam& param) {
  char out[IParam::kDisplayBufSize];
  param.GetDisplayForHost(out);
  return out;
}

}  // namespace

TEST(IParam, PrecisionFollowsTheStep) {
  struct Case {
    double step;
    int precision;
    const char* display;
  } cases[] = {{0.1, 1, "2.0"}, {0.01, 2, "2.00"}, {5.0, 0, "2"}, {1e-9, 6, "2.000000"}};
  for (const Case& c : cases) {
    IParam p;
    p.InitDouble("x", 2.0, 0.0, 10.0, c.step);
    EXPECT_EQ(p.GetPrecision(), c.precision) << c.step;
    EXPECT_EQ(Display(p), c.display) << c.step;
  }
}

TEST(IParam, DisplayIgnoresTheProcessLocale) {
  const char* const locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"};
  const char* set = nullptr;
  for (const char* name : locales) {
    // Stops at the first comma-decimal locale name setlocale accepts.
    if ((set = setlocale(LC_NUMERIC, name))) break;
  }
  if (!set) GTEST_SKIP() << "no comma-decimal locale installed";
  IParam p;
  p.InitDouble("x", 2.5, 0.0, 10.0, 0.1);
  const std::string shown = Display(p);
  // Restored before the check, so a failing expectation still leaves later tests in the C locale.
  setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(shown, "2.5");
}
