// The number check: only what the telephone system can dial, and no more
// digits than the entry's speed-dial number allows.
#include <doctest/doctest.h>

#include <string>
#include "text/dialable_number.h"

TEST_CASE("dialable numbers: characters and digit counts by speed-dial number") {
  const std::string twenty(20, '1');
  const std::string hundred(100, '2');
  struct Case {
    std::string number;
    int index;
    bool dialable;
  } cases[] = {
      {"0711 123456", 120, true},
      {"+49 711/12-34", 150, true},
      {"*31#", 200, true},
      {"", 150, false},                  // nothing to dial
      {" - / ", 150, false},             // no digit
      {"+49 (711) 1234", 150, false},    // brackets are not dialled
      {"0711.1234", 150, false},
      {"0711 1234 x", 150, false},
      {std::string("07\0 11", 5), 150, false},
      {"\xB9" "0711", 150, false},       // a superscript one is no digit
      {twenty, 120, true},
      {twenty + "1", 120, false},
      {twenty + "1", 295, false},
      {twenty + "1", 296, true},
      {hundred, 299, true},
      {hundred + "3", 299, false},
      {hundred, 1297, true},             // pinned: as its speed-dial number
      {twenty + "1", 1150, false},
      {twenty + " " + twenty, 298, true},
  };
  for (const Case& c : cases) {
    CAPTURE(c.number);
    CAPTURE(c.index);
    CHECK(IsDialableNumber(c.number, c.index) == c.dialable);
  }
}

TEST_CASE("spreadsheet traces: a number a spreadsheet read as a figure, not one a person wrote") {
  using enum SpreadsheetTrace;
  const struct Case {
    const char* number;
    SpreadsheetTrace trace;
  } cases[] = {
      {"7111234567", LostPrefix},            // 07111234567 without its 0
      {"4930123456789", LostPrefix},         // +4930123456789 without its +
      {"4971112345678", LostPrefix},         // 004971112345678 without its 00
      {"123456789", LostPrefix},             // nine digits: longer than a local number
      {"12345678", None},                    // eight: a local number of a large city
      {"123456789012345", LostPrefix},       // fifteen: all a spreadsheet keeps of a figure
      {"1234567890123456", None},            // more it writes in E-notation
      {"07111234567", None},
      {"+4930123456789", None},
      {"004971112345678", None},
      {"0711 1234567", None},                // blanks: text to a spreadsheet
      {"711 1234567", None},
      {"49-711-1234567", None},
      {"110", None},
      {"**21", None},
      {"", None},
      {"1.00088004971123E+018", Rounded},    // LibreOffice, English
      {"1,23456789012346E+19", Rounded},     // Excel, German
      {"4,97111E+12", Rounded},
      {"5E7", Rounded},
      {"1e-5", Rounded},
      {"E+12", None},
      {"1,2E", None},
      {"1,E+5", None},
      {"0711 E+1", None},
  };
  for (const Case& c : cases) {
    CAPTURE(c.number);
    CHECK(SpreadsheetTraceOf(c.number) == c.trace);
  }
}
