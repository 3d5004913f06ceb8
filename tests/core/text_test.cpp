/*
 * Table-driven checks of the text and path helpers: each case pairs an input with its exact
 * expected output, and CAPTURE records the inputs so that a failing CHECK names the row that
 * broke. The cases pin down splitting at a separator, lenient number parsing with 32-bit
 * wraparound, fixed-width padding and right-hand cutting, exact and case-folding comparison, and
 * the shortening and comparing of Windows paths. Path shortening is given a fit predicate rather
 * than a width, so the tests drive it with a plain byte-length limit.
 */
#include <doctest/doctest.h>

#include "text/path_text.h"
#include "text/text.h"

// Fields are counted from 1: n past the last field gives an empty string, while n of 0 or below
// still gives the first field. Empty fields before, between or after separators come back empty.
TEST_CASE("FieldOf splits at the separator without trimming") {
  struct Case {
    const char* text;
    int n;
    const char* field;
  };
  // Worked example: in "105;0123 45;Nord", n 2 is the text between the first and second ';', and n
  // 4 is one past the three fields, so it is empty.
  const Case cases[] = {
      {"105;0123 45;Nord", 1, "105"}, {"105;0123 45;Nord", 2, "0123 45"},
      {"105;0123 45;Nord", 3, "Nord"}, {"105;0123 45;Nord", 4, ""},
      {"a;b;c;d", 3, "c"},             {"105", 1, "105"},
      {"105", 2, ""},                  {"105;;", 3, ""},
      {";x", 1, ""},                   {"a;b", 0, "a"},
      {"a;b", -5, "a"},                {"", 1, ""},
      {" a ; b ", 2, " b "},
  };
  for (const Case& c : cases) {
    CAPTURE(c.text);
    CAPTURE(c.n);
    CHECK(FieldOf(c.text, c.n, ';') == c.field);
  }
}

// Spaces and tabs before the number are skipped and at most one sign is taken. Digits are read up
// to the first non-digit, and no digits at all gives 0.
TEST_CASE("ParseNumber reads blanks, one sign and digits, wrapping in 32 bits") {
  struct Case {
    const char* text;
    int32_t value;
  };
  // 4294967297 is 2^32 + 1, so wrapping modulo 2^32 leaves 1; 2147483648 is one above INT32_MAX
  // and wraps to INT32_MIN. A blank after the sign, a second sign or a leading newline all give 0.
  const Case cases[] = {
      {"105", 105},          {"1105", 1105},       {"  105", 105},
      {"\t 7", 7},           {"+7", 7},            {"-12x", -12},
      {"- 5", 0},            {"12 34", 12},        {"abc", 0},
      {"", 0},               {"4294967297", 1},    {"2147483648", INT32_MIN},
      {"-2147483648", INT32_MIN}, {"+-3", 0},     {"\n5", 0},
  };
  for (const Case& c : cases) {
    CAPTURE(c.text);
    CHECK(ParseNumber(c.text) == c.value);
  }
}

// Text is cut or filled to the width, and a width of zero or below gives an empty string. Each
// byte counts as one character: the 5 bytes of the last input plus 2 dots make 7.
TEST_CASE("PadRight always returns exactly the width") {
  CHECK(PadRight("Nord", 6, ' ') == "Nord  ");
  CHECK(PadRight("Hauptbahnhof", 6, ' ') == "Hauptb");
  CHECK(PadRight("", 3, ' ') == "   ");
  CHECK(PadRight("Nord", 0, ' ') == "");
  CHECK(PadRight("Nord", -4, ' ') == "");
  CHECK(PadRight("\xC4rzte", 7, '.') == "\xC4rzte..");
}

// The whole text comes back when it is shorter than n, and an empty string when n is zero or
// below.
TEST_CASE("RightPart keeps the last characters") {
  CHECK(RightPart("1105", 3) == "105");
  CHECK(RightPart("105", 3) == "105");
  CHECK(RightPart("5", 3) == "5");
  CHECK(RightPart("", 3) == "");
  CHECK(RightPart("1105", 0) == "");
  CHECK(RightPart("1105", -1) == "");
}

// Length counts, so a string with an embedded NUL does not equal its part before the NUL.
TEST_CASE("SameText compares bytes exactly") {
  CHECK(SameText("", std::string()));
  CHECK(SameText("Nord", "Nord"));
  CHECK_FALSE(SameText("Nord", "nord"));
  CHECK_FALSE(SameText("Nord", "Nord "));
  CHECK_FALSE(SameText(std::string("a\0b", 3), "a"));
}

// Since '[' (91) sorts before "A", letters must compare by their lowercase values. Bytes from 0x80
// up compare unsigned, so they follow every ASCII byte.
TEST_CASE("CompareNoCase folds only A to Z and compares other bytes unsigned") {
  CHECK(CompareNoCase("meier", "Meier") == 0);
  CHECK(CompareNoCase("", "") == 0);
  CHECK(CompareNoCase("", "a") < 0);
  CHECK(CompareNoCase("ab", "a") > 0);
  CHECK(CompareNoCase("_x", "a") < 0);       // 95 before the folded letters
  CHECK(CompareNoCase("[x", "A") < 0);       // 91 before the folded letters
  CHECK(CompareNoCase("Zeta", "\xC4rzte") < 0);  // umlauts after all ASCII letters
  CHECK(CompareNoCase("\xE4", "\xC4") > 0);  // umlauts keep their case
  CHECK(CompareNoCase(" ", "A") < 0);
}

TEST_CASE("ShortenPathInMiddle takes folders out of the middle; the drive and the file's name stay whole") {
  struct Case {
    const char* path;
    size_t room;  // characters that fit
    const char* shown;
  };
  // The widest form that fits wins, keeping the folders nearest the name. With a 30-byte name, the
  // form with Ablage is 42 bytes, the form without it is 35, and the form without the drive is 32,
  // which matches rooms 42, 36 and 33. A UNC server and share count as the drive, and the
  // separator after the \x85 byte is a backslash even in a path written with slashes.
  const Case cases[] = {
      {"C:\\Daten\\Default.kw", 40, "C:\\Daten\\Default.kw"},
      {"C:\\Users\\Office\\Ablage\\Kurzwahl Zentrale Stuttgart.kw", 42,
       "C:\\\x85\\Ablage\\Kurzwahl Zentrale Stuttgart.kw"},
      {"C:\\Users\\Office\\Ablage\\Kurzwahl Zentrale Stuttgart.kw", 36, "C:\\\x85\\Kurzwahl Zentrale Stuttgart.kw"},
      {"C:\\Users\\Office\\Ablage\\Kurzwahl Zentrale Stuttgart.kw", 33, "\x85\\Kurzwahl Zentrale Stuttgart.kw"},
      // Too narrow even so: the name whole, never cut.
      {"C:\\Users\\Office\\Ablage\\Kurzwahl Zentrale Stuttgart.kw", 10, "Kurzwahl Zentrale Stuttgart.kw"},
      {"\\\\server\\freigabe\\Telefon\\Anlage\\Default.kw", 32, "\\\\server\\freigabe\\\x85\\Default.kw"},
      {"Z:/a/b/c/Default.kw", 17, "Z:/\x85\\c/Default.kw"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.path);
    CAPTURE(c.room);
    // The predicate measures bytes, so the \x85 byte counts as a single character.
    CHECK(ShortenPathInMiddle(c.path, [&](const std::string& t) { return t.size() <= c.room; }) == c.shown);
  }
}

// A path with no folder between the drive and the name is returned whole; a relative path with one
// folder becomes the \x85 byte, a backslash and the name.
TEST_CASE("DriveAndName is the shortest form that still says the drive; a path without folders stays whole") {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Users\\Office\\Ablage\\Kurzwahl Zentrale Stuttgart.kw", "C:\\\x85\\Kurzwahl Zentrale Stuttgart.kw"},
      {"\\\\server\\freigabe\\Telefon\\Default.kw", "\\\\server\\freigabe\\\x85\\Default.kw"},
      {"C:\\Default.kw", "C:\\Default.kw"},
      {"Default.kw", "Default.kw"},
      {"Ablage\\Default.kw", "\x85\\Default.kw"},
  };
  // Giving ShortenPathInMiddle exactly the length of DriveAndName's result must give the same
  // string, so the two functions agree on the shortest form.
  for (const auto& [path, shown] : cases) {
    CAPTURE(path);
    CHECK(DriveAndName(path) == shown);
    // What the status bar shows in that much room.
    CHECK(ShortenPathInMiddle(path, [&](const std::string& t) { return t.size() <= std::string(shown).size(); }) == shown);
  }
}

// Folding reaches beyond ASCII: the accented capitals in the third case match their small forms,
// yet the two signs in the fifth case stay distinct, and sharp s is not expanded to ss.
TEST_CASE("SamePathText reads paths as Windows does: either separator, letters in either case") {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"C:\\Daten\\Default.kw", "c:/daten/DEFAULT.KW", true},
      {"C:\\B\xFCro\\\xC4rzte.kw", "c:\\B\xDCRO\\\xE4RZTE.kw", true},
      {"C:\\\xC9" "cole \x8A" "afr\xE1nek \x9F.kw", "c:\\\xE9" "COLE \x9A" "AFR\xC1NEK \xFF.KW", true},
      {"C:\\Daten\\Default.kw", "C:\\Daten\\Default.kw ", false},
      {"C:\\a\xD7" "b.kw", "C:\\a\xF7" "b.kw", false},  // multiplication and division signs
      {"C:\\Stra\xDF" "e.kw", "C:\\Strasse.kw", false},
      {"C:\\Daten\\Default.kw", "C:\\Daten\\Default.csv", false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.a);
    CHECK(SamePathText(c.a, c.b) == c.same);
    // The arguments are swapped so that the comparison is also checked to be symmetric.
    CHECK(SamePathText(c.b, c.a) == c.same);
  }
}
