// The entries as the window shows them: a slot in its list row and in the
// fields. Every change to the table reaches the window through here, so
// that row r keeps showing slot r.
#pragma once
#include "directory/state/program_state.h"

// Inside the table and shown by a row. Only such a slot can be chosen and
// edited: a slot without a row would take edits that nobody sees and no
// save writes.
bool SlotHasRow(int slot);
// How many rows show a slot of the table.
int RowsOfTable();
// The number and name of slot in the cells of its row.
void ShowEntryCells(const ProgramState& state, int slot);
// Every cell whose text differs between before and now.
void ShowChangedRows(const DialTable& before, const DialTable& now);
// The index, number and name of slot in the fields, which take typing only
// for a slot a row shows; empty for no slot.
void ShowEntryFields(const ProgramState& state, int slot);
// The current slot as the chosen entry: its row selected and scrolled into
// view, its entry in the fields.
void ShowChosenEntry(const ProgramState& state);
// Row becomes the current slot, selected, in view and in the fields, as a
// click would choose it. The command table has taken over the typing on
// the entry left.
void ChooseRow(ProgramState& state, int row);
// After number and name moved from slot from to slot to: both rows redrawn
// and to's selected and scrolled into view, so that an entry moved past the
// list's edge stays in sight. The index field names to; the number and name
// fields keep what they hold, typing included.
void ShowMovedEntry(const ProgramState& state, int from, int to);
