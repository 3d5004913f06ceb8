// Reading a contact file of any kind the user may pick, recognised by its
// content: a table (CSV or tab-separated text of a spreadsheet or mail
// program), vCards, or a router's phone book (XML). Each contact comes as a
// ContactCard; files/contact_rule.h makes it an entry's number and name.
#pragma once
#include <string_view>
#include "files/contact_list.h"

// Everything the bytes hold, within the limits of files/contact_list.h (a
// fault empties the
// cards).
ContactFile ReadContactFileBytes(std::string_view bytes);
