/*
 * Builds a key for each text, with umlauts as their base vowels, ß as ss and A-Z in lower case,
 * then compares the two keys byte by byte through CompareNoCase.
 */
#include "text/german_order.h"

#include "text/text.h"

std::string GermanOrderKey(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  for (char c : text) {
    switch (static_cast<unsigned char>(c)) {
      case 0xC4: case 0xE4: key += 'a'; break;  // Ä ä
      case 0xD6: case 0xF6: key += 'o'; break;  // Ö ö
      case 0xDC: case 0xFC: key += 'u'; break;  // Ü ü
      // One byte becomes two here, so a key can grow past its reserved size.
      case 0xDF: key += "ss"; break;            // ß
      default: key += static_cast<char>(FoldAsciiLetter(c)); break;
    }
  }
  return key;
}

int CompareGermanOrder(std::string_view a, std::string_view b) {
  // Unsigned bytes, as CompareNoCase compares them.
  const std::string x = GermanOrderKey(a), y = GermanOrderKey(b);
  return CompareNoCase(x, y);
}
