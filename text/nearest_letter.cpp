#include "text/nearest_letter.h"

#include "text/utf8.h"
#include "text/windows1252.h"

namespace {
// The nearest Windows-1252 letter of U+0100..U+017F, '?' where none is
// near; Œ œ Š š Ÿ Ž ž are in Windows-1252 themselves and never looked up.
// Ő ő Ű ű (Hungarian) keep their diaeresis, as Germans write them.
constexpr char kLatinExtendedA[] =
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "Ii??JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo"
    "\xD6\xF6??RrRrRrSsSsSs"
    "??TtTtTtUuUuUuUu"
    "\xDC\xFCUuWwYy?ZzZz??s";
static_assert(sizeof(kLatinExtendedA) == 0x80 + 1);

// Letters beyond Latin Extended-A that names bring often.
struct Near {
  char32_t character;
  char letter;
};
constexpr Near kOtherLetters[] = {
    {0x0218, 'S'}, {0x0219, 's'}, {0x021A, 'T'}, {0x021B, 't'},  // Romanian comma below
    {0x01CD, 'A'}, {0x01CE, 'a'}, {0x01CF, 'I'}, {0x01D0, 'i'}, {0x01D1, 'O'}, {0x01D2, 'o'},
    {0x01D3, 'U'}, {0x01D4, 'u'}, {0x018F, 'E'}, {0x0259, 'e'},  // Azerbaijani schwa
    {0x1EA0, 'A'}, {0x1EA1, 'a'}, {0x1EB8, 'E'}, {0x1EB9, 'e'}, {0x1ECA, 'I'}, {0x1ECB, 'i'},
    {0x1ECC, 'O'}, {0x1ECD, 'o'}, {0x1EE4, 'U'}, {0x1EE5, 'u'},
};

// Letters that address books write as a base letter and a combining mark
// (decomposed, as macOS does): the one character they make.
struct Composition {
  char base;
  char32_t mark, composed;
};
constexpr Composition kCompositions[] = {
    {'A', 0x300, 0xC0}, {'E', 0x300, 0xC8}, {'I', 0x300, 0xCC}, {'O', 0x300, 0xD2}, {'U', 0x300, 0xD9},
    {'a', 0x300, 0xE0}, {'e', 0x300, 0xE8}, {'i', 0x300, 0xEC}, {'o', 0x300, 0xF2}, {'u', 0x300, 0xF9},
    {'A', 0x301, 0xC1}, {'E', 0x301, 0xC9}, {'I', 0x301, 0xCD}, {'O', 0x301, 0xD3}, {'U', 0x301, 0xDA},
    {'Y', 0x301, 0xDD}, {'a', 0x301, 0xE1}, {'e', 0x301, 0xE9}, {'i', 0x301, 0xED}, {'o', 0x301, 0xF3},
    {'u', 0x301, 0xFA}, {'y', 0x301, 0xFD}, {'C', 0x301, 0x106}, {'c', 0x301, 0x107}, {'L', 0x301, 0x139},
    {'l', 0x301, 0x13A}, {'N', 0x301, 0x143}, {'n', 0x301, 0x144}, {'R', 0x301, 0x154}, {'r', 0x301, 0x155},
    {'S', 0x301, 0x15A}, {'s', 0x301, 0x15B}, {'Z', 0x301, 0x179}, {'z', 0x301, 0x17A},
    {'A', 0x302, 0xC2}, {'E', 0x302, 0xCA}, {'I', 0x302, 0xCE}, {'O', 0x302, 0xD4}, {'U', 0x302, 0xDB},
    {'a', 0x302, 0xE2}, {'e', 0x302, 0xEA}, {'i', 0x302, 0xEE}, {'o', 0x302, 0xF4}, {'u', 0x302, 0xFB},
    {'A', 0x303, 0xC3}, {'N', 0x303, 0xD1}, {'O', 0x303, 0xD5}, {'a', 0x303, 0xE3}, {'n', 0x303, 0xF1},
    {'o', 0x303, 0xF5},
    {'A', 0x306, 0x102}, {'a', 0x306, 0x103}, {'G', 0x306, 0x11E}, {'g', 0x306, 0x11F},
    {'Z', 0x307, 0x17B}, {'z', 0x307, 0x17C}, {'I', 0x307, 0x130},
    {'A', 0x308, 0xC4}, {'E', 0x308, 0xCB}, {'I', 0x308, 0xCF}, {'O', 0x308, 0xD6}, {'U', 0x308, 0xDC},
    {'a', 0x308, 0xE4}, {'e', 0x308, 0xEB}, {'i', 0x308, 0xEF}, {'o', 0x308, 0xF6}, {'u', 0x308, 0xFC},
    {'y', 0x308, 0xFF}, {'Y', 0x308, 0x178},
    {'A', 0x30A, 0xC5}, {'a', 0x30A, 0xE5}, {'U', 0x30A, 0x16E}, {'u', 0x30A, 0x16F},
    {'O', 0x30B, 0x150}, {'o', 0x30B, 0x151}, {'U', 0x30B, 0x170}, {'u', 0x30B, 0x171},
    {'C', 0x30C, 0x10C}, {'c', 0x30C, 0x10D}, {'D', 0x30C, 0x10E}, {'d', 0x30C, 0x10F}, {'E', 0x30C, 0x11A},
    {'e', 0x30C, 0x11B}, {'N', 0x30C, 0x147}, {'n', 0x30C, 0x148}, {'R', 0x30C, 0x158}, {'r', 0x30C, 0x159},
    {'S', 0x30C, 0x160}, {'s', 0x30C, 0x161}, {'T', 0x30C, 0x164}, {'t', 0x30C, 0x165}, {'Z', 0x30C, 0x17D},
    {'z', 0x30C, 0x17E},
    {'C', 0x327, 0xC7}, {'c', 0x327, 0xE7}, {'S', 0x327, 0x15E}, {'s', 0x327, 0x15F},
    {'A', 0x328, 0x104}, {'a', 0x328, 0x105}, {'E', 0x328, 0x118}, {'e', 0x328, 0x119},
};

bool IsCombiningMark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

char NearLetter(char32_t c) {
  if (c >= 0x0100 && c <= 0x017F) return kLatinExtendedA[c - 0x0100];
  for (const Near& near : kOtherLetters)
    if (near.character == c) return near.letter;
  return '?';
}
}  // namespace

namespace {
// Valid UTF-8 with each base letter and combining mark of the table joined.
std::string Composed(std::string_view utf8) {
  std::string text;
  for (size_t i = 0; i < utf8.size();) {
    const size_t from = i;
    const char32_t c = NextUtf8Character(utf8, i);
    if (IsCombiningMark(c) && !text.empty()) {
      bool joined = false;
      for (const Composition& k : kCompositions)
        if (k.mark == c && k.base == text.back()) {
          text.pop_back();
          AppendUtf8(text, k.composed);
          joined = true;
          break;
        }
      if (joined) continue;
    }
    text.append(utf8.substr(from, i - from));
  }
  return text;
}
}  // namespace

NearestRead NearestWindows1252(std::string_view utf8, std::string& text, NoNearLetter unmatched) {
  NearestRead read;
  if (Windows1252FromUtf8(utf8, text)) return read;
  const std::string composed = Composed(utf8);
  if (Windows1252FromUtf8(composed, text)) return read;
  // Character by character: each one that has a byte keeps it.
  text.clear();
  const std::string_view all = composed;
  for (size_t i = 0; i < all.size();) {
    const size_t from = i;
    const char32_t c = NextUtf8Character(all, i);
    // No valid UTF-8, or U+FFFD, a character lost before: never dropped unseen.
    if (c == kReplacementCharacter) {
      text += '?';
      read.lost = true;
      continue;
    }
    std::string one;
    if (Windows1252FromUtf8(all.substr(from, i - from), one)) {
      text += one;
      continue;
    }
    if (IsCombiningMark(c)) {  // the letter before it stands for both
      read.replaced = true;
      continue;
    }
    const char near = NearLetter(c);
    if (near != '?') {
      read.replaced = true;
      text += near;
    } else if (unmatched == NoNearLetter::Drop) {
      read.dropped = true;
    } else {
      read.lost = true;
      text += '?';
    }
  }
  return read;
}
