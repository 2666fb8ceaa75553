/*
 * Converts between the plug-in's parameters and the host's normalised values. Plug-in parameter i
 * is id i, and the program parameter takes the list position after them. Stepped parameters map
 * through StepOf and index / stepCount. Continuous ones go through the parameter's own curve and
 * then SnappedToStep. Describe, DisplayOf and ValueOfText are built on these conversions.
 */
#include "Vst3Params.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vst3/Vst3Text.h"

namespace vst3params {

namespace {

// Well above a float's precision (6e-8), well below a step of a tenth at 48 (2e-3).
constexpr double kSnapTolerance = 1e-6;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Step k of n from a normalised value, as hosts expect: min(n, floor(v (n + 1))).
int StepOf(double normalized, int n) {
  // Each step gets an equal share of 0..1: with n = 2, v = 0.5 gives floor(1.5) = 1, and v = 1.0
  // gives floor(3) = 3, which min brings back to 2.
  return std::min(n, static_cast<int>(std::floor(Clamp01(normalized) * (n + 1))));
}

// At least one step even with one preset or none, so ProgramToNormalized never divides by zero; 8
// presets give 7 steps.
int ProgramSteps(const IPlugBase& plug) { return std::max(1, plug.NPresets() - 1); }

// A continuous value on the parameter's step grid when it is that close to it: hosts keep plain
// values as floats (Ardour stores 50 ms as 50.0000038), and a value they restore must be the
// value that was saved. A step that divides 1 snaps by decimal division (18.5 as typed).
double SnappedToStep(const IParam& param, double real) {
  const double step = param.GetStep();
  if (!(step > 0.0) || !std::isfinite(real)) return real;
  // A step of 0.1 gives perUnit 10, and 10 × 0.1 is 1 within 1e-12, so rounding is by real × 10 /
  // 10. A step of 0.3 gives perUnit 3, 3 × 0.3 = 0.9, so the step multiple is used instead.
  const double perUnit = std::round(1.0 / step);
  const double snapped = perUnit >= 1.0 && std::fabs(perUnit * step - 1.0) < 1e-12
                             ? std::round(real * perUnit) / perUnit
                             : std::round(real / step) * step;
  // The tolerance grows with the value: for 50 it is 5e-5, so 50.0000038 (off by 3.8e-6) becomes
  // 50.
  return std::fabs(real - snapped) <= kSnapTolerance * std::max(1.0, std::fabs(snapped)) ? snapped
                                                                                         : real;
}

}  // namespace

int IndexOf(const IPlugBase& plug, vst3::ParamID id) {
  // ParamID is compared unsigned, so the program id and any id at or beyond NParams give -1.
  return id < static_cast<vst3::ParamID>(plug.NParams()) ? static_cast<int>(id) : -1;
}

int Count(const IPlugBase& plug) { return plug.NParams() + 1; }

int StepCount(const IParam& param) {
  if (param.Type() == IParam::kTypeDouble || param.Type() == IParam::kTypeNone) return 0;
  double lo = 0.0, hi = 0.0;
  param.GetBounds(&lo, &hi);
  // Bounds 0..10 with step 0.5 give 20 steps; the result is never below 1 for a stepped type.
  return std::max(1, static_cast<int>(std::lround((hi - lo) / param.GetStep())));
}

double ToPlain(const IParam& param, double normalized) {
  const int n = StepCount(param);
  if (n == 0) return SnappedToStep(param, param.GetNonNormalized(Clamp01(normalized)));
  double lo = 0.0, hi = 0.0;
  param.GetBounds(&lo, &hi);
  // With lo 0, step 0.5 and n 20, a normalised 0.5 gives floor(0.5 × 21) = 10, so plain 5.0.
  return lo + StepOf(normalized, n) * param.GetStep();
}

double ToNormalized(const IParam& param, double plain) {
  const int n = StepCount(param);
  if (n == 0) return param.GetNormalized(plain);
  double lo = 0.0, hi = 0.0;
  param.GetBounds(&lo, &hi);
  // The plain value is rounded to the nearest step and clamped, so a value outside the bounds
  // gives 0 or 1.
  const double k = std::clamp(std::round((plain - lo) / param.GetStep()), 0.0, double(n));
  return k / n;
}

double ProgramToPlain(const IPlugBase& plug, double normalized) {
  return StepOf(normalized, ProgramSteps(plug));
}

double ProgramToNormalized(const IPlugBase& plug, double plain) {
  const int n = ProgramSteps(plug);
  // With 7 steps, plain 3 gives 3 / 7, and plain 9 is clamped to 7, giving 1.
  return std::clamp(std::round(plain), 0.0, double(n)) / n;
}

void ApplyNormalized(IPlugBase& plug, int idx, double normalized) {
  if (idx < 0 || idx >= plug.NParams() || std::isnan(normalized)) return;
  const IParam& param = *plug.GetParam(idx);
  plug.SetParameterValueFromHost(idx, ToPlain(param, normalized));
}

bool Describe(IPlugBase& plug, int listIdx, vst3::ParameterInfo& info) {
  if (listIdx < 0 || listIdx >= Count(plug)) return false;
  info = {};
  info.unitId = vst3::kRootUnitId;
  // The last list position describes the program parameter, which has no plug-in parameter of its
  // own.
  if (listIdx == plug.NParams()) {
    info.id = kProgramParamId;
    vst3::CopyUtf16(info.title, "Program", 128);
    vst3::CopyUtf16(info.shortTitle, "Program", 128);
    info.stepCount = ProgramSteps(plug);
    info.flags = info.kCanAutomate | info.kIsList | info.kIsProgramChange;
    return true;
  }
  const IParam& param = *plug.GetParam(listIdx);
  info.id = static_cast<vst3::ParamID>(listIdx);
  vst3::CopyUtf16(info.title, param.GetNameForHost(), 128);
  vst3::CopyUtf16(info.shortTitle, param.GetNameForHost(), 128);
  // A stepped parameter shows its display texts, not a unit.
  vst3::CopyUtf16(info.units, param.GetLabelForHost(param.GetDefault()), 128);
  info.stepCount = StepCount(param);
  info.defaultNormalizedValue = ToNormalized(param, param.GetDefault());
  // Only stepped parameters are flagged as lists, so the host offers their display texts.
  info.flags = info.kCanAutomate | (info.stepCount > 0 ? info.kIsList : 0);
  return true;
}

std::string DisplayOf(IPlugBase& plug, vst3::ParamID id, double normalized) {
  if (id == kProgramParamId) {
    // ProgramToPlain returns a step between 0 and ProgramSteps, which names an existing preset
    // whenever there are at least two.
    return plug.GetPresetName(static_cast<int>(ProgramToPlain(plug, normalized)));
  }
  const int idx = IndexOf(plug, id);
  if (idx < 0) return {};
  const IParam& param = *plug.GetParam(idx);
  char text[IParam::kDisplayBufSize];
  param.GetDisplayForHost(ToPlain(param, normalized), false, text, true);
  return text;
}

bool ValueOfText(IPlugBase& plug, vst3::ParamID id, const std::string& text, double* normalized) {
  if (id == kProgramParamId) {
    for (int p = 0; p < plug.NPresets(); ++p) {
      if (text == plug.GetPresetName(p)) {
        *normalized = ProgramToNormalized(plug, p);
        return true;
      }
    }
    return false;
  }
  const int idx = IndexOf(plug, id);
  double value = 0.0;
  if (idx < 0) return false;
  const IParam* param = plug.GetParam(idx);
  // The parameter's negation flag is passed on, so a typed value is read the same way it is
  // displayed.
  if (!param->ReadText(text.c_str(), param->DisplayIsNegated(), &value)) return false;
  *normalized = ToNormalized(*plug.GetParam(idx), value);
  return true;
}

}  // namespace vst3params
