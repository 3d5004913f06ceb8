// A table that carries the directory's codes (its Kurzwahl column: our
// export, or a sheet made from it) is an update: each row is judged against
// the entry at its code, unchanged rows say so, changed ones say what they
// change, and entries the table does not name are listed and kept unless
// the user ticks them to be cleared. Deleting a row in the sheet never
// clears an entry by itself.
#pragma once
#include <string>
#include <vector>
#include "directory/contact_import.h"

// Whether rows name their entries by a code: the import updates.
bool NamesEntries(const std::vector<ContactRow>& rows);

enum class EntryChange { Empty, Same, Differs };
// The row against the entry at its code.
EntryChange CompareWithEntry(const DialEntry& entry, const ContactRow& row);

// Appends, as NotInTable rows, the filled entries of the first rowCount
// slots that no row names.
void AddEntriesNotInTable(const DialTable& table, int rowCount, ImportPreview& preview);

// The result column's text in pieces, shown with an arrow between them: a
// changing row as "ändert 107: 0711 4711-20" and "0711 4711-99" (the
// number, the name or both, before and after); any other row in one piece.
std::vector<std::string> VerdictPieces(const DialTable& table, const ContactRow& row);

// Whether Übernehmen puts the row into its entry (or clears it).
bool TakesRow(const ContactRow& row);
// Whether the user lets it: a row that changes or clears a filled entry is
// asked about as the editing commands ask (an emergency number replaced or
// removed).
bool MayTakeRow(const ProgramState& state, const ContactRow& row);

// The counts of an update, as the summary's last lines say them.
std::string UpdateCounts(const ImportPreview& preview);
