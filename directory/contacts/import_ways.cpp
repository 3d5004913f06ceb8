/*
 * Both ways in end in ImportContactFile: the open dialog, and a file dropped on the window. The
 * program state keeps the last path and file type, so the next dialog starts there.
 */
#include "directory/contacts/import_ways.h"

#include "directory/contacts/contact_import.h"
#include "directory/state/dialogs.h"
#include "directory/state/window_ops.h"

const char kContactFilePattern[] =
    "Kontakte und Tabellen (*.xlsx, *.ods, *.csv, *.txt, *.vcf, *.xml)|*.xlsx;*.ods;*.csv;*.txt;*.vcf;*.xml|"
    "Alle Dateien (*.*)|*.*";

bool HasContactExtension(std::string_view path) {
  const size_t dot = path.rfind('.');
  // A dot followed by a path separator belongs to a folder name, so a path like "a.b\file" has no
  // extension.
  if (dot == std::string_view::npos || path.find_first_of("\\/", dot) != std::string_view::npos) return false;
  std::string extension;
  // Lowercases ASCII letters only, so "CSV" and "Csv" match.
  for (char c : path.substr(dot + 1)) extension += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const char* known : {"xlsx", "ods", "csv", "txt", "vcf", "xml"})
    if (extension == known) return true;
  return false;
}

void ImportContacts(ProgramState& state) {
  // The first time the speed-dial file's folder; then the file chosen last.
  const std::string start = state.importPath.empty() ? state.speedDialFolder : state.importPath;
  int pattern = state.importPattern;
  const std::string path = ShowOpenFileDialog(kWindowTitle, start, kContactFilePattern, pattern, &pattern);
  // A cancelled dialog gives an empty path and leaves the remembered path and type unchanged.
  if (path.empty()) return;
  state.importPath = path;
  state.importPattern = pattern;
  ImportContactFile(state, path);
}

void ImportDroppedContacts(ProgramState& state) {
  const std::string dropped = DroppedFilePath();
  if (!dropped.empty()) ImportContactFile(state, dropped);
}
