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
