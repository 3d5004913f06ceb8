/*
 * Maps speed-dial numbers and typed text to table rows. Pinned entries carry index values
 * kPinnedOffset higher (1100..1299), and RowOfSpeedDial accepts both forms. SpeedDialRefusal
 * checks the dialog's text; GoToSpeedDial passes it through RefusalOf, and MoveTargetRefusal in
 * move_to builds on it. TypedRow and NextFreeRow search through FirstRowFrom, which wraps around
 * the table.
 */
#include "directory/finding/navigation.h"

#include "directory/state/dialogs.h"
#include "directory/editing/editing.h"
#include "directory/state/entry_view.h"
#include "directory/state/navigation_ops.h"
#include "directory/state/window_ops.h"
#include "text/find_match.h"
#include "text/text.h"

namespace {
constexpr int kFirstSpeedDial = 100;
constexpr int kLastSpeedDial = 299;
constexpr int kPinnedOffset = 1000;

bool StartsWithFolded(std::string_view text, std::string_view start) {
  // Compares letter by letter after FoldGermanLetter, so case does not matter; a text shorter than
  // the prefix never matches.
  if (start.size() > text.size()) return false;
  for (size_t i = 0; i < start.size(); ++i)
    if (FoldGermanLetter(text[i]) != FoldGermanLetter(start[i])) return false;
  return true;
}

// Two bands are accepted, 100..299 and 1100..1299; 300..1099 is refused.
bool InSpeedDialRange(int value) {
  return (value >= kFirstSpeedDial && value <= kLastSpeedDial) ||
         (value >= kFirstSpeedDial + kPinnedOffset && value <= kLastSpeedDial + kPinnedOffset);
}

std::string Blankless(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (c != ' ' && c != '\t') kept += c;
  return kept;
}

// The first row, from row start on and wrapping around, that matches.
template <typename Match>
int FirstRowFrom(int start, Match matches) {
  const int rows = RowsOfTable();
  if (rows <= 0) return -1;
  // A start outside the table becomes 0: for example no current slot (-1 + 1) or the slot after
  // the last row.
  if (start < 0 || start >= rows) start = 0;
  for (int i = 0; i < rows; ++i) {
    const int row = (start + i) % rows;
    if (matches(row)) return row;
  }
  return -1;
}

std::string RefusalOf(const void* context, const std::string& typed) {
  return SpeedDialRefusal(*static_cast<const ProgramState*>(context), typed);
}
}  // namespace

int RowOfSpeedDial(const ProgramState& state, int speedDial) {
  if (!InSpeedDialRange(speedDial)) return -1;
  // Values below kPinnedAbove also match their form kPinnedOffset higher; other values match only
  // themselves.
  const int pinnedForm = speedDial < kPinnedAbove ? speedDial + kPinnedOffset : speedDial;
  for (int row = 0, rows = RowsOfTable(); row < rows; ++row) {
    const int value = IndexValue(state.table.slots[row]);
    // The first row whose index value matches wins.
    if (value == speedDial || value == pinnedForm) return row;
  }
  return -1;
}

std::string SpeedDialRefusal(const ProgramState& state, const std::string& typed) {
  const std::string text = Blankless(typed);
  // The four-digit limit keeps ParseNumber to short texts; the range check then refuses anything
  // outside both bands.
  if (!AllDigits(text) || text.size() > 4 || !InSpeedDialRange(ParseNumber(text)))
    return "Bitte eine Kurzwahl von 100 bis 299 eingeben (feste Eintr\xE4ge: 1100 bis 1299).";
  if (RowOfSpeedDial(state, ParseNumber(text)) < 0)
    return "Die Kurzwahl " + text + " steht nicht in der Kurzwahldatei.";
  return {};
}

int TypedRow(const ProgramState& state, std::string_view typed) {
  if (typed.empty()) return -1;
  // One character searches from the row after the current one, so pressing the same key again
  // steps to the next match; longer text includes the current row, so typing more can keep the
  // current match.
  const int start = typed.size() == 1 ? state.currentSlot + 1 : state.currentSlot;
  if (AllDigits(typed)) {
    // A whole speed-dial number with an entry is taken first; otherwise the index prefix decides,
    // so "10" finds the next index that starts with 10.
    if (typed.size() <= 4 && InSpeedDialRange(ParseNumber(typed))) {
      const int row = RowOfSpeedDial(state, ParseNumber(typed));
      if (row >= 0) return row;
    }
    return FirstRowFrom(start, [&](int row) {
      // compare returns 0 only when the index begins with typed; an index shorter than typed never
      // matches.
      return state.table.slots[row].index.compare(0, typed.size(), typed) == 0;
    });
  }
  return FirstRowFrom(start, [&](int row) { return StartsWithFolded(state.table.slots[row].name, typed); });
}

int NextFreeRow(const ProgramState& state) {
  return FirstRowFrom(state.currentSlot + 1, [&](int row) {
    const DialEntry& entry = state.table.slots[row];
    // Free means no number, no name and not pinned.
    return entry.number.empty() && entry.name.empty() && !IsPinned(entry);
  });
}

void GoToSpeedDial(ProgramState& state) {
  const std::string typed = AskSpeedDialNumber({RefusalOf, &state});
  if (typed.empty()) return;
  const int row = RowOfSpeedDial(state, ParseNumber(Blankless(typed)));
  if (row < 0) return;
  ChooseRow(state, row);
  // The list keeps the keyboard: one goes to an entry as often to clear or
  // move it (Entf, arrows) as to edit it (Enter or F2), and Entf in the
  // number field would silently delete a digit instead.
  FocusList();
}

void ChooseNextFree(ProgramState& state) {
  const int row = NextFreeRow(state);
  if (row < 0) {
    ShowMessage(kWindowTitle, kNoFreeEntry, kMbIconInformation);
    return;
  }
  ChooseRow(state, row);
  // The number field takes the keyboard, so what is typed next goes into the free entry.
  FocusField(kNumberField);
}

void ChooseTypedEntry(ProgramState& state) {
  const int row = TypedRow(state, TypedListText());
  if (row >= 0) ChooseRow(state, row);
}
