// The directory as the phone book a common German home router imports
// (XML, UTF-8): <phonebooks><phonebook name="Kurzwahl"> with one <contact>
// per entry with a number (not 110/112), its name as realName and its number
// as the work number, so that the cordless phones on the router show the
// same names.
#pragma once
#include <string>
#include "files/entry_table.h"

std::string RouterPhoneBookBytes(const DialTable& table);
