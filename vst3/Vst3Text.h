// Texts between the plug-in (UTF-8, NUL-terminated) and the interface (UTF-16 in fixed arrays).
#pragma once

#include <string>

#include "vst3/abi/Vst3Base.h"

namespace vst3 {

// Converts UTF-8 into at most capacity - 1 UTF-16 units and a terminator (never a split
// surrogate pair); malformed bytes become U+FFFD. A null text copies as the empty string.
void CopyUtf16(char16* dst, const char* utf8, int capacity);
// The UTF-8 form of at most maxUnits units of a UTF-16 text (up to its terminator).
std::string ToUtf8(const char16* text, int maxUnits);

}  // namespace vst3
