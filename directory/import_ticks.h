// The user steers the import preview with a tick on every row that can be
// taken: ticked at first as the placement takes it (a number a spreadsheet
// probably changed, and an entry the table does not name, unticked). A row
// left out for want of free entries, ticked, takes the next free entry that
// no ticked row holds; Übernehmen takes exactly the ticked rows.
#pragma once
#include <cstddef>
#include <string>
#include "directory/contact_import.h"

// Whether the row has a tick box.
bool Tickable(const ContactRow& row);
// The placement's ticks, and the counts of what is ticked.
void TickAsPlaced(ImportPreview& preview);
// Ticks or unticks the row. False when the tick cannot be set (no free
// entry is left): why then says so, and nothing changes.
bool TickRow(const DialTable& table, int rowCount, ImportPreview& preview, size_t row, bool ticked,
             std::string& why);
// The counts of the preview (taken, changes, tickToTake ...) after ticks.
void CountTicked(ImportPreview& preview);
