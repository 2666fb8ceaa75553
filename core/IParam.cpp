/*
 * Implements one parameter's conversions. The Init calls set range, step, curve and texts once,
 * and Set and SetNormalized store the value, the only thing that changes afterwards.
 * FromNormalized maps 0..1 through ShapeCurve onto the range, and GetNormalized runs the same path
 * backwards, so for values inside the range the two undo each other up to rounding.
 * GetDisplayForHost and ReadText turn values into text and back, and both check the display-text
 * table before treating a value as a number.
 */
#include "IParam.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "NumberText.h"
#include "TextUtil.h"

namespace {

// The shaped curve from normalised n to the unit interval, and its inverse. Any non-zero shape,
// a not-a-number included, takes the exponential path.
double ShapeCurve(double n, double shape) {
  // For any shape this maps 0 to 0 and 1 to 1. With shape 2, n = 0.5 gives (e - 1) / (e² - 1) ≈
  // 0.27, so a positive shape gives more of the control's travel to the low end of the range.
  if (shape == 0.0) return n;
  return (std::exp(shape * n) - 1.0) / (std::exp(shape) - 1.0);
}

double ShapeCurveInverse(double x, double shape) {
  // Undoes ShapeCurve: with shape 2, x ≈ 0.27 gives log(6.39 × 0.27 + 1) / 2 ≈ 0.5.
  if (shape == 0.0) return x;
  return std::log((std::exp(shape) - 1.0) * x + 1.0) / shape;
}

}  // namespace

IParam::IParam() = default;

void IParam::InitCommon(EParamType type, const char* name, double defaultVal, double minVal,
                        double maxVal, double step, const char* label, const char* group) {
  if (mType == kTypeNone) mType = type;
  mDefault = defaultVal;
  mValue.store(defaultVal, std::memory_order_relaxed);
  mMin = minVal;
  mMax = maxVal;
  mStep = step;
  // Shape and precision return to 0 so that InitDouble can set them afterwards. Display texts
  // added earlier and the negation flag are left as they were.
  mShape = 0.0;
  mDisplayPrecision = 0;
  CopyText(mName, name, sizeof mName);
  CopyText(mLabel, label, sizeof mLabel);
  CopyText(mGroup, group, sizeof mGroup);
}

void IParam::InitBool(const char* name, bool defaultVal, const char* label, const char* group) {
  InitCommon(kTypeBool, name, defaultVal ? 1.0 : 0.0, 0.0, 1.0, 1.0, label, group);
  SetDisplayText(0, "off");
  SetDisplayText(1, "on");
}

void IParam::InitEnum(const char* name, int defaultVal, int nEnums, const char* label,
                      const char* group) {
  // nEnums of 4 gives 0..3. A value of 0 or 1 still gives 0..1, so the range always has width, and
  // GetNormalized divides by that width.
  InitCommon(kTypeEnum, name, defaultVal, 0.0, std::max(1, nEnums - 1), 1.0, label, group);
}

void IParam::InitInt(const char* name, int defaultVal, int minVal, int maxVal, const char* label,
                     const char* group) {
  // A collapsed range is widened by one: minVal 5 with maxVal 5 becomes 5..6.
  InitCommon(kTypeInt, name, defaultVal, minVal,
             std::max(static_cast<double>(minVal) + 1.0, static_cast<double>(maxVal)), 1.0, label,
             group);
}

void IParam::InitDouble(const char* name, double defaultVal, double minVal, double maxVal,
                        double step, const char* label, const char* group, double shape) {
  // The step widens a collapsed range in the same way: min 0, max 0 with step 0.5 becomes 0..0.5.
  InitCommon(kTypeDouble, name, defaultVal, minVal, std::max(minVal + step, maxVal), step, label,
             group);
  mShape = shape;
  // Decimals shown: as many as it takes to make the step whole, at most six.
  double x = step;
  // A step of 0.25 passes through 2.5 and then 25, which gives 2 decimals. A step that never
  // becomes whole stops at 6.
  while (mDisplayPrecision < 6 && std::floor(x) != x) {
    ++mDisplayPrecision;
    x *= 10.0;
  }
}

void IParam::SetDisplayText(int value, const char* text) {
  DisplayText entry{value, {}};
  CopyText(entry.mText, text, sizeof entry.mText);
  // A second InitBool appends another off/on pair, and GetDisplayText still returns the first
  // pair.
  mDisplayTexts.push_back(entry);
}

void IParam::Set(double value) {
  if (std::isnan(value)) return;
  mValue.store(value < mMin ? mMin : std::min(value, mMax), std::memory_order_relaxed);
}

double IParam::FromNormalized(double normalized) const {
  return (mMax - mMin) * ShapeCurve(normalized, mShape) + mMin;
}

void IParam::SetNormalized(double normalized) {
  double value = FromNormalized(normalized);
  // Rounds half up to a multiple of the step, counted from 0. For an int 0..10, normalized 0.37
  // gives 3.7, then floor(3.7 + 0.5) = 4.
  if (mType != kTypeDouble) value = std::floor(value / mStep + 0.5) * mStep;
  if (value > mMax) value = mMax;
  // The check comes after the curve and the rounding, so a not-a-number produced by either one
  // also leaves the value unchanged.
  if (std::isnan(value)) return;
  mValue.store(value, std::memory_order_relaxed);
}

double IParam::GetNormalized(double realValue) const {
  double v = realValue < mMin ? mMin : std::min(realValue, mMax);
  // The value is clamped first, so anything out of range maps to 0 or 1. The division needs max
  // above min, which InitBool, InitEnum and InitInt always ensure.
  return ShapeCurveInverse((v - mMin) / (mMax - mMin), mShape);
}

double IParam::GetNonNormalized(double normalized) const { return FromNormalized(normalized); }

void IParam::GetDisplayForHost(double value, bool normalized, char* out,
                               bool withDisplayText) const {
  if (!out) return;
  if (normalized) value = FromNormalized(value);
  if (withDisplayText) {
    // The table is looked up with TruncToInt of the value before it is negated, so a negated
    // display still finds its names.
    const char* text = GetDisplayText(TruncToInt(value));
    if (*text) {
      CopyText(out, text, kDisplayBufSize);
      return;
    }
  }
  if (mNegateDisplay) value = -value;
  if (mDisplayPrecision == 0) {
    // With no decimals, the value goes through TruncToInt and is not rounded.
    snprintf(out, kDisplayBufSize, "%d", TruncToInt(value));
    return;
  }
  // Fixed notation with a '.' whatever the host set the process locale to; the widest double
  // fits the local buffer, and the copy cuts it to the caller's.
  char text[400];
  // to_chars gets one byte less than the buffer, so the terminator fits even when it fails and
  // returns the end pointer. For example, 1.5 at precision 2 gives "1.50".
  const auto result = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed,
                                    mDisplayPrecision);
  *result.ptr = '\0';
  CopyText(out, text, kDisplayBufSize);
}

const char* IParam::GetLabelForHost() const { return GetLabelForHost(Value()); }

const char* IParam::GetLabelForHost(double realValue) const {
  return *GetDisplayText(TruncToInt(realValue)) ? "" : mLabel;
}

const char* IParam::GetDisplayText(int value) const {
  for (const DisplayText& entry : mDisplayTexts) {
    if (entry.mValue == value) return entry.mText;
  }
  return "";
}

const char* IParam::GetDisplayTextAtIdx(int idx, int* value) const {
  const DisplayText& entry = mDisplayTexts[idx];
  if (value) *value = entry.mValue;
  return entry.mText;
}

bool IParam::MapDisplayText(const char* text, int* value) const {
  if (!text) return false;
  for (const DisplayText& entry : mDisplayTexts) {
    // The match is exact and case-sensitive, and the first matching entry wins. value is written
    // without a check, so it must not be null.
    if (strcmp(entry.mText, text) == 0) {
      *value = entry.mValue;
      return true;
    }
  }
  return false;
}

bool IParam::ReadText(const char* text, bool shownNegated, double* value) const {
  if (!text || !value) return false;
  // When a table exists, numbers are refused: "2" does not pick entry 2. Negation applies only to
  // numbers.
  if (GetNDisplayTexts() > 0) {
    int named = 0;
    if (!MapDisplayText(text, &named)) return false;
    *value = named;
    return true;
  }
  double number = 0.0;
  if (!ReadNumberText(text, mLabel, &number)) return false;
  *value = shownNegated ? -number : number;
  return true;
}

// Both pointers must be non-null.
void IParam::GetBounds(double* lo, double* hi) const {
  *lo = mMin;
  *hi = mMax;
}
