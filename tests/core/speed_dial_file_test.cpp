/*
 * Tests loading and saving the 200-slot speed-dial table, plus the German warnings built from a
 * load's report. Load puts the given bytes into the fake system and opens them as a TextFile. It
 * then runs LoadDirectory, whose callback records every row it hands out as "index;number;name".
 * Save renders the same table with DirectoryBytes. Between them the cases check row order, hole
 * filling, which line wins a slot, the report's line lists and cap, independence from read chunk
 * sizes, read failures, and the exact saved bytes.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "directory/storage/load_warning.h"
#include "directory/state/program_state.h"
#include "files/speed_dial_file.h"
#include "tests/fakes/fake_system.h"

namespace {
// The one path Load and the read-error test put into the fake system and open again.
const std::string kPath = "C:\\Tel\\ets.kw";
const std::string kSavedPath = "C:\\Tel\\saved.kw";

// What one load leaves behind: the filled table, the rows the callback saw, and the report
// LoadDirectory returned.
struct Loaded {
  ProgramState state;
  std::vector<std::string> rows;  // "index;number;name" per addRow call, in order
  LoadReport report;
};

// chunk: each read of the system returns at most this many bytes (-1: all).
Loaded Load(const std::string& bytes, int64_t chunk = -1) {
  // The reset comes before the file and readChunk are set, so state from an earlier test cannot
  // leak into this load.
  ResetFakeSystem();
  TheFakeSystem().files[kPath] = bytes;
  TheFakeSystem().readChunk = chunk;
  Loaded loaded;
  TextFile file;
  // REQUIRE stops the test at once if the fake open fails, instead of loading from an unopened
  // file.
  REQUIRE(OpenForReading(kPath, file));
  // The callback runs once per row, in slot order as the tests expect. Each call is flattened into
  // one string so whole row lists compare with a single ==.
  loaded.report = LoadDirectory(loaded.state.table, file, [&loaded](const std::string& index,
                                                              const std::string& number,
                                                              const std::string& name) {
    loaded.rows.push_back(index + ";" + number + ";" + name);
  });
  // Closing is LoadDirectory's job: the caller only opens the file and never closes it.
  CHECK(TheFakeSystem().openFiles == 0);  // the load closes the file
  return loaded;
}

// Save looks only at the table, so flags such as modified cannot change the bytes.
std::string Save(const ProgramState& state) { return DirectoryBytes(state.table); }

// A file as the telephone software writes it: 200 lines in slot order, some
// pinned, some empty, with blanks and umlauts kept as they are.
std::string ExpectedForm() {
  // Every slot gets exactly one line, so the file ends at slot 199 and needs no padding.
  std::string bytes;
  for (int slot = 0; slot < 200; ++slot) {
    // Slots 3, 10, 17 and so on are pinned and take index 1100 + slot, e.g. "1103". All other
    // slots take 100 + slot, e.g. "100".
    const bool pinned = slot % 7 == 3;
    std::string line = std::to_string((pinned ? 1100 : 100) + slot) + ";";
    // A filled slot's number is "0", then 4711 + slot, then " 2"; slot 0 gives "04711 2". Slots 4,
    // 9, 14 and so on stay empty and get "index;;".
    if (slot % 5 != 4)
      line.append("0").append(std::to_string(4711 + slot)).append(" 2;M\xFCller, B\xE4ren Nr ").append(std::to_string(slot));
    else
      line += ";";
    // CR LF after every line, the last one included, because that is also what a save writes.
    bytes += line + "\r\n";
  }
  return bytes;
}

// Joins lines the way a save writes them: CR LF after each line, the last one included.
std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}
}  // namespace

TEST_CASE("A file of the expected form gives 200 rows in order and is saved byte for byte") {
  const std::string bytes = ExpectedForm();
  Loaded loaded = Load(bytes);
  REQUIRE(loaded.rows.size() == 200);
  size_t start = 0;
  for (int row = 0; row < 200; ++row) {
    // Cuts the input at each CR LF, so every row must equal its input line byte for byte.
    const size_t end = bytes.find("\r\n", start);
    CHECK(loaded.rows[row] == bytes.substr(start, end - start));
    start = end + 2;
  }
  // Slot 3 is pinned in ExpectedForm, so its index keeps the 1100 base.
  CHECK(loaded.state.table.slots[3].index == "1103");  // pinned keeps its four digits
  // lastSlot is the slot of the last placeable line, which here is slot 199.
  CHECK(loaded.report.lastSlot == 199);
  CHECK(loaded.report.droppedCount == 0);
  CHECK(loaded.report.lineNumbers.empty());
  // Loading alone never marks the state as changed.
  CHECK_FALSE(loaded.state.modified);
  CHECK(Save(loaded.state) == bytes);
}

TEST_CASE("Every list row shows the slot a save writes at its position") {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> rows;
    std::vector<int64_t> reported;
    // The expected value of report.lastSlot.
    int currentSlot;
  };
  // The length 11 is given explicitly because the const char* constructor would stop at the
  // embedded NUL. The 11 bytes are "100;a" (5), the NUL (1), "b;c" (3) and CR LF (2).
  const std::string nul("100;a\0b;c\r\n", 11);
  const Case cases[] = {
      {"empty file", "", {}, {}, 0},
      {"out of order", "101;b;B\r\n100;a;A\r\n", {"100;a;A", "101;b;B"}, {}, 0},
      {"105 then 1105: the later wins, the earlier is reported",
       "105;x;X\r\n1105;y;Y\r\n",
       {"100;;", "101;;", "102;;", "103;;", "104;;", "1105;y;Y"}, {1}, 5},
      {"1105 then 105", "1105;y;Y\r\n105;x;X\r\n",
       {"100;;", "101;;", "102;;", "103;;", "104;;", "105;x;X"}, {1}, 5},
      {"holes get the index of their position", "102;c;C\r\n100;a;A\r\n",
       {"100;a;A", "101;;", "102;c;C"}, {}, 0},
      {"105 alone", "105", {"100;;", "101;;", "102;;", "103;;", "104;;", "105;;"}, {}, 5},
      {"a name with ; keeps the text before it", "100;0 1;Nord;S\xFC" "d;x\r\n",
       {"100;0 1;Nord"}, {}, 0},
      {"blanks and signs of the index are kept", " 101;a;b\r\n+100;c;d\r\n",
       {"+100;c;d", " 101;a;b"}, {}, 0},
      {"LF line ends", "100;a;A\n101;b;B\n", {"100;a;A", "101;b;B"}, {}, 1},
      {"CR line ends", "100;a;A\r101;b;B\r", {"100;a;A", "101;b;B"}, {}, 1},
      {"no final line end", "100;a;A\r\n101;b;B", {"100;a;A", "101;b;B"}, {}, 1},
      {"LF CR is two line ends, the empty line is not reported", "100;a;A\n\r101;b;B\r\n",
       {"100;a;A", "101;b;B"}, {}, 1},
      {"a NUL ends the line, the rest is a line of its own", nul, {"100;a;"}, {2}, 0},
      {"unplaceable lines are reported, empty and ;; lines are not",
       Lines({"Index;Rufnummer;Name", "", ";;", "99;a;b", "100;a;A", "300;spare", "1300;spare",
              "1000;x", "1099;x", "1001;x", "1400;x", ";;x", "-100;x", "2147483748;x", "101;b;B"}),
       {"100;a;A", "101;b;B"}, {1, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 1},
      {"the current slot is the last placeable line, not the last line",
       "150;a\r\nKopfzeile\r\n\r\n",
       [] {
         // Builds the 50 holes "100;;" to "149;;" below slot 50, followed by the taken line.
         std::vector<std::string> rows;
         for (int slot = 0; slot < 50; ++slot) rows.push_back(std::to_string(100 + slot) + ";;");
         rows.push_back("150;a;");
         return rows;
       }(),
       {2}, 50},
      {"the highest slot 199 alone gives 200 rows", "1299;z;Z",
       [] {
         // Builds 199 holes so that slot 199 is row 200.
         std::vector<std::string> rows;
         for (int slot = 0; slot < 199; ++slot) rows.push_back(std::to_string(100 + slot) + ";;");
         rows.push_back("1299;z;Z");
         return rows;
       }(),
       {}, 199},
      {"replaced lines are reported in line order", "105;a\r\n106;b\r\n106;c\r\n105;d\r\n",
       {"100;;", "101;;", "102;;", "103;;", "104;;", "105;d;", "106;c;"}, {1, 2}, 5},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    Loaded loaded = Load(c.bytes);
    CHECK(loaded.rows == c.rows);
    CHECK(loaded.report.lineNumbers == c.reported);
    CHECK(loaded.report.droppedCount == static_cast<int64_t>(c.reported.size()));
    CHECK(loaded.report.lastSlot == c.currentSlot);
    // Lines such as "300;spare" are dropped rather than stored in the slot beyond 199.
    CHECK(loaded.state.table.slots[kSpareSlot].index.empty());  // nothing lands in the spare slot
    // The save writes the rows, then ";;" for the slots above them.
    std::vector<std::string> saved = c.rows;
    // Holes below the last row keep their index in the saved file. Slots above it are written as
    // ";;" until there are 200 lines.
    saved.resize(200, ";;");
    // Shows that the rows the callback reports are exactly the first lines a save writes.
    CHECK(Save(loaded.state) == Lines(saved));
  }
}

TEST_CASE("A saved file loads back to the same rows") {
  Loaded first = Load("1105;y;Y\r\nKopf\r\n102;c;C\n");
  const std::string saved = Save(first.state);
  Loaded second = Load(saved);
  CHECK(second.rows == first.rows);
  CHECK(second.report.droppedCount == 0);
}

// Only the first 20 line numbers are kept, but droppedCount counts every dropped line.
TEST_CASE("The report keeps the first 20 line numbers and counts all") {
  SUBCASE("many unplaceable lines") {
    std::vector<std::string> lines(1000, "Kopf");
    lines[500] = "100;a;A";
    Loaded loaded = Load(Lines(lines));
    CHECK(loaded.report.droppedCount == 999);
    std::vector<int64_t> first20;
    for (int64_t n = 1; n <= 20; ++n) first20.push_back(n);
    CHECK(loaded.report.lineNumbers == first20);
    CHECK(loaded.rows == std::vector<std::string>{"100;a;A"});
  }
  SUBCASE("an early replaced line found late still comes first") {
    std::vector<std::string> lines(40, "x");
    lines[0] = "100;old";
    lines[39] = "100;new";
    Loaded loaded = Load(Lines(lines));
    CHECK(loaded.report.droppedCount == 39);
    REQUIRE(loaded.report.lineNumbers.size() == 20);
    CHECK(loaded.report.lineNumbers.front() == 1);
    CHECK(loaded.report.lineNumbers.back() == 20);
  }
}

TEST_CASE("A load gives the same table and report however the reads split the file") {
  // A long line that names no slot is read past once its start shows that;
  // the start must be read far enough for that, however short the pieces.
  const std::string bytes = Lines({
      "Notiz: Kopfzeile der Anlage, " + std::string(300, 'x'),  // untaken, read past
      "  1" + std::string(40, '0') + "5;0301 1;Lang " + std::string(200, 'n'),  // index 105 after many digits
      ";;",                                                  // carries nothing, not reported
      "",                                                    // likewise
      "  +107;0302;Mit Zeichen und Blanks",                  // blanks and a sign before the index
      "99;zu klein;" + std::string(100, 'k'),                // no slot, named in the report
      "1108;0303;Gepinnt;mit Rest " + std::string(90, 'r'),  // pinned, text after a third ";"
      "12345678901234567890123456789012",                    // digits only: no slot, no ";"
      ";",                                                   // shorter than ";;", carries something
      "7;",                                                  // likewise: index 7
      "105;0304;Ersetzt die zweite Zeile",                   // replaces line 2
  }) + "100;ohne Zeilenende";
  // The default chunk of -1 loads everything with one unsplit read; this is the reference for
  // every split load.
  const Loaded whole = Load(bytes);
  // Slots 0, 5, 7 and 8 are filled and slots 1-4 and 6 are holes, so there are 9 rows.
  REQUIRE(whole.rows.size() == 9);
  CHECK(whole.rows[0] == "100;ohne Zeilenende;");
  CHECK(whole.rows[5] == "105;0304;Ersetzt die zweite Zeile");
  CHECK(whole.rows[7] == "  +107;0302;Mit Zeichen und Blanks");  // the index as written
  CHECK(whole.rows[8] == "1108;0303;Gepinnt");
  CHECK(whole.report.lineNumbers == std::vector<int64_t>{1, 2, 6, 8, 9, 10});
  CHECK(whole.report.cutLineNumbers == std::vector<int64_t>{7});
  const std::string wholeSaved = Save(whole.state);
  CHECK(wholeSaved.find("1108;0303;Gepinnt\r\n") != std::string::npos);
  // Chunk 1 splits every CR LF and every index. The larger chunk sizes cut the long lines at
  // various points.
  for (int64_t chunk : {1, 2, 3, 5, 7, 16, 64, 333}) {
    CAPTURE(chunk);
    const Loaded split = Load(bytes, chunk);
    CHECK(split.rows == whole.rows);
    CHECK(split.report.lineNumbers == whole.report.lineNumbers);
    CHECK(split.report.droppedCount == whole.report.droppedCount);
    CHECK(split.report.cutLineNumbers == whole.report.cutLineNumbers);
    CHECK(split.report.lastSlot == whole.report.lastSlot);
    // Equal tables must also give the same saved bytes.
    CHECK(Save(split.state) == wholeSaved);
  }
}

TEST_CASE("A load starts from an empty table") {
  Loaded loaded = Load("100;a;A\r\n");
  // A second load into the same state must not keep slots of the first.
  ResetFakeSystem();
  // Puts text into a slot and into the spare slot that the second file never names. The checks
  // below show the load clears them.
  loaded.state.table.slots[50].name = "alt";
  loaded.state.table.slots[kSpareSlot].name = "alt";
  TheFakeSystem().files[kPath] = "101;b;B\r\n";
  TextFile file;
  REQUIRE(OpenForReading(kPath, file));
  LoadDirectory(loaded.state.table, file, [](const std::string&, const std::string&, const std::string&) {});
  CHECK(loaded.state.table.slots[50].name.empty());
  CHECK(loaded.state.table.slots[kSpareSlot].name.empty());
  // Slot 0 is now a hole below "101", so it gets index "100" with an empty number. The first
  // load's "a" is gone.
  CHECK(loaded.state.table.slots[0].index == "100");
  CHECK(loaded.state.table.slots[0].number.empty());
}

TEST_CASE("A read error ends the load and is reported") {
  ResetFakeSystem();
  TheFakeSystem().files[kPath] = ExpectedForm();
  // The read fails before any row is handed out, as rows == 0 confirms.
  TheFakeSystem().readFailsAfter = 0;
  ProgramState state;
  TextFile file;
  REQUIRE(OpenForReading(kPath, file));
  int rows = 0;
  LoadReport report = LoadDirectory(state.table, file, [&rows](auto&, auto&, auto&) { ++rows; });
  CHECK(rows == 0);
  CHECK(report.readFailed);
  // The file is closed on the failure path as well.
  CHECK(TheFakeSystem().openFiles == 0);
  CHECK(LoadWarningMessage(kPath, report) ==
        "Die Kurzwahldatei C:\\Tel\\ets.kw konnte nicht vollst\xE4ndig gelesen werden.\n"
        "Beim Speichern fehlt der nicht gelesene Rest der Datei.\n");
  // A normal load leaves readFailed false.
  CHECK_FALSE(Load(ExpectedForm()).report.readFailed);
  // An empty report yields no message at all.
  CHECK(LoadWarningMessage(kPath, LoadReport{}).empty());
}

TEST_CASE("A save's bytes are 200 lines with CR LF from slots 0..199 only") {
  ResetFakeSystem();
  ProgramState state;
  // The brace order is index, number, name.
  state.table.slots[0] = {"100", "0 1", "A;B"};  // a typed ";" is written unchanged
  state.table.slots[199] = {"1299", "", "Z"};
  // Slots beyond 199 are never written, whatever they hold.
  state.table.slots[kSpareSlot] = {"300", "never", "written"};
  std::vector<std::string> lines(200, ";;");
  lines[0] = "100;0 1;A;B";
  lines[199] = "1299;;Z";
  CHECK(Save(state) == Lines(lines));
}


TEST_CASE("Loading and saving 200 lines take only a few calls of the system") {
  const std::string bytes = ExpectedForm();
  Loaded loaded = Load(bytes);
  // About 6 KB in at most three reads, so the reader does not read one byte or one line per call.
  CHECK(TheFakeSystem().readCalls <= 3);
  // The counter is cleared so that only Save's writes are counted.
  TheFakeSystem().writeCalls = 0;
  CHECK(Save(loaded.state) == bytes);
  // 200 lines of about 30 bytes through a 4096-byte buffer.
  CHECK(TheFakeSystem().writeCalls <= static_cast<int>(bytes.size() / 4096 + 2));
}

TEST_CASE("The untaken-lines message names the lines") {
  const std::string head =
      "Die Kurzwahldatei C:\\Tel\\ets.kw enth\xE4lt Zeilen, die nicht \xFC" "bernommen werden "
      "konnten (keine g\xFCltige Position, oder die Position wird sp\xE4ter in der Datei noch "
      "einmal belegt):\nZeile ";
  const std::string tail = "\nBeim Speichern fehlen diese Zeilen in der Datei.\n";
  // With nothing dropped or cut there is no message.
  CHECK(LoadWarningMessage(kPath, LoadReport{}).empty());

  LoadReport few;
  few.lineNumbers = {3, 17, 250};
  few.droppedCount = 3;
  // The numbers are joined with ", ". droppedCount here matches the list, so no ellipsis follows.
  CHECK(LoadWarningMessage(kPath, few) == head + "3, 17, 250" + tail);

  LoadReport many;
  std::string numbers;
  for (int64_t n = 1; n <= 20; ++n) {
    many.lineNumbers.push_back(n);
    numbers += (n > 1 ? ", " : "") + std::to_string(n);
  }
  many.droppedCount = 21;
  CHECK(LoadWarningMessage(kPath, many) == head + numbers + ", \x85" + tail);
  many.droppedCount = 20;
  CHECK(LoadWarningMessage(kPath, many) == head + numbers + tail);

  // From a real load: the message lists what the load dropped.
  Loaded loaded = Load("105;a\r\nKopf\r\n105;b\r\n");
  CHECK(LoadWarningMessage(kPath, loaded.report) == head + "1, 2" + tail);
}

TEST_CASE("Lines with text after a third \";\" load as before and are named in the warning") {
  const std::string path = "Die Kurzwahldatei C:\\Tel\\ets.kw";
  const std::string head = " enth\xE4lt Zeilen mit Text nach dem dritten \";\":\nZeile ";
  const std::string tail = "\nBeim Speichern fehlt dieser Text in der Datei.\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::string cutLines;  // empty: no such warning
  };
  const Case cases[] = {
      {"text after the third field", "100;0711;Nord;S\xFC" "d\r\n101;1;b\r\n", "1"},
      {"a bare fourth separator carries nothing", "100;0711;Nord;\r\n101;;;\r\n", ""},
      {"a separator typed into a name, among others",
       "100;1;a\r\n101;2;b;c;d\r\n102;3;c\r\n103;4;d;e\r\n", "2, 4"},
      // Only lines that stay in the table: the others are named as untaken.
      {"replaced later in the file", "100;1;a;x\r\n100;2;b\r\n", ""},
      {"no place in the table", "Kopf;a;b;c\r\n999;a;b;c\r\n", ""},
      {"the later of two lines for one slot", "100;1;a\r\n105;2;b\r\n100;3;c;x\r\n", "3"},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    const Loaded loaded = Load(c.bytes);
    const std::string message = LoadWarningMessage(kPath, loaded.report);
    // Three shapes: no cut section; a cut section alone, starting with the path; or a cut section
    // after the dropped-lines section, starting with "\nSie" instead of the path.
    if (c.cutLines.empty())
      CHECK(message.find(head) == std::string::npos);
    else if (loaded.report.droppedCount == 0)
      CHECK(message == path + head + c.cutLines + tail);
    else  // after the lines not taken over, in the same message
      CHECK(message.find("\nSie" + head + c.cutLines + tail) != std::string::npos);
  }
  // The entry is loaded as today: the name ends at the third ";".
  CHECK(Load("100;0711;Nord;S\xFC" "d\r\n").state.table.slots[0].name == "Nord");

  // More than the report keeps: the first ones, then an ellipsis.
  std::string many;
  std::string numbers;
  // 25 lines, 100 to 124, each with text after a third ";". Only the first 20 line numbers are
  // kept, so an ellipsis follows.
  for (int k = 0; k < 25; ++k) {
    many += std::to_string(100 + k) + ";1;a;b\r\n";
    // Builds "1, 2, …, 20" to match the 20 kept numbers.
    if (k < 20) numbers += (k > 0 ? ", " : "") + std::to_string(k + 1);
  }
  CHECK(LoadWarningMessage(kPath, Load(many).report) == path + head + numbers + ", \x85" + tail);
}
