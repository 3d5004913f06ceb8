// The key table and what is built from it: the F1 overview, the buttons'
// tips, and the README's table of keys.
#include <doctest/doctest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/commands/event_loop.h"
#include "directory/commands/key_overview.h"
#include "directory/commands/key_table.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "text/windows1252.h"

namespace {
// Splits at '\n' only, so a CR before the LF stays at the end of its line; the table parsing below
// looks only at each line's start and its first " |", so a trailing CR does not change the names
// it takes.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "Pfeil oben / Pfeil unten" names two keys; "Bild auf/ab" one.
void AddKeyNames(std::set<std::string>& names, const std::string& cell) {
  size_t start = 0;
  // Only " / " with a blank on each side splits a cell. For "Pfeil oben / Pfeil unten" the
  // separator is found at 10, so "Pfeil oben" is taken and the search goes on from 13, which
  // leaves "Pfeil unten" for the insert after the loop.
  for (size_t slash; (slash = cell.find(" / ", start)) != std::string::npos; start = slash + 3)
    names.insert(cell.substr(start, slash - start));
  names.insert(cell.substr(start));
}
}  // namespace

// The F1 command must show exactly one information message and leave the state just as the
// snapshot recorded it.
TEST_CASE("F1 shows every key of the program in one message, the table unchanged") {
  EditFixture f({"A", "B", "*P"});
  ProgramState& state = f.state;
  ResetFakeDialogs();
  // Choosing an entry first means the overview is checked while a row is selected, not only on an
  // untouched table.
  f.ClickRow(1);
  RunTurn(state, {kControlEvent, kEntryList, kListClickEvent, 0});
  Snapshot before(state);
  RunTurn(state, {kCommandEvent, 0, 0, kKeyHelp});
  before.CheckUnchanged(state);
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  const ShownMessage& shown = TheFakeDialogs().messages[0];
  CHECK(shown.title == kWindowTitle);
  CHECK(shown.style == kMbIconInformation);
  // The shown text equals KeyOverviewText() in full, so the substring checks below hold for that
  // function's output as well.
  CHECK(shown.text == KeyOverviewText());
  // What a user reads: the words of the keys as the platform names them,
  // under headings that say what the keys are for.
  const char* rows[] = {
      "Eintrag w\xE4hlen:\nKlick\t\tEintrag in der Liste w\xE4hlen\n",
      "\nPos1 / Ende\terster / letzter Eintrag\n",
      "\nBild auf/ab\teine Seite nach oben / unten\n",
      "\nZiffern\t\tEintrag mit diesem Index (etwa 150)\n",
      "\nBuchstaben\tzum Namen, der so beginnt\n",
      "\nStrg+G\t\tgehe zu Kurzwahl\n",
      "\nStrg+N\t\tn\xE4" "chster freier Eintrag\n",
      "\nStrg+F\t\tRufnummer oder Namen suchen\n",
      "\nF3\t\tweitersuchen\n\nEintrag \xE4ndern:\n",
      "\nPfeil oben\tEintrag nach oben schieben\n",
      "\nPfeil unten\tEintrag nach unten schieben\n",
      "\nEntf\t\tEintrag leeren (in der Liste)\n",
      "\nEnter\t\tRufnummer und Namen \xFC" "bernehmen\n",
      "\nF2\t\tEintrag bearbeiten\n",
      "\nEsc\t\tEingabe im Feld verwerfen\n",
      "\nTab\t\tzum n\xE4" "chsten Feld\n",
      "\nUmschalt+Tab\tzum vorigen Feld\n",
      "\nStrg+M\t\tan andere Kurzwahl verschieben\n",
      "\nStrg+Z\t\tletzte \xC4nderung r\xFC" "ckg\xE4ngig machen\n",
      "\nStrg+Y\t\t\xC4nderung wiederherstellen\n\nDateien:\n",
      "\nStrg+S\t\tKurzwahldatei speichern\n",
      "\nStrg+O\t\tandere Kurzwahldatei \xF6" "ffnen\n",
      "\nStrg+P\t\tListe nach Namen zum Drucken\n",
      "\nStrg+E\t\texportieren (Tabelle, vCard, Router)\n",
      "\nStrg+I\t\tKontakte \xFC" "bernehmen\n",
      "\nAlt+F4\t\tRufdepot beenden\n\nWeiteres:\n",
      "\nF7\t\tRufnummern pr\xFC" "fen\n",
      "\nF8\t\t\xC4nderungen anzeigen\n",
      "\nF1\t\tdiese \xDC" "bersicht\n",
  };
  // Each row starts and ends with "\n", so it can only match a whole line. Rows that run on into a
  // blank line and a heading also fix which key comes right before each heading.
  for (const char* row : rows) {
    CAPTURE(row);
    CHECK(shown.text.find(row) != std::string::npos);
  }
}

TEST_CASE("F1 names every key of the table, with its action") {
  const std::string text = KeyOverviewText();
  for (const KeyRow& row : KeyRows()) {
    // The overview must use the same notation for a key that KeyText gives for Overview; otherwise
    // the search below finds nothing.
    const std::string keys = KeyText(row, KeyNotation::Overview);
    CAPTURE(keys);
    size_t at = text.find("\n" + keys + "\t");
    // A long key has its action on the line below.
    if (at == std::string::npos) at = text.find("\n" + keys + "\n\t\t");
    REQUIRE(at != std::string::npos);
    const size_t lineEnd = text.find('\n', at + 1);
    // If the line after the key begins with a tab, the action may sit on that continuation line,
    // so the search range reaches its end; otherwise the range ends with the key's own line.
    const size_t actionEnd = text[lineEnd + 1] == '\t' ? text.find('\n', lineEnd + 1) : lineEnd;
    // The action must begin within the key's line or its continuation. A missing action gives
    // npos, which is never below actionEnd + 1, so the check fails. An action that appears only
    // under another key fails as well.
    CHECK(text.find(std::string("\t") + row.action + "\n", at) < actionEnd + 1);
  }
}

// The tips write Ctrl keys as "Strg p", in lower case after a blank, not the overview's "Strg+P";
// a command without a button and kNoShortcut both give an empty tip.
TEST_CASE("The buttons' tips: their words, then their key as the table names it") {
  struct Case {
    int button;
    const char* tip;
  };
  const Case cases[] = {
      {kKeyUp, "Eintrag nach oben schieben (Pfeil oben)"},
      {kKeyDown, "Eintrag nach unten schieben (Pfeil unten)"},
      {kKeyDelete, "Eintrag leeren (Entf)"},
      {kKeyReturn, "Ge\xE4nderten Eintrag \xFC" "bernehmen (Enter)"},
      {kKeyPrint, "Sortierte Liste an Editor \xFC" "bergeben (Strg p)"},
      {kKeySave, "Speichern (Strg s)"},
      // A command without a button, and no command at all.
      {kKeyUndo, ""},
      {kNoShortcut, ""},
  };
  for (const Case& c : cases) {
    CAPTURE(c.button);
    CHECK(ButtonTip(c.button) == c.tip);
  }
}

TEST_CASE("Each shortcut has one key and one command, and every command a key runs has a row") {
  std::set<int> commands;
  std::set<std::string> keys;
  for (const KeyRow& row : KeyRows()) {
    // Rows without a shortcut are skipped, so they may repeat commands or key texts.
    if (row.commandId == kNoShortcut) continue;
    CAPTURE(KeyText(row, KeyNotation::Overview));
    // insert(...).second is false for a value already in the set, so a second row with the same
    // command or the same key text fails here.
    CHECK(commands.insert(row.commandId).second);
    CHECK(keys.insert(KeyText(row, KeyNotation::Overview)).second);
  }
  // Each command that a key runs must have appeared in some row with a shortcut above.
  for (int id : {kKeyUp, kKeyDown, kKeyReturn, kKeyDelete, kKeyPrint, kKeySave, kKeyUndo, kKeyRevert,
                 kKeyOpen, kKeyFind, kKeyFindNext, kKeyHelp, kKeyExport, kKeyImport, kKeyGoTo,
                 kKeyNextFree, kKeyCheckNumbers, kKeyTab, kKeyShiftTab, kKeyMoveTo, kKeyRedo, kKeyQuit})
    CHECK(commands.count(id) == 1);
}

TEST_CASE("The README's table of keys names the keys of the key table, no more and no fewer") {
  // The file is read in binary mode from the source folder that the build passes in, so its bytes
  // arrive untranslated.
  std::ifstream file(RUFDEPOT_SOURCE_DIR "/README.md", std::ios::binary);
  REQUIRE(file);
  std::stringstream bytes;
  bytes << file.rdbuf();
  // The README also names characters that Windows-1252 lacks; they are no keys.
  std::string readme;
  // The table's key names are Windows-1252 byte strings, so the README's UTF-8 is converted before
  // any comparison.
  Windows1252FromUtf8(bytes.str(), readme);
  std::set<std::string> documented;
  bool inTable = false;
  for (const std::string& line : Lines(readme)) {
    // rfind(prefix, 0) == 0 tests whether the line starts with the prefix; the table begins after
    // its header line.
    if (line.rfind("| Taste | Wirkung |", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    // The first line after the header that does not start with '|' ends the table, so only the
    // first such table is read.
    if (line.rfind("|", 0) != 0) break;
    if (line.rfind("|---", 0) == 0) continue;
    // The key cell runs from column 2, just after "| ", to the first " |". For "| F1 | ..." that
    // is end = 4 and the name "F1".
    const size_t end = line.find(" |", 2);
    REQUIRE(end != std::string::npos);
    AddKeyNames(documented, line.substr(2, end - 2));
  }
  std::set<std::string> table;
  for (const KeyRow& row : KeyRows()) AddKeyNames(table, KeyText(row, KeyNotation::Overview));
  // Both sides go through AddKeyNames and are compared as sets, so order and repeats do not
  // matter, but each name must appear on both sides.
  CHECK(documented == table);
}
