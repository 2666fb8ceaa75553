// The parameters as a host lists them: the VST2 library's names, units, display texts and
// typed-value rules, step counts for the stepped ones, all automatable, and a program list of
// the factory programs with its program-change parameter.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/e2e/TundraxPlugin.h"
#include "tests/vst3/Vst3TestSupport.h"

namespace vst3test {
namespace {

// A failed call marks the test but still returns whatever text was written, empty if none.
std::string Display(IEditController& controller, ParamID id, double normalized) {
  String128 text = {};
  EXPECT_EQ(controller.getParamStringByValue(id, normalized, text), kResultOk);
  return Utf8(text);
}

TEST(Vst3Params, TheVst2ParametersAndAProgramList) {
  Module module(Bundle());
  Instance plug(module);
  IEditController& controller = plug.Controller();
  auto vst2 = e2e::openTundrax();
  // One more than the VST2 parameters: the program-change parameter at index kNumParams.
  ASSERT_EQ(controller.getParameterCount(), e2e::kNumParams + 1);
  for (int i = 0; i < e2e::kNumParams; ++i) {
    SCOPED_TRACE(i);
    ParameterInfo info{};
    ASSERT_EQ(controller.getParameterInfo(i, info), kResultOk);
    EXPECT_EQ(info.id, static_cast<ParamID>(i));
    EXPECT_EQ(Utf8(info.title), vst2->paramName(i));
    EXPECT_EQ(Utf8(info.units), e2e::kParams[i].label);
    // A stepped parameter's maximum is its step count, so a maximum of 2 gives three values;
    // continuous ones have 0.
    const int steps = e2e::kParams[i].isDouble ? 0 : static_cast<int>(e2e::kParams[i].max);
    EXPECT_EQ(info.stepCount, steps);
    EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate | (steps ? ParameterInfo::kIsList : 0));
    EXPECT_NEAR(info.defaultNormalizedValue, vst2->getParameter(i), 1e-6);
    EXPECT_EQ(Display(controller, i, info.defaultNormalizedValue), vst2->paramDisplay(i));
  }
  ParameterInfo program{};
  ASSERT_EQ(controller.getParameterInfo(e2e::kNumParams, program), kResultOk);
  EXPECT_EQ(program.flags,
            ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsProgramChange);
  // Eleven programs give 10 steps, so program p's normalised value is p / 10.0, as used below.
  EXPECT_EQ(program.stepCount, e2e::kNumPrograms - 1);
  EXPECT_EQ(controller.getParameterInfo(e2e::kNumParams + 1, program), kInvalidArgument);

  IUnitInfo* units = nullptr;
  // Released at the end of the test, since queryInterface hands out a reference.
  ASSERT_EQ(controller.queryInterface(IUnitInfo::kIid.bytes, reinterpret_cast<void**>(&units)),
            kResultOk);
  UnitInfo unit{};
  ProgramListInfo list{};
  ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
  ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
  EXPECT_EQ(unit.programListId, list.id);
  EXPECT_EQ(program.unitId, unit.id);
  ASSERT_EQ(list.programCount, e2e::kNumPrograms);
  for (int p = 0; p < e2e::kNumPrograms; ++p) {
    String128 name = {};
    ASSERT_EQ(units->getProgramName(list.id, p, name), kResultOk);
    EXPECT_EQ(Utf8(name), e2e::kProgramNames[p]);
    EXPECT_EQ(Display(controller, program.id, p / 10.0), e2e::kProgramNames[p]);
  }
  units->release();
}

// Display texts of a normalised value and the value of a typed text, as VST2 has them: the
// stepped parameters at their steps, the continuous ones anywhere; plain values are real ones.
TEST(Vst3Params, TextsAndValuesAsVst2HasThem) {
  Module module(Bundle());
  Instance plug(module);
  IEditController& controller = plug.Controller();
  auto vst2 = e2e::openTundrax();
  for (int i = 0; i < e2e::kNumParams; ++i) {
    SCOPED_TRACE(i);
    const auto& p = e2e::kParams[i];
    const int steps = p.isDouble ? 0 : static_cast<int>(p.max);
    for (double v : {0.0, 0.25, 0.5, 0.75, 1.0}) {  // exact as floats, as VST2 takes them
      // Snaps to the nearest step: with 2 steps, 0.25 rounds 0.5 to 1 and gives 0.5, and 0.75
      // rounds 1.5 to 2 and gives 1.0.
      const double n = steps ? std::round(v * steps) / steps : v;
      vst2->setParameter(i, static_cast<float>(n));
      const double real = e2e::realValues(*vst2)[i];
      EXPECT_EQ(Display(controller, i, n), vst2->paramDisplay(i));
      // Plain values must be the real units VST2 reports, both ways.
      EXPECT_NEAR(controller.normalizedParamToPlain(i, n), real, 1e-9);
      EXPECT_NEAR(controller.plainParamToNormalized(i, real), n, 1e-9);
    }
    for (const char* typed : {"-12.5", " +3", "on", "off", "2", "junk", "1e999"}) {
      SCOPED_TRACE(typed);
      String128 text = {};
      for (int k = 0; typed[k]; ++k) text[k] = static_cast<char16>(typed[k]);
      // A value outside 0 to 1, so a call that accepts a text but writes nothing shows up.
      ParamValue value = -1.0;
      const bool taken = controller.getParamValueByString(i, text, value) == kResultOk;
      // Reset before VST2 parses the text, so its value afterwards comes only from that text.
      vst2->setParameter(i, 0.5f);
      ASSERT_EQ(taken, vst2->setParameterFromText(i, typed));
      if (taken) {
        EXPECT_NEAR(value, vst2->getParameter(i), 1e-6);
      }
    }
  }
  ParamValue value = 0.0;
  // Typing a program's name selects it: "Dub Kick" gives plain value 7, its index.
  String128 text = {u'D', u'u', u'b', u' ', u'K', u'i', u'c', u'k'};
  ASSERT_EQ(controller.getParamValueByString(ProgramParamId(controller), text, value), kResultOk);
  EXPECT_EQ(controller.normalizedParamToPlain(ProgramParamId(controller), value), 7.0);
}

}  // namespace
}  // namespace vst3test
