// Writing the directory for a spreadsheet program (Ctrl+E): every filled
// entry as "Kurzwahl", "Rufnummer", "Name". First choice an Excel workbook
// of text cells, which a spreadsheet opens with every number as written;
// second a CSV file, UTF-8 with a byte order mark (German Excel then opens
// it by double click with its umlauts, whatever code page Windows uses),
// ';'-separated, CR LF, whose plain digit strings a spreadsheet takes for
// numbers. Besides, vCards for phones and address books and the router's
// phone book (files/vcard_writer.h, files/router_phonebook_writer.h). The
// speed-dial file is not touched.
#pragma once
#include <string>
#include <vector>
#include "directory/state/program_state.h"
#include "files/xlsx_workbook.h"

// The forms, in the order of the save dialog's list of types.
enum class ExportForm { Workbook = 0, Csv = 1, VCard = 2, RouterPhoneBook = 3 };
inline constexpr char kExportTypes[] =
    "Excel-Arbeitsmappe (*.xlsx)|*.xlsx|CSV-Datei (*.csv)|*.csv|vCard (*.vcf)|*.vcf|"
    "Telefonbuch f\xFCr den Router (*.xml)|*.xml";

// Header and one row per filled entry, in Windows-1252, as they are.
SheetRows ExportRows(const DialTable& table);
// The CSV lines in Windows-1252, header first, without line ends. A field
// that a spreadsheet would take for a formula (beginning with = + - @)
// starts with a blank, which keeps it text there and which reading the
// list back drops.
std::vector<std::string> ExportLines(const DialTable& table);
// The CSV file's bytes: byte order mark, each line in UTF-8 with CR LF.
std::string ExportBytes(const DialTable& table);
// The workbook's bytes: one sheet "Kurzwahl" of text cells.
std::string WorkbookExportBytes(const DialTable& table);
// The name the save dialog suggests: the speed-dial file's, ending in .xlsx.
std::string SuggestedExportPath(const ProgramState& state);
// The path with the ending of the form: kept when it has it, the other
// form's ending replaced, any other name given it in addition.
std::string PathForForm(const std::string& path, ExportForm form);
// The form whose ending the path has, if any.
bool FormOfEnding(const std::string& path, ExportForm& form);
// Ctrl+E: save dialog, then the file; a failure is told.
void ExportDirectory(ProgramState& state);
