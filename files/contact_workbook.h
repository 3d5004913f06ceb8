// A workbook's sheet as a contact table: its rows go through the same
// header names and the same contact rule as a table saved as CSV, and each
// contact keeps the sheet's row number.
#pragma once
#include "files/contact_file.h"
#include "files/workbook_reader.h"

// The contacts of the sheet's rows (the book must have been read without a
// fault); file.fault as for a table.
ContactFile ContactFileOfWorkbook(const Workbook& book);
