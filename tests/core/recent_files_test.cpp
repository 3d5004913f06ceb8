// The speed-dial files opened last: kept in Rufdepot.ini after its two
// lines, which stay byte for byte; chosen from the Datei menu.
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "directory/commands/commands.h"
#include "directory/commands/event_loop.h"
#include "directory/storage/opening.h"
#include "directory/startup/recent_files.h"
#include "directory/storage/open_recent.h"
#include "directory/startup/settings_tail.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_system.h"
#include "text/short_path.h"

namespace {
// The settings file's name, used as a key into the fake system's files, which the tests read and
// write directly.
const std::string kIni = "Rufdepot.ini";
using Files = std::vector<std::string>;
// Wraps a command id in the event shape RunTurn takes, with the two middle fields zero, as a menu
// item or key delivers it.
Event Command(int id) { return {kCommandEvent, 0, 0, id}; }
// A speed-dial file as the telephone system's software writes it.
std::string FullFile() {
  std::string bytes;
  // 200 CRLF-ended lines with indexes 100 to 299; k = 0 gives "100;0711 0;Teilnehmer 0".
  for (int k = 0; k < 200; ++k)
    bytes += std::to_string(100 + k) + ";0711 " + std::to_string(k) + ";Teilnehmer " + std::to_string(k) + "\r\n";
  return bytes;
}
}  // namespace

// WithRecentFile and WithoutRecentFile are checked as pure functions on vectors, so no settings
// file is involved here.
TEST_CASE("The list of recent files: newest first, each once in any case, at most four") {
  struct Case {
    const char* what;
    Files before;
    const char* added;
    Files after;
  };
  // In the case-differing row the new spelling replaces the listed one. In the last row the list
  // is already at four, so 4.kw falls off the end.
  const Case cases[] = {
      {"into an empty list", {}, "C:\\a.kw", {"C:\\a.kw"}},
      {"a new one goes first", {"C:\\a.kw", "C:\\b.kw"}, "C:\\c.kw", {"C:\\c.kw", "C:\\a.kw", "C:\\b.kw"}},
      {"one already listed moves up", {"C:\\a.kw", "C:\\b.kw", "C:\\c.kw"}, "C:\\c.kw",
       {"C:\\c.kw", "C:\\a.kw", "C:\\b.kw"}},
      {"in another case it is the same file", {"C:\\Daten\\A.kw", "C:\\b.kw"}, "c:\\daten\\a.KW",
       {"c:\\daten\\a.KW", "C:\\b.kw"}},
      {"the fifth drops the oldest", {"C:\\1.kw", "C:\\2.kw", "C:\\3.kw", "C:\\4.kw"}, "C:\\5.kw",
       {"C:\\5.kw", "C:\\1.kw", "C:\\2.kw", "C:\\3.kw"}},
  };
  for (const Case& c : cases) {
    INFO(c.what);
    // INFO names the row when its check fails.
    CHECK(WithRecentFile(c.before, c.added) == c.after);
  }
  // Removal also ignores case: "c:\\A.kw" takes out "C:\\a.kw" and leaves the other entry in its
  // place.
  CHECK(WithoutRecentFile({"C:\\a.kw", "C:\\b.kw"}, "c:\\A.kw") == Files{"C:\\b.kw"});
}

// The rows differ in line endings (CRLF, LF alone, CR alone), an existing tail and trailing
// blanks. The head must come back exactly as given each time.
TEST_CASE("The settings file's first two lines stay byte for byte whatever the list does") {
  struct Case {
    const char* what;
    std::string ini;
    std::string head;  // what must stay
  };
  const Case cases[] = {
      {"as Rufdepot writes it", "C:\\Daten\\\r\nDefault.kw\r\n", "C:\\Daten\\\r\nDefault.kw\r\n"},
      {"LF alone, as an editor may leave it", "C:\\Daten\\\nDefault.kw\n", "C:\\Daten\\\nDefault.kw\n"},
      {"CR alone", "C:\\Daten\\\rDefault.kw\r", "C:\\Daten\\\rDefault.kw\r"},
      {"with a tail already", "C:\\Daten\\\r\nDefault.kw\r\nFenster=1,2,3,4,0\r\nSonstiges\r\n",
       "C:\\Daten\\\r\nDefault.kw\r\n"},
      {"a trailing blank in a line", "C:\\Daten\\ \r\nDefault.kw \r\n", "C:\\Daten\\ \r\nDefault.kw \r\n"},
  };
  for (const Case& c : cases) {
    INFO(c.what);
    ResetFakeSystem();
    TheFakeSystem().files[kIni] = c.ini;
    CHECK(RememberRecentFile("D:\\Nord\\Nord.kw"));
    // The path is split into adjacent literals so that each hex escape ends before the letter that
    // follows it.
    CHECK(RememberRecentFile("D:\\S\xFC" "d\\S\xFC" "d.kw"));
    const std::string& now = TheFakeSystem().files[kIni];
    // REQUIRE stops the row if the file has become shorter than the head, before the prefix is
    // compared.
    REQUIRE(now.size() >= c.head.size());
    CHECK(now.substr(0, c.head.size()) == c.head);
    // Newest first: the path remembered second leads the list.
    CHECK(RecentFiles() == Files{"D:\\S\xFC" "d\\S\xFC" "d.kw", "D:\\Nord\\Nord.kw"});
    CHECK(ForgetRecentFile("D:\\Nord\\Nord.kw"));
    CHECK(RecentFiles() == Files{"D:\\S\xFC" "d\\S\xFC" "d.kw"});
    // Forgetting rewrites the file too, and the head must survive that as well.
    CHECK(TheFakeSystem().files[kIni].substr(0, c.head.size()) == c.head);
  }
  // The window's place, kept after the files, stays when the list changes.
  ResetFakeSystem();
  // A tail already present after the two lines, with no recent-file lines yet.
  TheFakeSystem().files[kIni] = "C:\\D\\\r\nA.kw\r\nFenster=10,20,500,600,1\r\nSonstiges\r\n";
  RememberRecentFile("C:\\D\\A.kw");
  // The new Zuletzt line goes directly after the head, and the Fenster and Sonstiges lines follow
  // in their old order.
  CHECK(TheFakeSystem().files[kIni] == "C:\\D\\\r\nA.kw\r\nZuletzt=C:\\D\\A.kw\r\nFenster=10,20,500,600,1\r\nSonstiges\r\n");
}

TEST_CASE("Without a settings file of two lines nothing is written for the list") {
  // An empty file, a single line, and a second line without a line ending: none of these counts as
  // two lines.
  for (const char* ini : {"", "C:\\Daten\\\r\n", "C:\\Daten\\\r\nDefault.kw"}) {
    CAPTURE(ini);
    ResetFakeSystem();
    TheFakeSystem().files[kIni] = ini;
    RememberRecentFile("C:\\x.kw");
    // The file stays byte for byte as it was, and the list reads as empty.
    CHECK(TheFakeSystem().files[kIni] == ini);
    CHECK(RecentFiles().empty());
  }
  ResetFakeSystem();
  // With no settings file at all, remembering must not create one.
  RememberRecentFile("C:\\x.kw");
  CHECK(TheFakeSystem().files.count(kIni) == 0);
}

TEST_CASE("Opening and saving put the file first; a recent file opens as with Ctrl+O; a gone one is taken off") {
  EditFixture f({"A", "B"});
  ResetFakeSystem();
  ResetFakeDialogs();
  FakeSystem& system = TheFakeSystem();
  f.state.speedDialFolder = "C:\\Daten\\";
  f.state.speedDialFileName = "Default.kw";
  system.files["C:\\Daten\\Default.kw"] = FullFile();
  system.files["D:\\Nord\\Nord.kw"] = FullFile();
  const std::string head = "C:\\Daten\\\r\nDefault.kw\r\n";
  // E:\\Weg\\Weg.kw is listed but has no bytes in the fake system, so it stands for a file that is
  // gone.
  system.files[kIni] = head + "Zuletzt=D:\\Nord\\Nord.kw\r\nZuletzt=E:\\Weg\\Weg.kw\r\n";

  // The Datei menu's &1 opens the file; the settings then name it, and the
  // list has it first.
  RunTurn(f.state, Command(kRecentFile1));
  // Nord.kw was already first, so opening it leaves the list's order as it was.
  CHECK(SpeedDialPath(f.state) == "D:\\Nord\\Nord.kw");
  CHECK(RecentFiles() == Files{"D:\\Nord\\Nord.kw", "E:\\Weg\\Weg.kw"});

  // A file that is gone: said so, taken off, nothing else changes.
  const size_t shown = TheFakeDialogs().messages.size();
  // The second menu entry is now Weg.kw, which is missing.
  RunTurn(f.state, Command(kRecentFile1 + 1));
  REQUIRE(TheFakeDialogs().messages.size() == shown + 1);
  CHECK(TheFakeDialogs().messages.back().text == GoneRecentFileMessage("E:\\Weg\\Weg.kw"));
  // Besides matching the helper's text, the message must carry this phrase.
  CHECK(TheFakeDialogs().messages.back().text.find("gibt es nicht mehr") != std::string::npos);
  CHECK(RecentFiles() == Files{"D:\\Nord\\Nord.kw"});
  CHECK(SpeedDialPath(f.state) == "D:\\Nord\\Nord.kw");

  // Ctrl+O of another file puts that one first.
  system.files["C:\\Daten\\Default.kw"] = FullFile();
  // The open dialog is scripted to answer with Default.kw.
  TheFakeDialogs().openAnswers = {"C:\\Daten\\Default.kw"};
  RunTurn(f.state, Command(kKeyOpen));
  // Default.kw moves to the front. Weg.kw was taken off earlier, so only two entries remain.
  CHECK(RecentFiles() == Files{"C:\\Daten\\Default.kw", "D:\\Nord\\Nord.kw"});
  CHECK(system.files[kIni].substr(0, head.size()) == head);

  // Unsaved changes are asked about first; Abbrechen leaves all as it is.
  f.window().selectedRow = 0;
  // Choosing row 0 and clearing it with Delete makes the table modified.
  RunTurn(f.state, {kControlEvent, kEntryList, kListClickEvent, 0});
  RunTurn(f.state, Command(kKeyDelete));
  REQUIRE(f.state.modified);
  TheFakeDialogs().answers = {kIdCancel};
  const size_t asked = TheFakeDialogs().messages.size();
  // The second entry is now Nord.kw. Cancel to the save question must stop the open.
  RunTurn(f.state, Command(kRecentFile1 + 1));
  // Exactly one message was shown: the question itself.
  CHECK(TheFakeDialogs().messages.size() == asked + 1);
  CHECK(SpeedDialPath(f.state) == "C:\\Daten\\Default.kw");
  CHECK(f.state.modified);
}

TEST_CASE("A recent file's menu text: its number, the path shortened in the middle, '&' doubled") {
  // The menu number is the index plus one, so index 3 gives "&4". A literal '&' is doubled so the
  // menu shows it as a character rather than as a mnemonic.
  CHECK(RecentFileMenuText(0, "C:\\Daten\\Default.kw") == "&1 C:\\Daten\\Default.kw");
  CHECK(RecentFileMenuText(3, "C:\\M&M\\A.kw") == "&4 C:\\M&&M\\A.kw");
  struct Case {
    const char* path;
    size_t length;
    const char* shortened;
  };
  // At 50 the result is 35 characters; keeping Zweigstelle Nord as well would make 52. At 100 the
  // path fits and stays unchanged. For a UNC path, the server and share part is kept.
  const Case cases[] = {
      {"C:\\Daten\\Standorte\\Zweigstelle Nord\\Telefonanlage\\Default.kw", 50,
       "C:\\Daten\\\x85\\Telefonanlage\\Default.kw"},
      {"C:\\Daten\\Standorte\\Zweigstelle Nord\\Telefonanlage\\Default.kw", 100,
       "C:\\Daten\\Standorte\\Zweigstelle Nord\\Telefonanlage\\Default.kw"},
      {"\\\\server\\freigabe\\Abteilungen\\Vertrieb\\Nord\\Default.kw", 40,
       "\\\\server\\freigabe\\\x85\\Nord\\Default.kw"},
      // The name alone is kept whole, however long.
      {"C:\\Daten\\Standorte\\Eine sehr lange Kurzwahldatei.kw", 20, "\x85\\Eine sehr lange Kurzwahldatei.kw"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.path);
    const std::string shortened = ShortenedPath(c.path, c.length);
    CHECK(shortened == c.shortened);
  }
}
