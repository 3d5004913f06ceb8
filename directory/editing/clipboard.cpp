/*
 * Puts the chosen entries on the clipboard as tab-separated lines, and brings clipboard text in
 * through the contact import preview. Pasting checks the size first. It then adds the column
 * header when the text looks like this program's own copy, builds the preview, keeps only rows the
 * table names, and applies the import after the user confirms.
 */
#include "directory/editing/clipboard.h"

#include <string_view>
#include "directory/contacts/contact_import.h"
#include "directory/contacts/import_preview.h"
#include "directory/contacts/import_texts.h"
#include "directory/editing/choice.h"
#include "directory/state/dialogs.h"
#include "directory/state/window_ops.h"
#include "text/text.h"

namespace {
constexpr char kCopiedHeader[] = "Kurzwahl\tRufnummer\tName\r\n";

// A code as the directory writes it: 100..299 or a pinned 1100..1299.
bool LooksLikeCode(std::string_view cell) {
  // Length is checked before the digit check, so stoi below sees at most four digits.
  if (cell.size() != 3 && cell.size() != 4) return false;
  if (!AllDigits(cell)) return false;
  const int value = std::stoi(std::string(cell));
  return (value >= 100 && value <= 299) || (value >= 1100 && value <= 1299);
}

// Every line that holds text has a code in its first cell and two tabs.
bool IsOwnCopy(std::string_view text) {
  bool any = false;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // Moving one past each CR or LF makes CR LF yield an empty line, which the next check skips.
    start = end + 1;
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    // Only the presence of two tabs is checked, so a line with more tabs still passes.
    if (tab == std::string_view::npos || line.find('\t', tab + 1) == std::string_view::npos) return false;
    if (!LooksLikeCode(line.substr(0, tab))) return false;
    any = true;
  }
  // Text made only of line breaks is not counted as a copy and goes to the import unchanged.
  return any;
}

std::string TooLargeMessage() {
  // The limit is shown in whole MB, rounded down by integer division.
  return "Der Text in der Zwischenablage ist gr\xF6\xDF" "er als " + std::to_string(kMaxContactFileBytes / (1024 * 1024)) +
         " MB; so gro\xDF ist keine Kontaktliste.";
}
constexpr char kFailureMessage[] = "Kopieren in die Zwischenablage ist nicht gelungen. Bitte noch einmal versuchen.";
}  // namespace

std::string CopiedText(const DialTable& table, const std::vector<int>& slots) {
  std::string text;
  for (int slot : slots) {
    const DialEntry& entry = table.slots[slot];
    // The code comes first, so IsOwnCopy recognizes these lines when they are pasted back.
    text += entry.index + "\t" + entry.number + "\t" + entry.name + "\r\n";
  }
  return text;
}

std::string PastedTextForImport(const std::string& utf8) {
  return IsOwnCopy(utf8) ? kCopiedHeader + utf8 : utf8;
}

void CopyChosenEntries(ProgramState& state) {
  const std::vector<int> slots = ChosenSlots();
  if (slots.empty()) return;
  if (!PutClipboardText(CopiedText(state.table, slots)))
    ShowMessage(kWindowTitle, kFailureMessage, kMbIconError);
}

void PasteFromClipboard(ProgramState& state) {
  const std::string pasted = ClipboardTextUtf8();
  // The size is checked before any parsing, so oversized text never reaches the preview.
  if (static_cast<int64_t>(pasted.size()) > kMaxContactFileBytes) {
    ShowMessage(kWindowTitle, TooLargeMessage(), kMbIconError);
    return;
  }
  const std::string text = PastedTextForImport(pasted);
  ImportPreview preview = BuildImportPreview(state.table, ListRowCount(), text, kClipboardSource);
  // Pasted rows are a piece of the directory, not all of it: the entries
  // they do not name are no rows of this preview.
  std::erase_if(preview.rows, [](const ContactRow& row) { return row.verdict == ContactVerdict::NotInTable; });
  // Counting runs after the erase, so it sees only the rows that are left.
  CountTicked(preview);
  if (!preview.failure.empty()) {
    // The import names a file; here the text is the clipboard's.
    const std::string fileWords = "Die Datei " + std::string(kClipboardSource) + " kann";
    // rfind at position 0 tests for a prefix, e.g. "Die Datei Text aus der Zwischenablage kann
    // ..." becomes "Der Text aus der Zwischenablage kann ...".
    if (preview.failure.rfind(fileWords, 0) == 0)
      preview.failure = "Der " + preview.failure.substr(std::string("Die Datei ").size());
    ShowMessage(kWindowTitle, preview.failure, kMbIconError);
    return;
  }
  // The table changes only when the preview returns true; declining leaves every entry as it was.
  if (ShowImportPreview(preview, PreviewSummary(preview, kClipboardSource), state.table))
    ApplyImport(state, preview);
}
