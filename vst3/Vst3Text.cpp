/*
 * Converts text between NUL-terminated UTF-8 and UTF-16 arrays, one code point at a time.
 * DecodeUtf8 reads one code point and turns any malformed, overlong, surrogate or out-of-range
 * sequence into U+FFFD, which CopyUtf16 writes as one or two UTF-16 units. ToUtf8 joins surrogate
 * pairs and hands each code point to AppendUtf8. No state is shared between calls.
 */
#include "Vst3Text.h"

#include <cstdint>

namespace vst3 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point from s (advancing it); malformed sequences give U+FFFD.
char32_t DecodeUtf8(const unsigned char*& s) {
  const unsigned char lead = *s++;
  // ASCII bytes stand for themselves. A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8
  // and above falls through to the final else.
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t code = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07;
  } else {
    return kReplacement;
  }
  for (int i = 0; i < extra; ++i) {
    // A non-continuation byte stops the sequence without being consumed, so the caller decodes it
    // next. A NUL here ends the outer loop instead of being skipped.
    if ((*s & 0xC0) != 0x80) return kReplacement;
    code = (code << 6) | (*s++ & 0x3F);
  }
  // For example, C0 80 decodes to 0 with one extra byte; 0 < 0x80, so it gives U+FFFD rather than
  // a hidden NUL.
  const bool overlong =
      (extra == 1 && code < 0x80) || (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
  if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kReplacement;
  return code;
}

// The caller must pass at most 0x10FFFF; ToUtf8's largest value, DBFF DFFF, joins to exactly that.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

void CopyUtf16(char16* dst, const char* utf8, int capacity) {
  if (!dst || capacity <= 0) return;
  int n = 0;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8 ? utf8 : "");
  while (*s) {
    const char32_t code = DecodeUtf8(s);
    if (code < 0x10000) {
      // The test keeps room for the terminator. With capacity 4, "a" followed by U+1F600 fills
      // units 0 to 2 and the terminator goes in unit 3. With capacity 3, n + 2 = 3 stops before
      // the pair, giving just "a".
      if (n + 1 >= capacity) break;
      dst[n++] = static_cast<char16>(code);
    } else {
      if (n + 2 >= capacity) break;
      // U+1F600 - 0x10000 = 0xF600; 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 & 0x3FF = 0x200
      // gives DE00.
      dst[n++] = static_cast<char16>(0xD800 + ((code - 0x10000) >> 10));
      dst[n++] = static_cast<char16>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  dst[n] = 0;
}

std::string ToUtf8(const char16* text, int maxUnits) {
  std::string out;
  if (!text) return out;
  for (int i = 0; i < maxUnits && text[i]; ++i) {
    char32_t code = text[i];
    // A high surrogate joins only if its low partner also lies within maxUnits; otherwise it is
    // treated as a lone surrogate below.
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < maxUnits && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code < 0xE000) {
      code = kReplacement;
    }
    AppendUtf8(out, code);
  }
  return out;
}

}  // namespace vst3
