#include "directory/output/spreadsheet_export.h"

#include "directory/state/dialogs.h"
#include "directory/editing/editing.h"
#include "directory/output/export_target.h"
#include "files/contact_entries.h"
#include "files/router_phonebook_writer.h"
#include "files/safe_file.h"
#include "files/vcard_writer.h"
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
const char* const kEndings[] = {".xlsx", ".csv", ".vcf", ".xml"};
constexpr int kFormCount = 4;

const char* EndingOf(ExportForm form) { return kEndings[static_cast<int>(form)]; }

// What Excel and LibreOffice read as the start of a formula in a CSV cell.
// A blank before it keeps the cell text there, and reading the list back
// drops it, so a number such as "+49 711 123-45" still comes back as it is.
bool LooksLikeFormula(const std::string& text) {
  return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@');
}

bool HasEnding(const std::string& path, const std::string& ending) {
  return path.size() > ending.size() && SamePathText(path.substr(path.size() - ending.size()), ending);
}

size_t ContactCount(const DialTable& table) {
  size_t count = 0;
  for (int slot = 0; slot < kFileSlotCount; ++slot) count += IsContactEntry(table.slots[slot]) ? 1 : 0;
  return count;
}

// The file's bytes and how many entries it holds.
std::string FormBytes(const DialTable& table, ExportForm form, size_t& entries) {
  switch (form) {
    case ExportForm::Workbook:
      entries = ExportRows(table).size() - 1;
      return WorkbookExportBytes(table);
    case ExportForm::Csv:
      entries = ExportRows(table).size() - 1;
      return ExportBytes(table);
    case ExportForm::VCard:
      entries = ContactCount(table);
      return VCardBytes(table);
    case ExportForm::RouterPhoneBook:
      entries = ContactCount(table);
      return RouterPhoneBookBytes(table);
  }
  return {};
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
  ExportForm had;
  if (!FormOfEnding(path, had)) return path + wanted;
  if (had == form) return path;
  return path.substr(0, path.size() - std::string(EndingOf(had)).size()) + wanted;
}

bool FormOfEnding(const std::string& path, ExportForm& form) {
  for (int k = 0; k < kFormCount; ++k)
    if (HasEnding(path, kEndings[k])) {
      form = static_cast<ExportForm>(k);
      return true;
    }
  return false;
}

void ExportDirectory(ProgramState& state) {
  int chosenType = static_cast<int>(ExportForm::Workbook);
  const std::string suggested = SuggestedExportPath(state);
  const std::string chosen = ShowSaveFileDialog(kWindowTitle, suggested, kExportTypes, "xlsx", &chosenType);
  if (chosen.empty()) return;
  ExportForm form = chosenType >= 0 && chosenType < kFormCount ? static_cast<ExportForm>(chosenType)
                                                                : ExportForm::Workbook;
  // A name the user typed with a form's ending is that form, whatever type
  // the dialog shows: the file must appear under the name given. The
  // suggested name left as it was follows the chosen type.
  if (chosen != suggested) FormOfEnding(chosen, form);
  // Otherwise the ending follows the chosen type; the dialog asked only about the name it showed.
  const std::string path = PathForForm(chosen, form);
  // The speed-dial file picked in the dialog is told, not written beside.
  if (path != chosen && RefuseSpeedDialFile(state, chosen)) return;
  if (RefuseSpeedDialFile(state, path)) return;
  if (path != chosen && FileSizeOf(path) != -1 &&
      ShowMessage(kWindowTitle, ReplaceQuestion(path), kMbYesNo | kMbIconWarning | kMbDefaultSecond) != kIdYes)
    return;
  size_t entries = 0;
  const std::string bytes = FormBytes(state.table, form, entries);
  const std::string folder = FolderPart(path);
  const bool written =
      WriteFileSafely(folder, path, FreshFileTag(RemoveText(path, folder), FreshKind::Copy), bytes);
  if (!written) {
    ShowMessage(kWindowTitle, ExportFailedText(path), kMbIconError);
    return;
  }
  ShowMessage(kWindowTitle, ExportedText(path, entries), kMbIconInformation);
}
