/*
 * Reads a whole text as one finite decimal number through std::from_chars, so the process locale
 * plays no part, and allows only the given unit after it; spaces and tabs are trimmed around the
 * text, the remainder and the unit.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool ReadNumberText(const char* text, const char* unit, double* value) {
  if (!text || !value) return false;
  std::string_view s = Trimmed(text);
  // from_chars takes a minus but no plus; a plus before a minus is no number.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  double parsed = 0.0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
  if (ec != std::errc() || !std::isfinite(parsed)) return false;
  const std::string_view rest = Trimmed(std::string_view(end, s.data() + s.size() - end));
  // With "25.5 ms" and unit "ms", the rest is "ms" and matches; any rest is refused when the unit
  // is null.
  if (!rest.empty() && (!unit || rest != Trimmed(unit))) return false;
  *value = parsed;
  return true;
}
