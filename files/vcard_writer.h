// vCards (version 3.0, UTF-8, CR LF, lines folded at 75 octets between whole
// characters) of the directory's entries, for phones, Outlook and address
// books: one card per entry with a number (not 110/112), named as a person
// when the name reads "Nachname, Vorname", else as an organisation, the
// number as it is stored, and a note naming the speed-dial code.
#pragma once
#include <string>
#include "files/entry_table.h"

std::string VCardBytes(const DialTable& table);
// The note that names an entry's code ("Kurzwahl 150"); reading a card with
// it back puts the contact under that code again.
std::string SpeedDialNote(const std::string& code);
