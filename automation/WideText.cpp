#include "automation/WideText.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace automation {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// One code point from UTF-8 at text[i]; advances i. Overlong forms, surrogates and truncated
// sequences give the replacement character.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t c = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3;
    c = lead & 0x07;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < length; ++k) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < smallest[length] || c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c)) return kReplacement;
  return c;
}
// Copies the ASCII units at the start of text to out, one byte each; returns how many.
std::size_t CopyLeadingAscii(std::u16string_view text, char* out) {
  constexpr std::size_t kBlock = 8;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen units per step: packed to bytes when none has a bit above 0x7F.
  const __m128i nonAsciiBits = _mm_set1_epi16(static_cast<short>(0xFF80));
  for (; i + 2 * kBlock <= text.size(); i += 2 * kBlock) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + kBlock));
    const __m128i nonAscii = _mm_and_si128(_mm_or_si128(low, high), nonAsciiBits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(nonAscii, _mm_setzero_si128())) != 0xFFFF) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i + kBlock <= text.size(); i += kBlock) {
    // A local copy, because a store through char* could change the text as far as the compiler
    // knows, and it would read every unit anew.
    char16_t block[kBlock];
    std::copy_n(text.data() + i, kBlock, block);
    char16_t all = 0;
    for (const char16_t unit : block) all |= unit;
    if (all >= 0x80) break;
    for (std::size_t k = 0; k < kBlock; ++k) out[i + k] = static_cast<char>(block[k]);
  }
  for (; i < text.size() && text[i] < 0x80; ++i) out[i] = static_cast<char>(text[i]);
  return i;
}
} // namespace

std::string NarrowFromWide(std::u16string_view text) {
  // Template texts are long and plain ASCII: their leading ASCII run is copied as it is, eight
  // units at a time, which the per-character encoder below would make the dearest step of every
  // comparison.
  std::string out(text.size(), '\0');
  const std::size_t ascii = CopyLeadingAscii(text, out.data());
  if (ascii == text.size()) return out;
  out.resize(ascii);
  out.reserve(ascii + 3 * (text.size() - ascii));
  for (std::size_t i = ascii; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    else if (IsHighSurrogate(c) || IsLowSurrogate(c))
      c = kReplacement;
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string WideFromNarrow(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) AppendUtf16(out, NextCodePoint(text, i));
  return out;
}

} // namespace automation
