/*
 * Stands guard over edits that would store a number the telephone system cannot dial or take away
 * a preset emergency number, and builds the F7 report. The Ask questions use "Nein" as their
 * default answer. MayApplyNumber, MayClear and MayMove each return true without a question when
 * there is nothing to warn about, so callers can call them before every change. NumberCheckReport
 * scans every row of the table, collects the faults from FaultOf, and groups entries by their
 * dialled form to find numbers stored more than once, keeping the order in which each was first
 * seen. CheckNumbers only shows that report.
 */
#include "directory/editing/number_check.h"

#include <map>
#include <vector>
#include "directory/state/dialogs.h"
#include "directory/state/entry_view.h"
#include "directory/state/window_ops.h"
#include "text/dialable_number.h"
#include "text/text.h"

namespace {
// A long list is cut: a message box taller than the screen hides its buttons.
constexpr size_t kMostLinesPerPart = 20;
// A question whose default answer, on Return, is "Nein".
constexpr unsigned kQuestion = kMbYesNo | kMbIconWarning | kMbDefaultSecond;

// Blanks around a number are no part of it.
std::string_view Trimmed(std::string_view number) {
  // Only spaces are stripped, not tabs; an all-blank text gives an empty view.
  const size_t first = number.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // Example: " 112 " has its first non-blank at 1 and its last at 3, giving length 3 and "112".
  return number.substr(first, number.find_last_not_of(' ') - first + 1);
}

// The phrase completes a sentence that begins with the quoted number; None gives an empty text.
std::string FaultText(NumberFault fault, int indexValue) {
  switch (fault) {
    case NumberFault::Characters:
      return "enth\xE4lt andere Zeichen als Ziffern, Leerzeichen und / - + * #";
    case NumberFault::NoDigit:
      return "enth\xE4lt keine Ziffer";
    case NumberFault::TooManyDigits:
      // The digit limit depends on the entry's index value, through MaxDialDigits.
      return "hat mehr als " + std::to_string(MaxDialDigits(indexValue)) + " Ziffern";
    case NumberFault::None:
      break;
  }
  return {};
}

// True only for Yes; Return picks No because of kMbDefaultSecond.
bool Ask(const std::string& text) { return ShowMessage(kWindowTitle, text, kQuestion) == kIdYes; }

// action is the German infinitive that ends the question ("overwrite", "clear", "move").
std::string EmergencyQuestion(const ProgramState& state, int slot, const char* action) {
  const DialEntry& entry = state.table.slots[slot];
  return "Kurzwahl " + entry.index + " enth\xE4lt den Notruf " + std::string(Trimmed(entry.number)) +
         ". Die Telefonanlage hat die Notrufnummern 110 und 112 voreingestellt; sie sollen nicht "
         "entfernt werden.\r\n\r\nTrotzdem " + action + "?";
}

// At most kMostLinesPerPart lines are written, then one line with the count left over: 23 lines
// give 20 lines and "… und 3 weitere".
void AppendLines(std::string& text, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size() && i < kMostLinesPerPart; ++i) text += lines[i] + "\r\n";
  if (lines.size() > kMostLinesPerPart)
    text += "\x85 und " + std::to_string(lines.size() - kMostLinesPerPart) + " weitere\r\n";
}

}  // namespace

NumberFault FaultOf(std::string_view number, int indexValue) {
  // An empty number is never a fault, so cleared entries pass every check.
  return number.empty() ? NumberFault::None : NumberFaultOf(number, indexValue);
}

bool IsEmergencyNumber(std::string_view number) {
  const std::string_view core = Trimmed(number);
  return core == "110" || core == "112";
}

bool MayApplyNumber(const ProgramState& state, int slot, const std::string& number) {
  const DialEntry& entry = state.table.slots[slot];
  // A number SameText finds equal to the stored one asks nothing, even when it is an emergency
  // number or one the system cannot dial.
  if (SameText(entry.number, number)) return true;
  // The emergency question comes first; declining it ends before the dialability question, so at
  // most two questions are asked in turn.
  if (IsEmergencyNumber(entry.number) && !Ask(EmergencyQuestion(state, slot, "\xFC" "berschreiben")))
    return false;
  const int indexValue = IndexValue(state.table.slots[slot]);
  const NumberFault fault = FaultOf(number, indexValue);
  if (fault == NumberFault::None) return true;
  return Ask("Die Rufnummer " + Quoted(number) + " " + FaultText(fault, indexValue) +
             ": So kann die Telefonanlage sie unter Kurzwahl " + entry.index +
             " nicht w\xE4hlen.\r\n\r\nTrotzdem \xFC" "bernehmen?");
}

bool MayClear(const ProgramState& state, int slot) {
  if (!IsEmergencyNumber(state.table.slots[slot].number)) return true;
  return Ask(EmergencyQuestion(state, slot, "leeren"));
}

bool MayMove(const ProgramState& state, int from, int to) {
  // At most one question: from is checked before to, and the answer about the first emergency
  // number found decides the whole move.
  for (int slot : {from, to})
    if (IsEmergencyNumber(state.table.slots[slot].number))
      return Ask(EmergencyQuestion(state, slot, "verschieben"));
  return true;
}

std::string NumberCheckReport(const ProgramState& state) {
  std::vector<std::string> faults;
  std::map<std::string, std::vector<std::string>> byNumber;
  std::vector<std::string> order;  // dialled forms, in the order first seen
  for (int row = 0, rows = RowsOfTable(); row < rows; ++row) {
    const DialEntry& entry = state.table.slots[row];
    // Empty entries are neither faults nor duplicates.
    if (entry.number.empty()) continue;
    const NumberFault fault = FaultOf(entry.number, IndexValue(entry));
    if (fault != NumberFault::None)
      faults.push_back(entry.index + ": " + Quoted(entry.number) + " " +
                       FaultText(fault, IndexValue(entry)));
    // Duplicates are compared by their dialled form, so numbers written differently but dialled
    // alike fall together. An entry whose dialled form is empty is left out of the duplicate
    // search, though it may already have been listed as a fault.
    const std::string dialled = DialledForm(entry.number);
    if (dialled.empty()) continue;
    std::vector<std::string>& indexes = byNumber[dialled];
    // order records each dialled form at its first sighting, so the report follows the table
    // rather than the map's sorted order.
    if (indexes.empty()) order.push_back(dialled);
    indexes.push_back(entry.index);
  }
  std::vector<std::string> twice;
  for (const std::string& dialled : order) {
    const std::vector<std::string>& indexes = byNumber[dialled];
    // A number held by a single entry is no duplicate.
    if (indexes.size() < 2) continue;
    std::string line = Quoted(dialled) + ": ";
    // Builds a line such as the quoted number followed by ": 104, 210", with the indexes in table
    // order.
    for (size_t i = 0; i < indexes.size(); ++i) line += (i ? ", " : "") + indexes[i];
    twice.push_back(line);
  }
  // With nothing to report, a single sentence says so.
  if (faults.empty() && twice.empty())
    return "Alle Rufnummern kann die Telefonanlage so w\xE4hlen, und keine steht doppelt im "
           "Verzeichnis.";
  std::string text = "Rufnummern gepr\xFC" "ft; ge\xE4ndert wurde nichts.\r\n";
  if (!faults.empty()) {
    text += "\r\nDiese Eintr\xE4ge kann die Telefonanlage so nicht w\xE4hlen:\r\n";
    AppendLines(text, faults);
  }
  if (!twice.empty()) {
    text += "\r\nDiese Rufnummern stehen mehrfach im Verzeichnis (mit ihren Kurzwahlen):\r\n";
    AppendLines(text, twice);
  }
  return text;
}

void CheckNumbers(ProgramState& state) {
  const std::string report = NumberCheckReport(state);
  // Information icon only: the report asks nothing and changes nothing.
  ShowMessage(kWindowTitle, report, kMbIconInformation);
}
