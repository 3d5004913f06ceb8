// What the import preview tells the user: the summary above its list, each
// row's verdict.
#pragma once
#include <string>
#include "directory/contacts/import_preview.h"

// Why a row is not taken (or where it goes), as the preview says it.
std::string VerdictText(const DialTable& table, const ContactRow& row);
// The lines above the preview's list: what was read and what will happen.
std::string PreviewSummary(const ImportPreview& preview, const std::string& path);

