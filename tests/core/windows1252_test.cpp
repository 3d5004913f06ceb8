// Texts between Windows-1252 and UTF-8: nothing of a 1252 text is lost on
// the way out and back, and what 1252 cannot hold is told, never mangled.
#include <doctest/doctest.h>

#include <string>
#include "text/windows1252.h"

TEST_CASE("Windows-1252 to UTF-8 and back") {
  SUBCASE("every character of Windows-1252 comes back as the same byte") {
    std::string all;
    for (int b = 1; b < 256; ++b)
      if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) all += static_cast<char>(b);
    std::string back;
    CHECK(Windows1252FromUtf8(Utf8FromWindows1252(all), back));
    CHECK(back == all);
    CHECK(IsWindows1252Text(all));
  }
  SUBCASE("umlauts and the characters of 80..9F have their Unicode forms") {
    CHECK(Utf8FromWindows1252("M\xFCller \x80 \x84x\x93") == "M\xC3\xBCller \xE2\x82\xAC \xE2\x80\x9Ex\xE2\x80\x9C");
    CHECK(Utf8FromWindows1252("\x81") == "\xEF\xBF\xBD");
    CHECK_FALSE(IsWindows1252Text("a\x8D" "b"));
  }
  SUBCASE("characters Windows-1252 cannot hold, and broken UTF-8, become '?' and are told") {
    struct Case {
      std::string utf8, text;
      bool whole;
    } cases[] = {
        {"Stra\xC3\x9F" "e", "Stra\xDF" "e", true},
        {"Gy\xC5\x91r", "Gy?r", false},                   // o with double acute
        {"\xC5\x81\xC3\xB3\x64\xC5\xBA", "?\xF3" "d?", false},  // Lodz
        {"\xF0\x9F\x93\x9E 110", "? 110", false},          // an emoji
        {"a\xC3", "a?", false},                           // cut sequence
        {"\xC0\xAF", "??", false},                        // overlong
        {"\xED\xA0\x80", "???", false},                   // surrogate
        {"\xEF\xBF\xBD", "?", false},
    };
    for (const Case& c : cases) {
      CAPTURE(c.utf8);
      std::string text;
      CHECK(Windows1252FromUtf8(c.utf8, text) == c.whole);
      CHECK(text == c.text);
    }
  }
}
