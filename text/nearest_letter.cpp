#include "text/nearest_letter.h"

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

// The code point at i (valid UTF-8 assumed by the caller's first pass).
char32_t Decode(std::string_view utf8, size_t& i) {
  const unsigned char b = static_cast<unsigned char>(utf8[i]);
  int following = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t c = following == 3 ? b & 0x07 : following == 2 ? b & 0x0F : following == 1 ? b & 0x1F : b;
  ++i;
  for (; following > 0 && i < utf8.size(); --following, ++i) c = (c << 6) | (utf8[i] & 0x3F);
  return c;
}
}  // namespace

NearestRead NearestWindows1252(std::string_view utf8, std::string& text) {
  if (Windows1252FromUtf8(utf8, text)) return NearestRead::Whole;
  // Character by character: each one that has a byte keeps it.
  text.clear();
  NearestRead read = NearestRead::Replaced;
  for (size_t i = 0; i < utf8.size();) {
    const size_t from = i;
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    std::string one;
    if (Windows1252FromUtf8(utf8.substr(from, length), one) && one.size() == 1) {
      text += one;
      i = from + length;
      continue;
    }
    if (lead < 0xC2 || lead > 0xF4 || from + length > utf8.size()) {  // no valid UTF-8
      text += '?';
      read = NearestRead::Lost;
      i = from + 1;
      continue;
    }
    const char32_t c = Decode(utf8, i);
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
