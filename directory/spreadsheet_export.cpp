/*
 * Writes the table as a ';'-separated file for spreadsheets. ExportLines builds the header and one
 * line for each filled slot. Both ExportBytes and ExportDirectory prefix the UTF-8 byte order mark
 * and convert each line from Windows-1252, ending it with CR LF. ExportDirectory asks for the
 * path, refuses the speed-dial file's own path, writes the file through WriteFileSafely and
 * reports the entry count.
 */
#include "directory/spreadsheet_export.h"

#include "directory/dialogs.h"
#include "directory/editing.h"
#include "files/safe_file.h"
#include "text/path_text.h"
#include "text/separated_values.h"
#include "text/text.h"
#include "text/windows1252.h"

namespace {
constexpr char kSeparator = ';';
constexpr char kHeader[] = "Kurzwahl;Rufnummer;Name";
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

std::string ExportedText(const std::string& path, size_t entries) {
  return std::to_string(entries) + (entries == 1 ? " Eintrag" : " Eintr\xE4ge") + " in " + path +
         " gespeichert.";
}
constexpr char kNotTheSpeedDialFile[] =
    "Die Tabelle kann nicht unter dem Namen der Kurzwahldatei gespeichert werden. "
    "Bitte einen anderen Namen w\xE4hlen.";

std::string ExportFailedText(const std::string& path) {
  return "Kann die Datei " + path + " nicht schreiben. Die Kurzwahldatei ist unver\xE4ndert.";
}
}  // namespace

std::vector<std::string> ExportLines(const DialTable& table) {
  std::vector<std::string> lines = {kHeader};
  for (int slot = 0; slot < kFileSlotCount; ++slot) {
    const DialEntry& entry = table.slots[slot];
    // A slot counts as filled when either its number or its name is non-empty, so a name without a
    // number is exported too.
    if (entry.number.empty() && entry.name.empty()) continue;
    lines.push_back(SeparatedField(entry.index, kSeparator) + kSeparator +
                    SeparatedField(entry.number, kSeparator) + kSeparator +
                    SeparatedField(entry.name, kSeparator));
  }
  return lines;
}

std::string ExportBytes(const DialTable& table) {
  std::string bytes = kUtf8Mark;
  for (const std::string& line : ExportLines(table)) bytes += Utf8FromWindows1252(line) + "\r\n";
  return bytes;
}

std::string SuggestedExportPath(const ProgramState& state) {
  std::string name = state.speedDialFileName;
  const size_t dot = name.rfind('.');
  // The test dot > 0 keeps a name whose only dot comes first; for example, ".kurz" gives
  // ".kurz.csv" while "Buero.txt" gives "Buero.csv".
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  if (name.empty()) name = "Kurzwahl";
  return state.speedDialFolder + name + ".csv";
}

void ExportDirectory(ProgramState& state) {
  const std::string path =
      ShowSaveFileDialog(kWindowTitle, SuggestedExportPath(state), "CSV-Datei (*.csv)|*.csv", "csv");
  if (path.empty()) return;
  // The table in place of the directory would lose it at the next load.
  if (SamePathText(path, SpeedDialPath(state))) {
    ShowMessage(kWindowTitle, kNotTheSpeedDialFile, kMbIconError);
    return;
  }
  // The lines are kept here rather than taken from ExportBytes, so their count can give the number
  // of entries.
  const std::vector<std::string> lines = ExportLines(state.table);
  std::string bytes = kUtf8Mark;
  for (const std::string& line : lines) bytes += Utf8FromWindows1252(line) + "\r\n";
  const std::string folder = FolderPart(path);
  const bool written =
      WriteFileSafely(folder, path, FreshFileTag(RemoveText(path, folder), FreshKind::Copy), bytes);
  if (!written) {
    ShowMessage(kWindowTitle, ExportFailedText(path), kMbIconError);
    return;
  }
  // Subtracting one leaves out the header; three filled slots give four lines, and the message
  // counts 3.
  ShowMessage(kWindowTitle, ExportedText(path, lines.size() - 1), kMbIconInformation);
}
