/*
 * Turns a user's text into a parameter's real value: parameters with display texts go through
 * MapDisplayText, and the rest through a locale-independent from_chars parse with the display's
 * negation undone.
 */
#include "ParamText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "IParam.h"

namespace {

bool ParseNumber(const char* text, double* value) {
  while (isspace(static_cast<unsigned char>(*text))) ++text;
  if (*text == '+') ++text;
  double parsed = 0.0;
  // A text with no leading number gives invalid_argument with parsed still 0.0, so it reads as 0;
  // any text after the number is ignored.
  const auto result = std::from_chars(text, text + strlen(text), parsed);
  if (result.ec == std::errc::result_out_of_range) return false;  // beyond any double
  *value = parsed;
  return std::isfinite(parsed);
}

}  // namespace

bool ParamValueFromText(const IParam& param, const char* text, double* value) {
  if (!text) return false;
  if (param.GetNDisplayTexts() > 0) {
    int mapped = 0;
    if (!param.MapDisplayText(text, &mapped)) return false;
    *value = mapped;
    return true;
  }
  double parsed = 0.0;
  if (!ParseNumber(text, &parsed)) return false;
  *value = param.DisplayIsNegated() ? -parsed : parsed;
  return true;
}
