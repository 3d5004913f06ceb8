#include "directory/output/spreadsheet_export.h"

#include "directory/state/dialogs.h"
#include "directory/editing/editing.h"
#include "directory/output/export_target.h"
#include "files/safe_file.h"
#include "system/system.h"
#include "text/path_text.h"
#include "text/separated_values.h"
#include "text/text.h"
#include "text/utf8.h"
#include "text/windows1252.h"

namespace {
constexpr char kSeparator = ';';
constexpr char kSheetName[] = "Kurzwahl";
const char* const kHeader[] = {"Kurzwahl", "Rufnummer", "Name"};

// In the order of ExportForm and of kExportTypes.
const char* const kEndings[] = {".xlsx", ".csv"};

const char* EndingOf(ExportForm form) { return kEndings[static_cast<int>(form)]; }

// What Excel and LibreOffice read as the start of a formula in a CSV cell.
// A blank before it keeps the cell text there, and reading the list back
// drops it, so a number such as "+49 711 123-45" still comes back as it is.
bool LooksLikeFormula(const std::string& text) {
  return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@');
}

std::string ReplaceQuestion(const std::string& path) {
  return "Die Datei " + path + " ist schon vorhanden.\r\nSoll sie ersetzt werden?";
}

std::string ExportedText(const std::string& path, size_t entries) {
  return std::to_string(entries) + (entries == 1 ? " Eintrag" : " Eintr\xE4ge") + " in " + path +
         " gespeichert.";
}

std::string ExportFailedText(const std::string& path) {
  return "Kann die Datei " + path + " nicht schreiben. Die Kurzwahldatei ist unver\xE4ndert.";
}
}  // namespace

SheetRows ExportRows(const DialTable& table) {
  SheetRows rows = {{std::begin(kHeader), std::end(kHeader)}};
  for (int slot = 0; slot < kFileSlotCount; ++slot) {
    const DialEntry& entry = table.slots[slot];
    if (entry.number.empty() && entry.name.empty()) continue;
    rows.push_back({entry.index, entry.number, entry.name});
  }
  return rows;
}

std::vector<std::string> ExportLines(const DialTable& table) {
  std::vector<std::string> lines;
  for (const std::vector<std::string>& row : ExportRows(table)) {
    std::string line;
    for (size_t column = 0; column < row.size(); ++column) {
      if (column > 0) line += kSeparator;
      line += SeparatedField(LooksLikeFormula(row[column]) ? " " + row[column] : row[column], kSeparator);
    }
    lines.push_back(line);
  }
  return lines;
}

std::string WorkbookExportBytes(const DialTable& table) { return WorkbookBytes(kSheetName, ExportRows(table)); }

std::string ExportBytes(const DialTable& table) {
  std::string bytes(kUtf8ByteOrderMark);
  for (const std::string& line : ExportLines(table)) bytes += Utf8FromWindows1252(line) + "\r\n";
  return bytes;
}

std::string SuggestedExportPath(const ProgramState& state) {
  std::string name = state.speedDialFileName;
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  if (name.empty()) name = "Kurzwahl";
  return state.speedDialFolder + name + EndingOf(ExportForm::Workbook);
}

std::string PathForForm(const std::string& path, ExportForm form) {
  const std::string wanted = EndingOf(form);
  for (const char* ending : kEndings) {
    const size_t length = std::string(ending).size();
    if (path.size() <= length || !SamePathText(path.substr(path.size() - length), ending)) continue;
    if (ending == wanted) return path;
    return path.substr(0, path.size() - length) + wanted;
  }
  return path + wanted;
}

void ExportDirectory(ProgramState& state) {
  int chosenType = static_cast<int>(ExportForm::Workbook);
  const std::string chosen =
      ShowSaveFileDialog(kWindowTitle, SuggestedExportPath(state), kExportTypes, "xlsx", &chosenType);
  if (chosen.empty()) return;
  const ExportForm form = chosenType == static_cast<int>(ExportForm::Csv) ? ExportForm::Csv : ExportForm::Workbook;
  // The ending follows the chosen type; the dialog asked only about the name it showed.
  const std::string path = PathForForm(chosen, form);
  // The speed-dial file picked in the dialog is told, not written beside.
  if (path != chosen && RefuseSpeedDialFile(state, chosen)) return;
  std::string keptNote;
  if (!ClearExportTarget(state, path, keptNote)) return;
  if (path != chosen && FileSizeOf(path) != -1 &&
      ShowMessage(kWindowTitle, ReplaceQuestion(path), kMbYesNo | kMbIconWarning | kMbDefaultSecond) != kIdYes)
    return;
  const size_t entries = ExportRows(state.table).size() - 1;
  const std::string bytes =
      form == ExportForm::Workbook ? WorkbookExportBytes(state.table) : ExportBytes(state.table);
  const std::string folder = FolderPart(path);
  const bool written =
      WriteFileSafely(folder, path, FreshFileTag(RemoveText(path, folder), FreshKind::Copy), bytes);
  if (!written) {
    ShowMessage(kWindowTitle, ExportFailedText(path), kMbIconError);
    return;
  }
  ShowMessage(kWindowTitle, ExportedText(path, entries) + keptNote, kMbIconInformation);
}
