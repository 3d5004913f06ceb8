// The directory the import tests update: ten rows with a pinned entry (2),
// an emergency number (3) and two empty entries (1, 6).
#pragma once
#include <array>
#include <string>
#include <vector>
#include "directory/state/program_state.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_dialogs_import.h"
#include "tests/fakes/fake_system.h"

// Fills slots 0 to 9 and the window rows with the same cells, so rows and slots agree from the
// start. It empties the edit fields and copies table into savedTable, so the directory begins
// unmodified.
struct UpdateFixture {
  ProgramState state;
  UpdateFixture() {
    ResetFakeWindow();
    ResetFakeSystem();
    ResetFakeDialogs();
    ResetFakeImportDialog();
    // Slot 2 carries index 1102 and slot 3 the number 110. Slots 1 and 6 have an index but neither
    // number nor name.
    const std::vector<DialEntry> entries = {
        {"100", "0711 100", "Zentrale"}, {"101", "", ""},         {"1102", "0711 102", "Pforte"},
        {"103", "110", "Polizei"},       {"104", "0711 104", "Alt"}, {"105", "0711 105", "Empfang"},
        {"106", "", ""},                 {"107", "0711 4711-20", "M\xFCller"},
        {"108", "0711 108", "Lager"},    {"109", "0711 109", "Weg"},
    };
    std::vector<std::array<std::string, 3>> rows;
    for (size_t s = 0; s < entries.size(); ++s) {
      state.table.slots[s] = entries[s];
      rows.push_back({entries[s].index, entries[s].number, entries[s].name});
    }
    FakeWindowRows(rows);
    for (int id : {kIndexField, kNumberField, kNameField}) TheFakeWindow().fields[id] = "";
    state.speedDialFolder = "C:\\Daten\\";
    state.speedDialFileName = "Default.kw";
    state.savedTable = state.table;
  }
};
