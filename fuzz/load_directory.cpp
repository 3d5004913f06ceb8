// Properties of loading any bytes as a speed-dial file and writing it back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "directory/state/program_state.h"
#include "files/speed_dial_file.h"
#include "tests/fakes/fake_system.h"

// Aborts on a broken property so that the fuzzer records the input as a crash; the do/while lets
// the macro stand as one statement after an if.
#define REQUIRE(condition) \
  do {                     \
    if (!(condition)) std::abort(); \
  } while (0)

namespace {
struct Row {
  std::string index, number, name;
};

// Loads path from the fake file system into state.table and returns, in the order the loader
// reports them, the rows it hands to the callback; report is overwritten with the load's result.
std::vector<Row> Load(ProgramState& state, const std::string& path, LoadReport& report) {
  std::vector<Row> rows;
  TextFile file;
  // An open that fails aborts, since every path given here has just been put into the fake file
  // system.
  REQUIRE(OpenForReading(path, file));
  report = LoadDirectory(state.table, file, [&rows](const std::string& i, const std::string& n,
                                              const std::string& m) { rows.push_back({i, n, m}); });
  return rows;
}

std::string Write(const ProgramState& state, const std::string& path) {
  // The saved bytes are kept under path in the fake file map, so a later Load can read them back.
  TheFakeSystem().files[path] = DirectoryBytes(state.table);
  return TheFakeSystem().files[path];
}

bool HoldsLineBreakOrSeparator(const std::string& text) {
  // The length 4 keeps the NUL in the set; a plain literal would end the set just before it.
  return text.find_first_of(std::string("\r\n;\0", 4)) != std::string::npos;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetFakeSystem();
  TheFakeSystem().files["in.kw"] = std::string(reinterpret_cast<const char*>(data), size);

  ProgramState state;
  LoadReport report;
  const std::vector<Row> rows = Load(state, "in.kw", report);

  // Row r shows slot r, and nothing lies beyond the file's 200 slots.
  REQUIRE(rows.size() <= kFileSlotCount);
  // Row r must hold exactly what the table keeps in slot r.
  for (size_t r = 0; r < rows.size(); ++r) {
    const DialEntry& entry = state.table.slots[r];
    REQUIRE(rows[r].index == entry.index && rows[r].number == entry.number && rows[r].name == entry.name);
  }
  // Every slot from rows.size() up to kSlotCount must stay empty.
  for (size_t slot = rows.size(); slot < kSlotCount; ++slot) {
    const DialEntry& entry = state.table.slots[slot];
    REQUIRE(entry.index.empty() && entry.number.empty() && entry.name.empty());
  }
  for (const DialEntry& entry : state.table.slots)
    REQUIRE(!HoldsLineBreakOrSeparator(entry.index) && !HoldsLineBreakOrSeparator(entry.number) &&
            !HoldsLineBreakOrSeparator(entry.name));
  REQUIRE(IsTableSlot(report.lastSlot));
  REQUIRE(report.lineNumbers.size() <= kMaxReportedLines);
  // Each listed line is a dropped one, but the list is capped, so the count may run past it.
  REQUIRE(report.droppedCount >= static_cast<int64_t>(report.lineNumbers.size()));
  for (size_t i = 1; i < report.lineNumbers.size(); ++i)
    REQUIRE(report.lineNumbers[i - 1] < report.lineNumbers[i]);
  // Every file the load opened must be closed again.
  REQUIRE(TheFakeSystem().openFiles == 0);

  // The same bytes handed out in small pieces load the same: a line is read
  // past only once its start alone decides it.
  if (size > 0) {
    // The first byte picks a chunk of 1 to 13 bytes; for example, 20 gives 1 + 20 % 13 = 8.
    TheFakeSystem().readChunk = 1 + data[0] % 13;
    ProgramState pieces;
    LoadReport piecesReport;
    const std::vector<Row> piecesRows = Load(pieces, "in.kw", piecesReport);
    // Set back to -1 before the round trip below.
    TheFakeSystem().readChunk = -1;
    REQUIRE(piecesRows.size() == rows.size());
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const DialEntry& a = state.table.slots[slot];
      const DialEntry& b = pieces.table.slots[slot];
      REQUIRE(a.index == b.index && a.number == b.number && a.name == b.name);
    }
    REQUIRE(piecesReport.lastSlot == report.lastSlot);
    REQUIRE(piecesReport.lineNumbers == report.lineNumbers && piecesReport.droppedCount == report.droppedCount);
    REQUIRE(piecesReport.cutLineNumbers == report.cutLineNumbers && piecesReport.cutCount == report.cutCount);
  }

  // What a save writes loads back into the same table, and is written again
  // byte for byte, with nothing left to report.
  const std::string written = Write(state, "out.kw");
  ProgramState again;
  LoadReport secondReport;
  const std::vector<Row> secondRows = Load(again, "out.kw", secondReport);
  REQUIRE(secondRows.size() == rows.size());
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const DialEntry& a = state.table.slots[slot];
    const DialEntry& b = again.table.slots[slot];
    REQUIRE(a.index == b.index && a.number == b.number && a.name == b.name);
  }
  // A table that was just written holds nothing the loader needs to drop.
  REQUIRE(secondReport.droppedCount == 0);
  // Writing the reloaded table must give the same bytes again, so a save followed by a load
  // changes nothing.
  REQUIRE(Write(again, "again.kw") == written);
  return 0;
}
