// The window's place in the settings file: after the recent files, the
// first two lines untouched, and only a place of the right form taken.
#include <doctest/doctest.h>

#include <string>
#include "directory/startup/recent_files.h"
#include "directory/startup/window_place.h"
#include "tests/fakes/fake_system.h"

TEST_CASE("The window's place is read only in its own form") {
  struct Case {
    const char* text;
    bool taken;
  };
  const Case cases[] = {
      {"10,20,500,600,0", true},  {"-1900,-8,-20,1040,1", true}, {"10,20,500,600", false},
      {"10,20,500,600,2", false}, {"500,20,10,600,0", false},    {"10,20,500,20,0", false},
      {"a,20,500,600,0", false},  {"10,20,500,600,0,", false},   {"", false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.text);
    const std::optional<WindowPlace> place = ParseWindowPlace(c.text);
    CHECK(place.has_value() == c.taken);
    if (place) CHECK(WindowPlaceText(*place) == c.text);
  }
}

TEST_CASE("The window's place is kept after the recent files; the first two lines stay") {
  ResetFakeSystem();
  const std::string head = "C:\\Daten\\\r\nDefault.kw\r\n";
  TheFakeSystem().files["Rufdepot.ini"] = head;
  CHECK_FALSE(KeptWindowPlace().has_value());
  CHECK(KeepWindowPlace({10, 20, 500, 600, true}));
  RememberRecentFile("C:\\Daten\\Default.kw");
  CHECK(TheFakeSystem().files["Rufdepot.ini"] == head + "Zuletzt=C:\\Daten\\Default.kw\r\nFenster=10,20,500,600,1\r\n");
  const std::optional<WindowPlace> kept = KeptWindowPlace();
  REQUIRE(kept.has_value());
  CHECK(kept->right == 500);
  CHECK(kept->maximized);

  // Without a settings file nothing is written: the next start is a first start.
  ResetFakeSystem();
  KeepWindowPlace({10, 20, 500, 600, false});
  CHECK(TheFakeSystem().files.empty());
}
