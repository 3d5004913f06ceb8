// F1: the keys of the program, each with what it does, as a table of text.
#include <doctest/doctest.h>

#include <string>
#include "directory/commands.h"
#include "directory/dialogs.h"
#include "directory/event_loop.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"

TEST_CASE("F1 shows every key of the program in one message, the table unchanged") {
  EditFixture f({"A", "B", "*P"});
  ProgramState& state = f.state;
  ResetFakeDialogs();
  f.ClickRow(1);
  RunTurn(state, {kControlEvent, kEntryList, kListClickEvent, 0});
  Snapshot before(state);
  RunTurn(state, {kCommandEvent, 0, 0, kKeyHelp});
  before.CheckUnchanged(state);
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  const ShownMessage& shown = TheFakeDialogs().messages[0];
  CHECK(shown.title == kWindowTitle);
  CHECK(shown.style == kMbIconInformation);
  const char* rows[] = {
      "\nPfeil oben\tEintrag nach oben schieben\n",
      "\nPfeil unten\tEintrag nach unten schieben\n",
      "\nEntf\t\tEintrag leeren (in der Liste)\n",
      "\nEnter\t\tRufnummer und Namen \xFC" "bernehmen\n",
      "\nStrg+P\t\tListe nach Namen zum Drucken\n",
      "\nStrg+S\t\tspeichern\n",
      "\nStrg+Z\t\tletzte \xC4nderung r\xFC" "ckg\xE4ngig machen\n",
      "\nStrg+O\t\tandere Kurzwahldatei \xF6" "ffnen\n",
      "\nStrg+F\t\tRufnummer oder Namen suchen\n",
      "\nF3\t\tweitersuchen\n",
      "\nStrg+G\t\tgehe zu Kurzwahl\n",
      "\nStrg+N\t\tn\xE4" "chster freier Eintrag\n",
      "\nF7\t\tRufnummern pr\xFC" "fen\n",
      "\nBuchstaben\tzum Namen, der so beginnt\n",
      "\nStrg+E\t\tEintr\xE4ge als Tabelle (CSV) speichern\n",
      "\nStrg+I\t\tKontakte (CSV) \xFC" "bernehmen\n",
      "\nF1\t\tdiese \xDC" "bersicht\n",
      "\nEsc\t\tEingabe im Feld verwerfen\n",
      "\nTab\t\tzum n\xE4" "chsten Feld\n",
      "\nUmschalt+Tab\tzum vorigen Feld\n",
  };
  for (const char* row : rows) {
    CAPTURE(row);
    CHECK(shown.text.find(row) != std::string::npos);
  }
}
