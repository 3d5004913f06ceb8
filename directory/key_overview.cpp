#include "directory/key_overview.h"

#include <cstring>
#include "directory/dialogs.h"

namespace {
struct KeyRow {
  const char* keys;
  const char* action;
};

// In the order of the toolbar, then the added commands, then the fields.
constexpr KeyRow kKeyRows[] = {
    {"Pfeil oben", "Eintrag nach oben schieben"},
    {"Pfeil unten", "Eintrag nach unten schieben"},
    {"Entf", "Eintrag leeren (in der Liste)"},
    {"Enter", "Rufnummer und Namen \xFC" "bernehmen"},
    {"Strg+P", "Liste nach Namen zum Drucken"},
    {"Strg+S", "speichern"},
    {"Strg+Z", "letzte \xC4nderung r\xFC" "ckg\xE4ngig machen"},
    {"Strg+O", "andere Kurzwahldatei \xF6" "ffnen"},
    {"Strg+F", "Rufnummer oder Namen suchen"},
    {"F3", "weitersuchen"},
    {"Strg+G", "gehe zu Kurzwahl"},
    {"Strg+N", "n\xE4" "chster freier Eintrag"},
    {"F7", "Rufnummern pr\xFC" "fen"},
    {"Buchstaben", "zum Namen, der so beginnt"},
    {"Strg+E", "Eintr\xE4ge als Tabelle (CSV) speichern"},
    {"Strg+I", "Kontakte (CSV) \xFC" "bernehmen"},
    {"F1", "diese \xDC" "bersicht"},
    {"Esc", "Eingabe im Feld verwerfen"},
    {"Tab", "zum n\xE4" "chsten Feld"},
    {"Umschalt+Tab", "zum vorigen Feld"},
};

// The message box expands tabs to stops eight average characters apart:
// short keys take two, so every action starts at the second stop.
constexpr size_t kShortKey = 8;
}  // namespace

std::string KeyOverviewText() {
  std::string text = "Tasten:\n\n";
  for (const KeyRow& row : kKeyRows) {
    text += row.keys;
    text += std::strlen(row.keys) < kShortKey ? "\t\t" : "\t";
    text += row.action;
    text += '\n';
  }
  return text;
}

void ShowKeyOverview(ProgramState&) {
  ShowMessage(kWindowTitle, KeyOverviewText(), kMbIconInformation);
}
