// Contact tables as spreadsheet and mail programs save them (CSV with ';' or
// ',', Excel's tab-separated text): the header row tells which program wrote
// it, and that program's table of column names which column holds what.
#pragma once
#include "files/contact_list.h"
#include "files/contact_text.h"

// The rows of the text as contacts into file (source, separator, empty
// rows, an unclosed quote, or the fault).
void ReadContactTable(const ContactText& text, ContactFile& file);
