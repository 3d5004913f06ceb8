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

// A letter with a diaeresis (U+0308) after it, as some address books write
// umlauts (decomposed): the letter that has it in Windows-1252.
char WithDiaeresis(char letter) {
  constexpr const char* kBase = "AEIOUaeiouy";
  constexpr const char* kJoined = "\xC4\xCB\xCF\xD6\xDC\xE4\xEB\xEF\xF6\xFC\xFF";
  for (int i = 0; kBase[i]; ++i)
    if (kBase[i] == letter) return kJoined[i];
  return 0;
}

bool IsCombiningMark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

char NearLetter(char32_t c) {
  if (c >= 0x0100 && c <= 0x017F) return kLatinExtendedA[c - 0x0100];
  for (const Near& near : kOtherLetters)
    if (near.character == c) return near.letter;
  return '?';
}
}  // namespace

NearestRead NearestWindows1252(std::string_view utf8, std::string& text) {
  if (Windows1252FromUtf8(utf8, text)) return NearestRead::Whole;
  // Character by character: each one that has a byte keeps it.
  text.clear();
  NearestRead read = NearestRead::Replaced;
  for (size_t i = 0; i < utf8.size();) {
    const size_t from = i;
    const char32_t c = NextUtf8Character(utf8, i);
    if (c == kReplacementCharacter && i == from + 1) {  // no valid UTF-8
      text += '?';
      read = NearestRead::Lost;
      continue;
    }
    std::string one;
    if (Windows1252FromUtf8(utf8.substr(from, i - from), one)) {
      text += one;
      continue;
    }
    if (c == 0x0308 && !text.empty() && WithDiaeresis(text.back())) {
      text.back() = WithDiaeresis(text.back());
      continue;
    }
    if (IsCombiningMark(c)) continue;  // the letter before it stands for both
    const char near = NearLetter(c);
    if (near == '?') read = NearestRead::Lost;
    text += near;
  }
  return read;
}
