/*
 * Holds the menu bar's headings and every menu's items as constant tables, in the order the window
 * shows them. Each item's shown text is its words followed by a tab and the key of its command's
 * key row, written as the F1 overview writes it, so a menu cannot show a key that the accelerators
 * do not carry. Access keys are read from the '&' in the words, and whether an item can be chosen
 * is left entirely to the command's availability.
 */
#include "directory/commands/menu_table.h"

#include "directory/commands/commands.h"
#include "directory/commands/key_table.h"
#include "text/text.h"

namespace {
using enum MenuId;

// Only the bar's four menus have headings; the Row menu opens on a list row and so has none here.
constexpr MenuHeading kHeadings[] = {
    {File, "&Datei"},
    {Edit, "&Bearbeiten"},
    {Search, "&Suchen"},
    {Help, "&?"},
};

// German Windows conventions: "…" where a dialog asks before anything is
// done, Beenden last. Up and down are two items: each has its own key.
constexpr MenuItem kItems[] = {
    {File, kKeyOpen, "\xD6&" "ffnen \x85"},
    {File, kKeySave, "&Speichern"},
    {File, kMenuSeparator, nullptr},
    {File, kKeyPrint, "Liste &drucken \x85"},
    {File, kKeyPrintOnPaper, "D&rucken \x85"},
    {File, kKeyExport, "E&xportieren (Excel, CSV, vCard, Router) \x85"},
    {File, kKeyImport, "&Kontakte \xFC" "bernehmen \x85"},
    {File, kMenuSeparator, nullptr},
    {File, kKeyQuit, "&Beenden"},

    {Edit, kKeyUndo, "&R\xFC" "ckg\xE4ngig"},
    {Edit, kKeyRedo, "&Wiederherstellen"},
    {Edit, kMenuSeparator, nullptr},
    {Edit, kKeyCopy, "&Kopieren"},
    {Edit, kKeyPaste, "&Einf\xFCgen \x85"},
    {Edit, kKeyChooseAll, "Alle Eintr\xE4ge &markieren"},
    {Edit, kMenuSeparator, nullptr},
    {Edit, kKeyEditEntry, "Eintrag be&arbeiten"},
    {Edit, kKeyReturn, "Eintrag \xFC&" "bernehmen"},
    {Edit, kKeyDelete, "Eintrag &leeren"},
    {Edit, kKeyRevert, "Eingabe &verwerfen"},
    {Edit, kMenuSeparator, nullptr},
    {Edit, kKeyUp, "Eintrag nach &oben"},
    {Edit, kKeyDown, "Eintrag nach &unten"},
    {Edit, kKeyMoveTo, "Verschieben &nach \x85"},

    {Search, kKeyFind, "&Suchen \x85"},
    {Search, kKeyFindNext, "&Weitersuchen"},
    {Search, kKeyGoTo, "&Gehe zu Kurzwahl \x85"},
    {Search, kKeyNextFree, "&N\xE4" "chster freier Eintrag"},
    {Search, kMenuSeparator, nullptr},
    {Search, kKeyCheckNumbers, "&Rufnummern pr\xFC" "fen"},
    {Search, kShowChanges, "\xC4nderungen &anzeigen \x85"},

    {Help, kKeyHelp, "&Tasten\xFC" "bersicht"},
    {Help, kMenuSeparator, nullptr},
    {Help, kCmdAbout, "\xDC&" "ber Rufdepot"},

    // The entry's own commands where the right mouse button is.
    {Row, kKeyReturn, "\xDC&" "bernehmen"},
    {Row, kKeyDelete, "&Leeren"},
    {Row, kMenuSeparator, nullptr},
    {Row, kKeyUp, "Nach &oben"},
    {Row, kKeyDown, "Nach &unten"},
    {Row, kKeyMoveTo, "&Verschieben nach \x85"},
    {Row, kMenuSeparator, nullptr},
    {Row, kKeyCopy, "&Kopieren"},
    {Row, kKeyPaste, "&Einf\xFCgen \x85"},
    {Row, kMenuSeparator, nullptr},
    {Row, kKeyUndo, "&R\xFC" "ckg\xE4ngig"},
};

// Upper case of the Windows-1252 letters an access key may be.
char UpperLetter(char c) {
  // Compared as unsigned, because char may be signed and these code points lie above 0x7F.
  const unsigned char u = static_cast<unsigned char>(c);
  // Each of these three lower-case code points has its upper-case form 0x20 below it, so "&\xF6"
  // gives 0xF6 - 0x20 = 0xD6.
  if (u == 0xE4 || u == 0xF6 || u == 0xFC) return static_cast<char>(u - 0x20);
  // Every other character goes to the ASCII rule.
  return static_cast<char>(UpperAsciiLetter(c));
}
}  // namespace

std::span<const MenuHeading> MenuBarHeadings() { return kHeadings; }
std::span<const MenuItem> MenuItems() { return kItems; }

std::string MenuItemText(const MenuItem& item) {
  // A separator's words are null, so this return comes before any string is built from them.
  if (item.commandId == kMenuSeparator) return {};
  std::string text = item.words;
  // A command that no key runs, such as kCmdAbout when it has no key row, shows its words alone.
  if (const KeyRow* row = KeyRowOf(item.commandId)) text += "\t" + KeyText(*row, KeyNotation::Overview);
  return text;
}

char AccessKey(const char* words) {
  // Separators have null words and so have no access key.
  if (!words) return 0;
  for (const char* c = words; *c; ++c)
    if (*c == '&' && c[1] != '&' && c[1]) return UpperLetter(c[1]);
  return 0;
}

bool MenuItemAvailable(const ProgramState& state, int commandId) {
  return CommandAvailable(state, commandId);
}
