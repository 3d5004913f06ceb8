// What the import preview tells the user: the summary above its list, each
// row's verdict.
#pragma once
#include <string>
#include <vector>
#include "directory/contacts/import_preview.h"

// Why a row is not taken (or where it goes), as the preview says it.
std::string VerdictText(const DialTable& table, const ContactRow& row);
// Where the row stands in the file, as the preview lists it: its line, or
// "Nr. 3" where contacts share lines.
std::string RowPlace(const ContactRow& row);
// The code of the entry the row names or goes into, as the preview lists
// it; empty for a row that names none.
std::string RowCode(const DialTable& table, const ContactRow& row);
// The lines above the preview's list: what was read and what will happen.
std::string PreviewSummary(const ImportPreview& preview, const std::string& path);
// The result column's text in pieces, shown with an arrow between them: a
// changing row as "ändert 107: 0711 4711-20" and "0711 4711-99" (the
// number, the name or both, before and after); any other row in one piece.
std::vector<std::string> VerdictPieces(const DialTable& table, const ContactRow& row);
// The counts of an update, as the summary's last lines say them.
std::string UpdateCounts(const ImportPreview& preview);
