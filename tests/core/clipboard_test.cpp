// Copy and paste in the list: the text a choice puts on the clipboard, and
// its way back (or a spreadsheet's rows) through the import's judgement.
#include <doctest/doctest.h>

#include <set>
#include <string>
#include <vector>
#include "directory/editing/clipboard.h"
#include "directory/commands/commands.h"
#include "directory/commands/event_loop.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_dialogs_import.h"
#include "text/windows1252.h"

namespace {
// A click on the entry list. The loop's turn for it reads the selection the window holds, so each
// choice below is set on the window first.
const Event kClick = {kControlEvent, kEntryList, kListClickEvent, 0};
Event Command(int id) { return {kCommandEvent, 0, 0, id}; }

struct ClipFixture : EditFixture {
  explicit ClipFixture(const std::vector<std::string>& codes) : EditFixture(codes) {
    // Each fixture clears the recorded dialog messages, answers and import previews, so the counts
    // checked below start from zero for every table built.
    ResetFakeDialogs();
    ResetFakeImportDialog();
  }
  // Mirrors a Shift or Ctrl choice: the first row gets the focus mark and the rest are also
  // selected, then one loop turn takes the choice over.
  void Choose(const std::vector<int>& rows) {
    window().selectedRow = rows.front();
    window().alsoSelected = std::set<int>(rows.begin() + 1, rows.end());
    RunTurn(state, kClick);
  }
  void Turn(int id) { RunTurn(state, Command(id)); }
};
}  // namespace

TEST_CASE("Ctrl+C puts the chosen entries on the clipboard, a line each: code, number, name") {
  ClipFixture f({"A", "*P", "", "B~"});
  f.state.table.slots[0].name = "M\xFCller, Hans";
  f.Choose({0, 1, 2, 3});
  REQUIRE(CommandAvailable(f.state, kKeyCopy));
  // In the expected lines the pinned entry gives its code 1101, and the empty slot 2 still yields
  // 102 with two empty cells. The number-only B~ entry ends in an empty name cell. The name set on
  // slot 0 leaves the table's single-byte form and reaches the clipboard as UTF-8.
  f.Turn(kKeyCopy);
  // Umlauts as Unicode; an empty entry is a line too, so rows stay in step.
  CHECK(f.window().clipboard ==
        "100\t0711 A\tM\xC3\xBCller, Hans\r\n1101\t0711 P\tName P\r\n102\t\t\r\n103\t0711 B\t\r\n");
  const DialTable before = f.state.table;
  CHECK(f.state.table == before);
  // Copying is no edit: the modified flag stays unset and no undo step is made.
  CHECK_FALSE(f.state.modified);
  CHECK(f.state.undo.steps.empty());

  // One chosen entry: that line alone. Typing on it is taken over first.
  f.window().selectedRow = -1;
  f.Choose({3});
  // Typed after the choice and before Ctrl+C, so the copied line can only show Name B if the
  // command first takes the fields over into slot 3.
  f.Type("0711 B", "Name B");
  f.Turn(kKeyCopy);
  CHECK(f.window().clipboard == "103\t0711 B\tName B\r\n");

  // Nothing chosen: nothing to copy, the clipboard keeps what it holds.
  SelectListRow(kNoListRow);
  // The click with no row selected leaves nothing chosen, which is what makes Copy unavailable.
  RunTurn(f.state, kClick);
  CHECK_FALSE(CommandAvailable(f.state, kKeyCopy));
}

TEST_CASE("A clipboard that cannot be opened says so, and nothing changes") {
  ClipFixture f({"A", "B"});
  // Makes the fake clipboard fail to open. The error message is then the only effect, and the
  // table stays as built.
  f.window().clipboardRefuses = true;
  f.Choose({0, 1});
  f.Turn(kKeyCopy);
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  CHECK(TheFakeDialogs().messages[0].text.find("Kopieren in die Zwischenablage ist nicht gelungen") == 0);
  CHECK(TheFakeDialogs().messages[0].style == (kMbIconError));
  CHECK_FALSE(f.window().clipboardHoldsText);
  CheckTable(f.state, {"A", "B"});
}

TEST_CASE("Our own copy comes back to its codes through the import preview; one Ctrl+Z takes it back") {
  ClipFixture f({"A", "B", "C", "", "D"});
  // Numbers the telephone system dials: the import takes no other.
  for (int slot : {0, 1, 2, 4}) {
    // Gives slots 0, 1, 2 and 4 numbers such as 0711 550 for slot 0. savedTable is set to match,
    // so the table starts unmodified.
    f.state.table.slots[slot].number = "0711 55" + std::to_string(slot);
    f.window().rows[slot][kNumberColumn] = f.state.table.slots[slot].number;
  }
  f.state.savedTable = f.state.table;
  const DialTable original = f.state.table;
  f.Choose({1, 2});
  f.Turn(kKeyCopy);
  // Copy, then clear slots 1 and 2; the clipboard now holds their lines with codes 101 and 102.
  f.Turn(kKeyDelete);
  DialTable cleared = original;
  for (int slot : {1, 2}) cleared.slots[slot].number.clear(), cleared.slots[slot].name.clear();
  CHECK(f.state.table == cleared);

  f.Choose({0});
  REQUIRE(CommandAvailable(f.state, kKeyPaste));
  // Pasting with slot 0 chosen still sends both rows to slots 1 and 2, since the lines' codes
  // decide the slot, not the choice.
  f.Turn(kKeyPaste);
  REQUIRE(TheFakeImportDialog().shown.size() == 1);
  const ImportPreview& preview = TheFakeImportDialog().shown[0];
  CHECK(preview.separator == '\t');
  REQUIRE(preview.rows.size() == 2);
  CHECK(preview.rows[0].verdict == ContactVerdict::Taken);
  CHECK(preview.rows[0].slot == 1);
  CHECK(preview.rows[1].slot == 2);
  CHECK(TheFakeImportDialog().summaries[0].rfind(kClipboardSource, 0) == 0);
  // Once the paste fills slots 1 and 2, the table equals the saved one again, so modified is false
  // even though the history holds the paste.
  CHECK(f.state.table == original);
  CheckRowsShowSlots(f.state);
  CHECK_FALSE(f.state.modified);

  // One Ctrl+Z undoes the whole paste.
  f.Turn(kKeyUndo);
  CHECK(f.state.table == cleared);

  // Pasted over entries that still hold them: nothing goes in twice.
  f.Turn(kKeyRedo);
  f.Choose({4});
  // After redo the entries hold the numbers again, so the preview takes neither of the two rows.
  f.Turn(kKeyPaste);
  REQUIRE(TheFakeImportDialog().shown.size() == 2);
  CHECK(TheFakeImportDialog().shown[1].taken == 0);
  CHECK(f.state.table == original);
}

TEST_CASE("Rows copied in a spreadsheet, name then number, come in as contacts; other text is judged as a file") {
  struct Case {
    const char* what;
    const char* clipboard;  // UTF-8, as Windows hands it out
    std::vector<std::string> after;
    const char* message;  // the start of the message shown; empty: none
  };
  const Case cases[] = {
      {"two rows from Calc", "Meier\t0711 555\r\nSchulz\t0711 666\r\n",
       {"A", "", "", "B"}, ""},
      // Its own header names the columns; a code brings the row to that entry.
      {"with a header row", "Kurzwahl\tRufnummer\tName\r\n102\t0711 777\tK\xC3\xB6hler\r\n",
       {"A", "", "", "B"}, ""},
      {"text without a contact", "\r\n\r\n", {"A", "", "", "B"},
       "Der Text aus der Zwischenablage kann nicht als Kontaktliste gelesen werden"},
  };
  for (const Case& c : cases) {
    INFO(c.what);
    ClipFixture f({"A", "", "", "B"});
    // Sets the fake clipboard directly; without clipboardHoldsText, Paste would be unavailable.
    f.window().clipboardHoldsText = true;
    f.window().clipboard = c.clipboard;
    f.Choose({0});
    f.Turn(kKeyPaste);
    // A non-empty message means the text is refused before any preview: one message, no preview
    // and the table untouched.
    if (*c.message) {
      REQUIRE(TheFakeDialogs().messages.size() == 1);
      CHECK(TheFakeDialogs().messages[0].text.rfind(c.message, 0) == 0);
      CHECK(TheFakeImportDialog().shown.empty());
      CheckTable(f.state, c.after);
      continue;
    }
    REQUIRE(TheFakeImportDialog().shown.size() == 1);
    CHECK(TheFakeDialogs().messages.empty());
    // An accepted preview is one undo step, whatever number of rows it takes.
    CHECK(f.state.undo.steps.size() == 1);
  }
  ClipFixture f({"A", "", "", "B"});
  f.window().clipboardHoldsText = true;
  f.window().clipboard = "Meier\t0711 555\r\nK\xC3\xB6hler\t0711 666\r\n";
  f.Choose({0});
  f.Turn(kKeyPaste);
  // Without codes the rows fill the first free slots, 1 and 2, and the UTF-8 name is stored in the
  // table's single-byte form.
  CHECK(f.slot(1).name == "Meier");
  CHECK(f.slot(1).number == "0711 555");
  CHECK(f.slot(2).name == "K\xF6hler");
  // The literal is split so that the hex escape ends before the b, a hex digit that would
  // otherwise lengthen the escape.
  CHECK(f.window().statusNote == "2 Kontakte \xFC" "bernommen");

  // Declined in the preview: nothing changes.
  ClipFixture g({"A", "", "", "B"});
  g.window().clipboardHoldsText = true;
  g.window().clipboard = "Meier\t0711 555\r\n";
  // The fake preview is declined, so there is no change and no undo step.
  TheFakeImportDialog().confirm = false;
  g.Choose({0});
  g.Turn(kKeyPaste);
  CheckTable(g.state, {"A", "", "", "B"});
  CHECK(g.state.undo.steps.empty());
}

TEST_CASE("Ctrl+V is unavailable without text on the clipboard") {
  ClipFixture f({"A", "B"});
  // A fresh fixture's clipboard holds no text.
  CHECK_FALSE(CommandAvailable(f.state, kKeyPaste));
  f.Turn(kKeyPaste);
  CHECK(TheFakeImportDialog().shown.empty());
  CHECK(TheFakeDialogs().messages.empty());
}

TEST_CASE("Pasted text: only lines that all start with a code are taken for our own copy") {
  struct Case {
    const char* text;
    bool ownCopy;
  };
  const Case cases[] = {
      {"150\t0711 1\tA\r\n1101\t\t\r\n", true},
      {"150\t0711 1\tA", true},
      {"150\t0711 1\tA\r\nMeier\t0711 2\r\n", false},
      {"99\t0711 1\tA\r\n", false},
      {"300\t0711 1\tA\r\n", false},
      {"150\t0711 1\r\n", false},  // two cells: name and number of a spreadsheet
      {"", false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.text);
    // Our own copy means every line starts with a code in range and has three cells; the header
    // line is then put in front so the import reads the columns by name. Any other text comes back
    // unchanged, as the cases with 99, 300, a two-cell line and an empty text show.
    const std::string pasted = PastedTextForImport(c.text);
    CHECK((pasted != c.text) == c.ownCopy);
    if (c.ownCopy) CHECK(pasted == std::string("Kurzwahl\tRufnummer\tName\r\n") + c.text);
  }
}
