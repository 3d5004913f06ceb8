/*
 * Keeps the key table in the order the key overview lists it, and turns its rows into text. Each
 * row holds a group, a command id, a shortcut, its own key text where no accelerator carries the
 * key, the action's words and, for some rows, a button's words. KeyText spells a shortcut with '+'
 * for the overview, or with spaces and a lower-case letter for tips. ButtonTip joins the button's
 * words with that text, and KeyGroupHeading gives the heading above each group.
 */
#include "directory/commands/key_table.h"

namespace {
// No modifier and no letter: the named key alone is the whole shortcut.
constexpr Shortcut Plain(NamedKey key) { return {KeyModifier::None, key, 0}; }
// The letter is given in upper case, because KeyText lowers it for tips by shifting from 'A' to
// 'a'.
constexpr Shortcut Control(char letter) { return {KeyModifier::Control, NamedKey::Letter, letter}; }
// An empty shortcut for rows under kNoShortcut, whose text comes from their keys column instead.
constexpr Shortcut None() { return {}; }

using enum KeyGroup;

// In the order the overview lists them. The first buttons' tips keep the
// words they have always had; the overview says what the key does.
constexpr KeyRow kKeyRows[] = {
    {Choosing, kNoShortcut, None(), "Klick", "Eintrag in der Liste w\xE4hlen"},
    {Choosing, kNoShortcut, None(), "Pos1 / Ende", "erster / letzter Eintrag"},
    {Choosing, kNoShortcut, None(), "Bild auf/ab", "eine Seite nach oben / unten"},
    {Choosing, kNoShortcut, None(), "Strg+Klick", "Eintrag dazu- oder abw\xE4hlen"},
    {Choosing, kNoShortcut, None(), "Umschalt+Klick", "alle Eintr\xE4ge bis zum Klick w\xE4hlen"},
    // Umschalt+Bild auf/ab chooses a page more as well; the README says so.
    {Choosing, kNoShortcut, None(), "Umschalt+Pos1", "Eintr\xE4ge bis zum ersten w\xE4hlen"},
    {Choosing, kNoShortcut, None(), "Umschalt+Ende", "Eintr\xE4ge bis zum letzten w\xE4hlen"},
    {Choosing, kKeyChooseAll, Control('A'), nullptr, "alle Eintr\xE4ge w\xE4hlen"},
    {Choosing, kNoShortcut, None(), "Ziffern", "Eintrag mit diesem Index (etwa 150)"},
    {Choosing, kNoShortcut, None(), "Buchstaben", "zum Namen, der so beginnt"},
    {Choosing, kKeyGoTo, Control('G'), nullptr, "gehe zu Kurzwahl"},
    {Choosing, kKeyNextFree, Control('N'), nullptr, "n\xE4" "chster freier Eintrag"},
    {Choosing, kKeyFind, Control('F'), nullptr, "Rufnummer oder Namen suchen"},
    {Choosing, kKeyFindNext, Plain(NamedKey::F3), nullptr, "weitersuchen"},

    {Changing, kKeyUp, Plain(NamedKey::ArrowUp), nullptr, "Eintrag nach oben schieben",
     "Eintrag nach oben schieben"},
    {Changing, kKeyDown, Plain(NamedKey::ArrowDown), nullptr, "Eintrag nach unten schieben",
     "Eintrag nach unten schieben"},
    {Changing, kKeyDelete, Plain(NamedKey::Delete), nullptr, "Eintrag leeren (in der Liste)",
     "Eintrag leeren"},
    {Changing, kKeyReturn, Plain(NamedKey::Return), nullptr, "Rufnummer und Namen \xFC" "bernehmen",
     "Ge\xE4nderten Eintrag \xFC" "bernehmen"},
    {Changing, kKeyEditEntry, Plain(NamedKey::F2), nullptr, "Eintrag bearbeiten"},
    {Changing, kKeyRevert, Plain(NamedKey::Escape), nullptr, "Eingabe im Feld verwerfen"},
    {Changing, kKeyTab, Plain(NamedKey::Tab), nullptr, "zum n\xE4" "chsten Feld"},
    {Changing, kKeyShiftTab, {KeyModifier::Shift, NamedKey::Tab, 0}, nullptr, "zum vorigen Feld"},
    {Changing, kKeyMoveTo, Control('M'), nullptr, "an andere Kurzwahl verschieben"},
    {Changing, kKeyCopy, Control('C'), nullptr, "gew\xE4hlte Eintr\xE4ge als Text kopieren"},
    {Changing, kKeyPaste, Control('V'), nullptr, "aus der Zwischenablage einf\xFCgen"},
    {Changing, kKeyUndo, Control('Z'), nullptr, "letzte \xC4nderung r\xFC" "ckg\xE4ngig machen"},
    {Changing, kKeyRedo, Control('Y'), nullptr, "\xC4nderung wiederherstellen"},

    {Files, kKeySave, Control('S'), nullptr, "Kurzwahldatei speichern",
     "Speichern"},
    {Files, kKeyOpen, Control('O'), nullptr, "andere Kurzwahldatei \xF6" "ffnen"},
    {Files, kKeyPrint, Control('P'), nullptr, "Liste nach Namen zum Drucken",
     "Sortierte Liste an Editor \xFC" "bergeben"},
    {Files, kKeyPrintOnPaper, {KeyModifier::ControlShift, NamedKey::Letter, 'P'}, nullptr,
     "Liste drucken (mit Druckdialog)"},
    {Files, kKeyExport, Control('E'), nullptr, "exportieren (Tabelle, vCard, Router)"},
    {Files, kKeyImport, Control('I'), nullptr, "Kontakte \xFC" "bernehmen"},
    {Files, kKeyQuit, {KeyModifier::Alt, NamedKey::F4, 0}, nullptr, "Rufdepot beenden"},

    {Other, kKeyCheckNumbers, Plain(NamedKey::F7), nullptr, "Rufnummern pr\xFC" "fen"},
    {Other, kShowChanges, Plain(NamedKey::F8), nullptr, "\xC4nderungen anzeigen"},
    {Other, kKeyHelp, Plain(NamedKey::F1), nullptr, "diese \xDC" "bersicht"},
};

// Letter gets no name here, because KeyText adds the letter itself and calls this only for other
// keys. The empty text after the switch is reached for Letter or for a value outside the enum.
const char* NamedKeyText(NamedKey key) {
  switch (key) {
    case NamedKey::ArrowUp: return "Pfeil oben";
    case NamedKey::ArrowDown: return "Pfeil unten";
    case NamedKey::Return: return "Enter";
    case NamedKey::Delete: return "Entf";
    case NamedKey::Escape: return "Esc";
    case NamedKey::Tab: return "Tab";
    case NamedKey::F1: return "F1";
    case NamedKey::F2: return "F2";
    case NamedKey::F3: return "F3";
    case NamedKey::F4: return "F4";
    case NamedKey::F7: return "F7";
    case NamedKey::F8: return "F8";
    case NamedKey::Letter: break;
  }
  return "";
}
}  // namespace

// A view of the static table, so it stays valid for as long as the program runs.
std::span<const KeyRow> KeyRows() { return kKeyRows; }

const KeyRow* KeyRowOf(int commandId) {
  // Many rows share kNoShortcut, so it names no single row; without this check, the first mouse or
  // list row would be returned.
  if (commandId == kNoShortcut) return nullptr;
  for (const KeyRow& row : kKeyRows)
    if (row.commandId == commandId) return &row;
  return nullptr;
}

std::string KeyText(const KeyRow& row, KeyNotation notation) {
  // Rows without an accelerator return their own key text, the same in both notations.
  if (row.commandId == kNoShortcut) return row.keys;
  const Shortcut& s = row.shortcut;
  const bool tip = notation == KeyNotation::ButtonTip;
  std::string text;
  // The modifier holds one value, so at most one prefix is set, and None leaves the text empty.
  // Example: Control('S') gives "Strg+S" in the overview and "Strg s" as a tip; the Ctrl+Shift row
  // gives "Strg+Umschalt+P" and "Strg Umschalt p".
  if (s.modifier == KeyModifier::Control) text = tip ? "Strg " : "Strg+";
  if (s.modifier == KeyModifier::Shift) text = tip ? "Umschalt " : "Umschalt+";
  if (s.modifier == KeyModifier::Alt) text = tip ? "Alt " : "Alt+";
  if (s.modifier == KeyModifier::ControlShift) text = tip ? "Strg Umschalt " : "Strg+Umschalt+";
  // Named keys keep their text in both notations: Shift with Tab gives "Umschalt+Tab" or "Umschalt
  // Tab".
  if (s.key != NamedKey::Letter) return text + NamedKeyText(s.key);
  // The tips have always named the letter in lower case.
  return text + static_cast<char>(tip ? s.letter - 'A' + 'a' : s.letter);
}

// Rows without button words, and ids without a row, give an empty tip. Example: kKeySave yields
// "Speichern (Strg s)".
std::string ButtonTip(int commandId) {
  const KeyRow* row = KeyRowOf(commandId);
  if (!row || !row->buttonWords) return {};
  return std::string(row->buttonWords) + " (" + KeyText(*row, KeyNotation::ButtonTip) + ")";
}

const char* KeyGroupHeading(KeyGroup group) {
  switch (group) {
    case KeyGroup::Choosing: return "Eintrag w\xE4hlen";
    case KeyGroup::Changing: return "Eintrag \xE4ndern";
    case KeyGroup::Files: return "Dateien";
    case KeyGroup::Other: return "Weiteres";
  }
  // Reached only for a value outside the enum.
  return "";
}
