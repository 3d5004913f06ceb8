// The question before an import changes a pinned entry or replaces or
// clears an emergency number (110, 112), as the editing commands ask before
// such a change.
#pragma once
#include <string>
#include <vector>
#include "directory/contacts/import_preview.h"
#include "directory/state/program_state.h"

// Whether taking the row changes or clears a filled pinned entry, or takes
// an emergency number out of its entry (replaced by another, or cleared).
bool ChangesGuardedEntry(const DialTable& table, const ContactRow& row);
// The question naming each such row's entry, before and after.
std::string GuardedEntriesQuestion(const DialTable& table, const std::vector<const ContactRow*>& rows);
// Asks once when the taken rows of preview change such entries; true when
// the user answers "Ja". Nothing to ask: true.
bool MayChangeGuardedEntries(const ProgramState& state, const ImportPreview& preview);
