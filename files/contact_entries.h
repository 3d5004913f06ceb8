// Which entries go out to phones, address books and the router, and the
// speed-dial code under which a telephone user reaches each.
#pragma once
#include <string>
#include "files/entry_table.h"

// An entry with a number, but not the emergency numbers 110 and 112, which
// every phone dials without a contact.
bool IsContactEntry(const DialEntry& entry);
// The code as dialled: the last three digits of the index (a pinned 1105 is
// dialled as 105).
std::string DialledCode(const DialEntry& entry);
