/*
 * Converts between Windows-1252 bytes and UTF-8. The 32-entry table covers the bytes 80..9F, and
 * every other byte is the code point of the same value. Decoding passes each byte through
 * AppendUtf8. Encoding reads one character at a time with NextUtf8Character and looks it up in the
 * table in reverse, writing '?' where no byte exists.
 */
#include "text/windows1252.h"

#include <cstdint>

#include "text/utf8.h"

namespace {
constexpr char32_t kNoCharacter = 0xFFFD;

// The characters of the bytes 80..9F; the other bytes are their own code point.
constexpr char32_t kHighControls[32] = {
    0x20AC, kNoCharacter, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kNoCharacter, 0x017D, kNoCharacter,
    kNoCharacter, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kNoCharacter, 0x017E, 0x0178,
};

char32_t CharacterOf(unsigned char b) {
  return b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : b;
}

// The byte of c in Windows-1252, or -1.
int ByteOf(char32_t c) {
  // These ranges are the same as in Latin-1, so no table lookup is needed.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == c && c != kNoCharacter) return 0x80 + i;
  return -1;
}

}  // namespace

std::string Utf8FromWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char b : text) AppendUtf8(out, CharacterOf(static_cast<unsigned char>(b)));
  return out;
}

bool Windows1252FromUtf8(std::string_view utf8, std::string& text) {
  text.clear();
  text.reserve(utf8.size());
  bool whole = true;
  for (size_t i = 0; i < utf8.size();) {
    const int b = ByteOf(NextUtf8Character(utf8, i));
    if (b < 0) whole = false;
    text += static_cast<char>(b < 0 ? '?' : b);
  }
  return whole;
}

bool IsWindows1252Text(std::string_view text) {
  for (char b : text)
    if (CharacterOf(static_cast<unsigned char>(b)) == kNoCharacter) return false;
  return true;
}
