/*
 * Tests how the program finds its speed-dial file at start-up. StartUp reads a two-line settings
 * file (the folder, then the file name), joins the two lines and opens the result. When there are
 * no settings, it shows an information message and an open-file dialog and writes the accepted
 * path back to the settings with CR LF. StartUpRun resets the shared fake file system and dialogs,
 * fills them with files, open problems and answers queued in the order they will be used, runs
 * StartUp, and closes the file only after a start that succeeded. Later cases cover the offer of
 * another file after a failure, then FolderPart and RemoveText.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <functional>
#include <string>
#include "directory/state/dialogs.h"
#include "directory/storage/opening.h"
#include "directory/startup/settings.h"
#include "product.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_system.h"
#include "tests/fakes/fake_window.h"
#include "text/path_text.h"

namespace {
// The title expected on every message and on the open-file dialog.
const std::string kTitle = "Tarvo's ETS2106 Kurzwahlnummern verwalten";
const std::string kIni = "Rufdepot.ini";
const std::string kChosen = "C:\\Daten\\Default.kw";
// More than the 10 bytes that the first start refuses, and its first line reads back as "105;;".
const std::string kEleven = "105;;\r\n106;;\r";  // 11 bytes

// The adjacent string literals, with RUFDEPOT_CONTACT from product.h, join into one text; the
// tests compare the whole text byte for byte.
const std::string kFirstStartText =
    "Erster Start des Programmes:\n"
    "Sie werden nach dem Speicherort der zu verwaltenden Kurzwahldatei gefragt.\n"
    "Bitte w\xE4hlen Sie die Datei aus und best\xE4tigen Sie mit OK.\n"
    "\n"
    "Pfad und Dateinamen werden in der Datei Rufdepot.ini\n"
    "gespeichert und beim n\xE4" "chsten Start automatisch benutzt.\n"
    "\n"
    "Eine andere Kurzwahldatei \xF6" "ffnen Sie im Programm mit Strg+O; auch sie wird\n"
    "dann in Rufdepot.ini gespeichert und beim n\xE4" "chsten Start benutzt.\n"
    "\n"
    "Beim ersten Speichern eines Tages wird eine Sicherungskopie mit dem vorherigen\n"
    "Stand der Kurzwahl-Datei angelegt; ihr Name beginnt mit dem Datum des Tages,\n"
    "weitere Speicherungen desselben Tages lassen sie unver\xE4" "ndert.\n"
    "\n"
    "Das Programm erlaubt das Verwalten und Drucken (\xFC" "ber WordPad) der Kurzwahlliste.\n"
    "Zum Laden der Kurzwahlnummern in die Anlage ETS2106 benutzen Sie bitte wie bisher\n"
    "die Original-Software von Auerswald.\n"
    "\n"
    "Sie nutzen das Programm Rufdepot.exe kostenlos und auf eigenes Risiko.\n"
    "\n"
    "Probleme und Anregungen an " RUFDEPOT_CONTACT "\n";

// One start-up against the fake file system and dialogs.
struct StartUpRun {
  // References to the process-wide fakes: every StartUpRun shares them, so the constructor resets
  // both before anything is set up.
  FakeSystem& system;
  FakeDialogs& dialogs;
  ProgramState state;
  TextFile file;
  bool started = false;

  StartUpRun() : system(TheFakeSystem()), dialogs(TheFakeDialogs()) {
    ResetFakeSystem();
    ResetFakeDialogs();
  }
  // started is kept so that the destructor closes the file only when StartUp opened it.
  bool Run() {
    started = StartUp(state, file);
    return started;
  }
  bool HasIni() const { return system.files.count(kIni) > 0; }
  // Uses at, which throws when the settings file is absent, so cases that may have deleted it
  // check HasIni instead.
  std::string Ini() const { return system.files.at(kIni); }
  // The first line of the opened speed-dial file, to prove it is readable.
  std::string FirstLine() { return ReadTextLine(file); }
  // Tests that close or hand over the file themselves clear started first, so the file is not
  // closed twice.
  ~StartUpRun() {
    if (started) CloseTextFile(file);
  }
};

// A first start shows exactly this information message first and then exactly one open-file
// dialog, set to the default name and the .kw filter at position 0.
void CheckFirstStartShown(const StartUpRun& run) {
  REQUIRE(!run.dialogs.messages.empty());
  const ShownMessage& first = run.dialogs.messages[0];
  CHECK(first.title == kTitle);
  CHECK(first.text == kFirstStartText);
  CHECK(first.style == kMbIconInformation);
  REQUIRE(run.dialogs.openCalls.size() == 1);
  const OpenDialogCall& call = run.dialogs.openCalls[0];
  CHECK(call.title == kTitle);
  CHECK(call.defaultName == "Default.kw");
  CHECK(call.pattern == "Kurzwahldatei (*.kw)|*.kw");
  CHECK(call.patternPosition == 0);
}

void CheckNotFoundShown(const ShownMessage& shown, const std::string& path) {
  CHECK(shown.title == kTitle);
  CHECK(shown.text == "Kurzwahldatei " + path + " nicht gefunden");
  CHECK(shown.style == kMbIconError);
}
}  // namespace

TEST_CASE("The first-start message has 21 pieces: 15 lines in seven groups, ending in a line feed") {
  StartUpRun run;
  run.Run();
  // No settings file and no queued dialog answer: the dialog counts as cancelled, so the
  // first-start message is the only one.
  REQUIRE(run.dialogs.messages.size() == 1);
  const std::string& text = run.dialogs.messages[0].text;
  CHECK(text == kFirstStartText);
  int lineFeeds = 0, blankLines = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    ++lineFeeds;
    // A blank line is a line feed right after another; the i > 0 guard keeps the first byte from
    // being compared with the one before it.
    if (i > 0 && text[i - 1] == '\n') ++blankLines;
  }
  CHECK(lineFeeds == 21);
  CHECK(blankLines == 6);
  CHECK(text.back() == '\n');
  CHECK(text.find("\xC3") == std::string::npos);  // Windows-1252, not UTF-8
}

TEST_CASE("Start-up with a readable settings file") {
  StartUpRun run;
  // Folder with its trailing backslash, then the name, each ending in CR LF; joined they give
  // kChosen.
  const std::string ini = "C:\\Daten\\\r\nDefault.kw\r\n";
  run.system.files[kIni] = ini;

  SUBCASE("its two lines name a file that opens: no message, no dialog, file unchanged") {
    run.system.files[kChosen] = "105;0815;Nord\r\n";
    CHECK(run.Run());
    CHECK(run.dialogs.messages.empty());
    CHECK(run.dialogs.openCalls.empty());
    CHECK(run.state.speedDialFolder == "C:\\Daten\\");
    CHECK(run.state.speedDialFileName == "Default.kw");
    CHECK(run.FirstLine() == "105;0815;Nord");
    CHECK(run.Ini() == ini);
  }
  // The first start refuses files of 0 and 10 bytes (see the table further down), but a file named
  // by the settings opens at any size.
  SUBCASE("a speed-dial file of 0 bytes is opened: the size test is for the first start only") {
    run.system.files[kChosen] = "";
    CHECK(run.Run());
    CHECK(run.dialogs.messages.empty());
    CHECK(run.Ini() == ini);
  }
  // kChosen is never created in the fake, so it is truly absent; deleting the settings makes the
  // next start a first start again.
  SUBCASE("the named file cannot be opened: not-found message, settings deleted") {
    CHECK_FALSE(run.Run());
    CHECK(run.dialogs.openCalls.empty());
    REQUIRE(run.dialogs.messages.size() == 1);
    CheckNotFoundShown(run.dialogs.messages[0], kChosen);
    CHECK_FALSE(run.HasIni());
  }
  SUBCASE("a file that is there but cannot be opened: the cause is told, the settings stay") {
    struct Case {
      FileProblem problem;
      std::string text;
    };
    const Case cases[] = {
        {FileProblem::InUse,
         "Die Kurzwahldatei C:\\Daten\\Default.kw wird gerade von einem anderen Programm benutzt und kann nicht "
         "ge\xF6" "ffnet werden.\nBitte schlie\xDF" "en Sie das andere Programm und versuchen Sie es dann erneut."},
        {FileProblem::Folder, "C:\\Daten\\Default.kw ist ein Ordner, keine Kurzwahldatei."},
        {FileProblem::Unreachable,
         "Der Ordner der Kurzwahldatei C:\\Daten\\Default.kw ist nicht erreichbar (etwa ein Netzlaufwerk, das "
         "noch nicht verbunden ist).\nBitte pr\xFC" "fen Sie die Verbindung und versuchen Sie es dann erneut."},
        {FileProblem::Denied, "Rufdepot darf die Kurzwahldatei C:\\Daten\\Default.kw nicht lesen (keine Berechtigung)."},
    };
    // Each case rebuilds the fakes from empty, because the run object and the fakes are shared
    // between iterations.
    for (const Case& c : cases) {
      CAPTURE(static_cast<int>(c.problem));
      ResetFakeSystem();
      ResetFakeDialogs();
      run.system.files[kIni] = ini;
      run.system.files[kChosen] = "105;;\r\n";
      // The file exists in the fake, but opening it fails with this cause, which the message then
      // names.
      run.system.openProblems[kChosen] = c.problem;
      CHECK_FALSE(run.Run());
      REQUIRE(run.dialogs.messages.size() == 1);
      CHECK(run.dialogs.messages[0].text == c.text);
      CHECK(run.dialogs.messages[0].style == kMbIconError);
      CHECK(run.Ini() == ini);
      CHECK(run.system.files.at(kChosen) == "105;;\r\n");  // the speed-dial file itself stays
    }
  }
  SUBCASE("a path too long for the copies a save makes is refused, the settings stay") {
    // The folder is 3 + 230 + 1 = 234 characters, so with "Default.kw" the path is 244 characters
    // long; the file exists and would open, so the refusal comes from the length alone.
    const std::string folder = "C:\\" + std::string(230, 'x') + "\\";
    run.system.files[kIni] = folder + "\r\nDefault.kw\r\n";
    run.system.files[folder + "Default.kw"] = "105;;\r\n";
    CHECK_FALSE(run.Run());
    REQUIRE(run.dialogs.messages.size() == 1);
    CHECK(run.dialogs.messages[0].text.find(" ist zu lang.\n") != std::string::npos);
    CHECK(run.HasIni());
  }
}

TEST_CASE("Settings lines are taken unchanged") {
  StartUpRun run;
  SUBCASE("a folder without its trailing backslash is joined directly to the name") {
    // Without the backslash, "C:\\Daten" and "Default.kw" give "C:\\DatenDefault.kw", which does
    // not exist.
    run.system.files[kIni] = "C:\\Daten\r\nDefault.kw\r\n";
    run.system.files[kChosen] = "105;;\r\n";
    CHECK_FALSE(run.Run());
    REQUIRE(run.dialogs.messages.size() == 1);
    CheckNotFoundShown(run.dialogs.messages[0], "C:\\DatenDefault.kw");
    CHECK_FALSE(run.HasIni());
  }
  SUBCASE("an empty settings file: nothing between the words, two blanks") {
    // An empty settings file still counts as read, so there is no first-start dialog; the empty
    // path leaves two spaces between the words of the message.
    run.system.files[kIni] = "";
    CHECK_FALSE(run.Run());
    REQUIRE(run.dialogs.messages.size() == 1);
    CHECK(run.dialogs.messages[0].text == "Kurzwahldatei  nicht gefunden");
    CHECK(run.dialogs.openCalls.empty());
    CHECK_FALSE(run.HasIni());
  }
  SUBCASE("one line only: the file name is empty") {
    // With no second line, the name is empty and the path shown is the folder alone.
    run.system.files[kIni] = "C:\\Daten\\";
    CHECK_FALSE(run.Run());
    REQUIRE(run.dialogs.messages.size() == 1);
    CHECK(run.dialogs.messages[0].text == "Kurzwahldatei C:\\Daten\\ nicht gefunden");
  }
  SUBCASE("LF line ends, blanks kept, lines after the second not read") {
    // A lone LF ends a line, the spaces at both ends are kept, and the third and fourth lines are
    // ignored; the file is created under exactly the joined path.
    run.system.files[kIni] = " C:\\D \\\n Default.kw \nX:\\other\\\nmore";
    run.system.files[" C:\\D \\ Default.kw "] = "105;;\r\n";
    CHECK(run.Run());
    CHECK(run.state.speedDialFolder == " C:\\D \\");
    CHECK(run.state.speedDialFileName == " Default.kw ");
    CHECK(run.dialogs.messages.empty());
  }
}

// doctest runs the case once for each SUBCASE, and the code after them runs both times, so absent
// and unreadable settings must lead to the same first start.
TEST_CASE("First start when the settings file cannot be read") {
  StartUpRun run;
  SUBCASE("absent") {}
  SUBCASE("present but held by another program") {
    run.system.files[kIni] = "X:\\\r\nalt.kw\r\n";
    // The file is there, but reading it fails; its old path is not used, and the chosen file's
    // path replaces it.
    run.system.unreadable.insert(kIni);
  }
  run.system.files[kChosen] = kEleven;
  run.dialogs.openAnswers.push_back(kChosen);
  CHECK(run.Run());
  REQUIRE(run.dialogs.messages.size() == 1);
  CheckFirstStartShown(run);
  CHECK(run.state.speedDialFolder == "C:\\Daten\\");
  CHECK(run.state.speedDialFileName == "Default.kw");
  CHECK(run.Ini() == "C:\\Daten\\\r\nDefault.kw\r\n");
  CHECK(run.FirstLine() == "105;;");
}

// Each case sets what the open-file dialog returns and what, if anything, exists at that path.
TEST_CASE("First start without an accepted file ends silently and writes nothing") {
  struct Case {
    const char* what;
    const char* answer;   // nullptr: the dialog is cancelled
    int fileSize;         // -1: no such file; -2: a folder of that name
  };
  const Case cases[] = {
      {"cancelled", nullptr, -1},
      {"empty path returned", "", -1},
      {"typed name of a missing file", "C:\\Daten\\Neu.kw", -1},
      {"a folder", "C:\\Daten\\Ordner.kw", -2},
      {"an empty file", "C:\\Daten\\Leer.kw", 0},
      {"exactly 10 bytes", "C:\\Daten\\Zehn.kw", 10},
  };
  // A fresh StartUpRun for each case resets the fakes, so no settings or files carry over.
  for (const Case& c : cases) {
    CAPTURE(c.what);
    StartUpRun run;
    if (c.answer) {
      run.dialogs.openAnswers.push_back(c.answer);
      if (c.fileSize == -2) run.system.folders.insert(c.answer);
      // A file of exactly fileSize 'x' bytes; sizes 0 and 10 are both refused.
      if (c.fileSize >= 0) run.system.files[c.answer] = std::string(c.fileSize, 'x');
    }
    CHECK_FALSE(run.Run());
    CheckFirstStartShown(run);
    // The refusal adds no message after the first-start one.
    CHECK(run.dialogs.messages.size() == 1);  // no message of its own
    CHECK_FALSE(run.HasIni());
    CHECK(run.state.speedDialFolder.empty());
    CHECK(run.state.speedDialFileName.empty());
  }
}

TEST_CASE("First start with an accepted file") {
  StartUpRun run;
  SUBCASE("11 bytes are enough; the settings file holds the two lines with CR LF") {
    run.system.files[kChosen] = kEleven;
    run.dialogs.openAnswers.push_back(kChosen);
    CHECK(run.Run());
    CHECK(run.dialogs.messages.size() == 1);
    CHECK(run.Ini() == "C:\\Daten\\\r\nDefault.kw\r\n");
  }
  // The folder keeps the drive's backslash, "C:\\", so the settings line is "C:\\" and not "C:".
  SUBCASE("a file in a drive's root") {
    run.system.files["C:\\Default.kw"] = kEleven;
    run.dialogs.openAnswers.push_back("C:\\Default.kw");
    CHECK(run.Run());
    CHECK(run.state.speedDialFolder == "C:\\");
    CHECK(run.state.speedDialFileName == "Default.kw");
    CHECK(run.Ini() == "C:\\\r\nDefault.kw\r\n");
  }
  SUBCASE("the settings file cannot be created or written out: told, no half file, the file is used") {
    // Failure 0 makes the first "create temporary" call fail; failure 1 limits writing to 5 bytes.
    // Both must end with a warning, no settings file, no temporary left behind and the chosen file
    // still open.
    for (int failure = 0; failure < 2; ++failure) {
      CAPTURE(failure);
      ResetFakeSystem();
      ResetFakeDialogs();
      run.system.files[kChosen] = kEleven;
      if (failure == 0)
        run.system.failingCall["create temporary"] = 1;
      else
        run.system.writeLimit = 5;
      run.dialogs.openAnswers.push_back(kChosen);
      CHECK(run.Run());
      REQUIRE(run.dialogs.messages.size() == 2);
      CHECK(run.dialogs.messages[1].text ==
            "Rufdepot kann seine Einstellungen nicht in der Datei Rufdepot.ini im Arbeitsordner C:\\Arbeit\\ "
            "speichern (schreibgesch\xFCtzt oder kein Zugriff).\nDie gew\xE4hlte Kurzwahldatei wird nur f\xFC"
            "r diesen Lauf ge\xF6" "ffnet; beim n\xE4" "chsten Start ist sie nicht eingestellt.");
      CHECK(run.dialogs.messages[1].style == kMbIconWarning);
      CHECK_FALSE(run.HasIni());
      CHECK(FakeTemporaryFiles().empty());
      CHECK(run.FirstLine() == "105;;");
      // Closed on each pass because the destructor would close only the last one; started is
      // cleared afterwards for the same reason.
      CloseTextFile(run.file);
    }
    run.started = false;
  }
  SUBCASE("the file is accepted but gone when it is opened: not-found message, settings deleted again") {
    run.system.files[kChosen] = kEleven;
    run.dialogs.openAnswers.push_back(kChosen);
    std::string iniWhenShown = "(none)";
    // Records the settings as they are when each message shows; "(none)" stays only if they are
    // absent at both messages.
    run.dialogs.onMessage = [&](const ShownMessage&) {
      if (run.HasIni()) iniWhenShown = run.Ini();
    };
    // Another program removes it right after the dialog.
    run.system.openProblems[kChosen] = FileProblem::Missing;
    CHECK_FALSE(run.Run());
    REQUIRE(run.dialogs.messages.size() == 2);
    CheckFirstStartShown(run);
    CheckNotFoundShown(run.dialogs.messages[1], kChosen);
    // Gone before the message shows: a program ended there still asks again.
    CHECK(iniWhenShown == "(none)");
    CHECK_FALSE(run.HasIni());
  }
  // Matching the tables at the end: FolderPart("Default.kw") is "", and RemoveText with an empty
  // part returns "", so both folder and name come out empty.
  SUBCASE("a path without any separator leaves folder and name empty and fails visibly") {
    run.system.files["Default.kw"] = kEleven;
    run.dialogs.openAnswers.push_back("Default.kw");
    CHECK_FALSE(run.Run());
    REQUIRE(run.dialogs.messages.size() == 2);
    // An empty name is no speed-dial file.
    CHECK(run.dialogs.messages[1].text == kOnlySpeedDialFiles);
    CHECK_FALSE(run.HasIni());
  }
  SUBCASE("a chosen file of another kind is refused with a message; the next start asks again") {
    run.system.files["C:\\Daten\\Liste.txt"] = kEleven;
    run.dialogs.openAnswers.push_back("C:\\Daten\\Liste.txt");
    CHECK_FALSE(run.Run());
    REQUIRE(run.dialogs.messages.size() == 2);
    CHECK(run.dialogs.messages[1].text == kOnlySpeedDialFiles);
    CHECK_FALSE(run.HasIni());
    // The refused file is left as it was.
    CHECK(run.system.files.at("C:\\Daten\\Liste.txt") == kEleven);
  }
}

namespace {
// 200 records, "100;0711 0;name" to "299;0711 199;name"; row 7 carries name in its third field.
std::string Directory(const std::string& name) {
  std::string bytes;
  for (int k = 0; k < 200; ++k) bytes += std::to_string(100 + k) + ";0711 " + std::to_string(k) + ";" + name + "\r\n";
  return bytes;
}
}  // namespace

TEST_CASE("A start that cannot open its file offers another one: the failure x the user's answer") {
  const std::string iniBytes = "E:\\Daten\\\r\nDefault.kw\r\n";
  const std::string named = "E:\\Daten\\Default.kw";
  const std::string other = "F:\\Daten\\Default.kw";  // the stick under its new letter
  const std::string otherIni = "F:\\Daten\\\r\nDefault.kw\r\n";
  struct Failure {
    const char* what;
    FileProblem problem;  // None: truly absent
    std::string text;
    // Only FileProblem::None, a file truly absent, deletes the settings; every other cause keeps
    // them.
    bool iniKept;  // today's rule: only a file truly absent forgets it
  };
  const Failure failures[] = {
      {"the folder was renamed", FileProblem::Unreachable,
       "Der Ordner der Kurzwahldatei " + named + " ist nicht erreichbar (etwa ein Netzlaufwerk, das noch nicht "
       "verbunden ist).\nBitte pr\xFC" "fen Sie die Verbindung und versuchen Sie es dann erneut.", true},
      {"the stick has another drive letter", FileProblem::Unreachable,
       "Der Ordner der Kurzwahldatei " + named + " ist nicht erreichbar (etwa ein Netzlaufwerk, das noch nicht "
       "verbunden ist).\nBitte pr\xFC" "fen Sie die Verbindung und versuchen Sie es dann erneut.", true},
      {"the path became a folder", FileProblem::Folder, named + " ist ein Ordner, keine Kurzwahldatei.", true},
      {"reading is denied", FileProblem::Denied,
       "Rufdepot darf die Kurzwahldatei " + named + " nicht lesen (keine Berechtigung).", true},
      {"another program locks it", FileProblem::InUse,
       "Die Kurzwahldatei " + named + " wird gerade von einem anderen Programm benutzt und kann nicht ge\xF6"
       "ffnet werden.\nBitte schlie\xDF" "en Sie das andere Programm und versuchen Sie es dann erneut.", true},
      {"the file is truly absent", FileProblem::None, "Kurzwahldatei " + named + " nicht gefunden", false},
  };
  // End stops at once; CancelThenEnd cancels the dialog (no open answer is queued) and then ends;
  // the others first choose Liste.txt, which is refused, and then choose other or end.
  enum class Answer { End, CancelThenEnd, ChooseOther, ChooseRefusedThenOther, ChooseRefusedThenEnd };
  const Answer answers[] = {Answer::End, Answer::CancelThenEnd, Answer::ChooseOther, Answer::ChooseRefusedThenOther,
                            Answer::ChooseRefusedThenEnd};
  for (const Failure& failure : failures) {
    for (Answer answer : answers) {
      const std::string what = failure.what;
      CAPTURE(what);
      CAPTURE(static_cast<int>(answer));
      StartUpRun run;
      ResetFakeWindow();
      run.system.files[kIni] = iniBytes;
      // For None the named file is simply never created.
      if (failure.problem != FileProblem::None) {
        run.system.files[named] = Directory("Alt");
        run.system.openProblems[named] = failure.problem;
      }
      run.system.files[other] = Directory("Neu");
      run.system.files["F:\\Daten\\Liste.txt"] = Directory("Text");
      FakeDialogs& d = run.dialogs;
      switch (answer) {
        case Answer::End: break;
        case Answer::CancelThenEnd: d.startChoices = {StartChoice::ChooseAnother, StartChoice::End}; break;
        case Answer::ChooseOther:
          d.startChoices = {StartChoice::ChooseAnother};
          d.openAnswers = {other};
          break;
        case Answer::ChooseRefusedThenOther:
          d.startChoices = {StartChoice::ChooseAnother, StartChoice::ChooseAnother};
          d.openAnswers = {"F:\\Daten\\Liste.txt", other};
          break;
        case Answer::ChooseRefusedThenEnd:
          d.startChoices = {StartChoice::ChooseAnother, StartChoice::End};
          d.openAnswers = {"F:\\Daten\\Liste.txt"};
          break;
      }
      // Only these two answers finish with a .kw file that opens, so only they make Run return
      // true.
      const bool chosen = answer == Answer::ChooseOther || answer == Answer::ChooseRefusedThenOther;
      const bool refusedFirst = answer == Answer::ChooseRefusedThenOther || answer == Answer::ChooseRefusedThenEnd;

      CHECK(run.Run() == chosen);

      // The failure, then the refusal of the text file, each with the
      // choice; a cancelled dialog shows the failure again.
      REQUIRE(d.messages.size() == (answer == Answer::End || answer == Answer::ChooseOther ? 1u : 2u));
      CHECK(d.messages[0].title == kTitle);
      CHECK(d.messages[0].text == failure.text);
      CHECK(d.messages[0].offersAnotherFile);
      // 1 % size is 0 with one message and 1 with two, so the second message is checked when there
      // is one, with no index out of range.
      CHECK(d.messages[1 % d.messages.size()].offersAnotherFile);
      if (refusedFirst) CHECK(d.messages[1].text == kOnlySpeedDialFiles);
      if (answer == Answer::CancelThenEnd) CHECK(d.messages[1].text == failure.text);
      // The open-file dialog of Ctrl+O, at the file that failed.
      const size_t dialogs = answer == Answer::End ? 0u : refusedFirst && chosen ? 2u : 1u;
      REQUIRE(d.openCalls.size() == dialogs);
      for (const OpenDialogCall& call : d.openCalls) {
        // The dialog starts at the path that failed, not at its folder alone.
        CHECK(call.defaultName == named);
        CHECK(call.pattern == "Kurzwahldatei (*.kw)|*.kw");
      }
      if (chosen) {
        // Loaded as the window's start loads it, and remembered for the next start.
        CHECK(SpeedDialPath(run.state) == other);
        CHECK(run.Ini() == otherIni);
        // The chosen file is loaded into the state and the window; started is cleared afterwards
        // so that the destructor does not close run.file.
        TakeInFile(run.state, run.file, OpenRoute::Settings);
        run.started = false;
        CHECK(run.state.table.slots[7].name == "Neu");
        // All 200 records of Directory("Neu") become rows, and row 7 shows "Neu" in column 2.
        REQUIRE(TheFakeWindow().rows.size() == 200u);
        CHECK(TheFakeWindow().rows[7][2] == "Neu");
        CHECK(TheFakeWindow().statusText == other);
        CHECK_FALSE(run.state.modified);
      } else if (failure.iniKept) {
        CHECK(run.Ini() == iniBytes);
      } else {
        CHECK_FALSE(run.HasIni());
      }
      // No file was touched but the settings.
      if (failure.problem != FileProblem::None) CHECK(run.system.files.at(named) == Directory("Alt"));
      CHECK(run.system.files.at(other) == Directory("Neu"));
      CHECK(FakeTemporaryFiles().empty());
    }
  }
}

// Each route starts its own way, fails, and is answered with ChooseAnother and then chosen, and
// must end with chosen open and stored in the settings.
TEST_CASE("Every start-up route offers another file when its file fails") {
  const std::string chosen = "C:\\Daten\\Gewaehlt.kw";
  struct Case {
    const char* what;
    std::function<bool(StartUpRun&)> start;
    std::string text;
  };
  const Case cases[] = {
      {"the command line names a missing file",
       [](StartUpRun& run) { return StartWithFile(run.state, "D:\\Weg.kw", run.file); },
       "Kurzwahldatei D:\\Weg.kw nicht gefunden"},
      {"the command line names a file of another kind",
       [](StartUpRun& run) { return StartWithFile(run.state, "D:\\Notizen.txt", run.file); }, kOnlySpeedDialFiles},
      {"the command line's path has characters Windows-1252 lacks",
       [](StartUpRun& run) { return StartWithAnotherFile(run.state, run.file, kUnrepresentablePath); },
       kUnrepresentablePath},
      {"the first start's file is gone when it is opened",
       [](StartUpRun& run) {
         // push_front puts kChosen ahead of the chosen answer already queued by the loop, so the
         // first-start dialog takes kChosen and the later dialog takes chosen.
         run.dialogs.openAnswers.push_front(kChosen);
         run.system.openProblems[kChosen] = FileProblem::Missing;
         run.system.files[kChosen] = kEleven;
         return StartUp(run.state, run.file);
       },
       "Kurzwahldatei " + kChosen + " nicht gefunden"},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    StartUpRun run;
    run.system.files["D:\\Notizen.txt"] = kEleven;
    run.system.files[chosen] = "105;0815;Gew\xE4hlt\r\n";
    run.dialogs.startChoices = {StartChoice::ChooseAnother};
    run.dialogs.openAnswers.push_back(chosen);
    CHECK(c.start(run));
    // The routes run through the lambda and not through Run, so started is set here for the
    // destructor to close the file.
    run.started = true;
    // The failure is the first message that offers another file; before it, the first-start route
    // shows its information message.
    const auto failure = std::find_if(run.dialogs.messages.begin(), run.dialogs.messages.end(),
                                      [](const ShownMessage& m) { return m.offersAnotherFile; });
    REQUIRE(failure != run.dialogs.messages.end());
    CHECK(failure->text == c.text);
    CHECK(SpeedDialPath(run.state) == chosen);
    CHECK(run.FirstLine() == "105;0815;Gew\xE4hlt");
    CHECK(run.Ini() == "C:\\Daten\\\r\nGewaehlt.kw\r\n");
  }
}

TEST_CASE("FolderPart keeps everything up to the last separator") {
  struct Case {
    const char* path;
    const char* folder;
  };
  // Surrounding quotes are removed ("\"C:\\Daten\\x.kw\"" gives "C:\\Daten\\"), while one inside
  // stays ("a\"\\b"); text from a '|' on is dropped first, so "C:\\a\\b|c\\d.kw" is cut to
  // "C:\\a\\b", whose last separator gives "C:\\a\\", and "|C:\\a\\" gives "".
  const Case cases[] = {
      {"C:\\Daten\\Default.kw", "C:\\Daten\\"},
      {"C:\\Default.kw", "C:\\"},
      {"C:/Daten/x.kw", "C:/Daten/"},
      {"C:\\a/b\\c.kw", "C:\\a/b\\"},
      {"\\\\server\\share\\x.kw", "\\\\server\\share\\"},
      {"Default.kw", ""},
      {"", ""},
      {"C:\\Daten\\", "C:\\Daten\\"},
      {"\"C:\\Daten\\x.kw\"", "C:\\Daten\\"},
      {"\"Default.kw", ""},
      {"C:\\a\\b|c\\d.kw", "C:\\a\\"},
      {"|C:\\a\\", ""},
      {"a\"\\b", "a\"\\"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.path);
    CHECK(FolderPart(c.path) == c.folder);
  }
}

TEST_CASE("RemoveText removes every occurrence, scanning from the left") {
  struct Case {
    const char* text;
    const char* part;
    const char* result;
  };
  // Matches do not overlap and are found from the left: "aaa" without "aa" leaves "a"; matching is
  // case-sensitive, and an empty part gives "".
  const Case cases[] = {
      {"C:\\Daten\\Default.kw", "C:\\Daten\\", "Default.kw"},
      {"abcabc", "abc", ""},
      {"aXbXc", "X", "abc"},
      {"aaa", "aa", "a"},
      {"Default.kw", "default", "Default.kw"},
      {"abc", "", ""},
      {"", "abc", ""},
      {"ab", "abc", "ab"},
      {"xabcabcy", "abc", "xy"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.text);
    CAPTURE(c.part);
    CHECK(RemoveText(c.text, c.part) == c.result);
  }
}
