// A row dragged with the mouse and let go on another is the move Ctrl+M
// makes to that code: one step, the entries between moving one place.
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "directory/commands/commands.h"
#include "directory/editing/drag_move.h"
#include "directory/commands/event_loop.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"

namespace {
using Codes = std::vector<std::string>;
const Event kClick = {kControlEvent, kEntryList, kListClickEvent, 0};
const Event kDrop = {kCommandEvent, 0, 0, kRowDropped};

// The button goes down on from (which chooses it), and up on to.
void Drag(EditFixture& f, int from, int to) {
  f.ClickRow(from);
  RunTurn(f.state, kClick);
  f.window().rowDrop = {from, to};
  RunTurn(f.state, kDrop);
}
}  // namespace

TEST_CASE("A drop moves the entry as Ctrl+M does; one Ctrl+Z takes it back") {
  struct Case {
    const char* what;
    Codes before;
    int from, to;
    Codes after;  // empty: nothing moves
  };
  const Case cases[] = {
      {"down", {"A", "B", "C", "D", "E"}, 0, 3, {"B", "C", "D", "A", "E"}},
      {"up", {"A", "B", "C", "D", "E"}, 4, 1, {"A", "E", "B", "C", "D"}},
      {"down over a pinned entry", {"A", "B", "*P", "C", "D"}, 0, 3, {"B", "C", "*P", "A", "D"}},
      {"up over two pinned entries", {"A", "*P", "*Q", "B", "C"}, 4, 0, {"C", "*P", "*Q", "A", "B"}},
      {"into an empty entry", {"A", "B", ""}, 0, 2, {"B", "", "A"}},
      {"onto a pinned entry", {"A", "B", "*P", "C"}, 0, 2, {}},
      {"onto itself", {"A", "B", "C"}, 1, 1, {}},
      {"from a pinned entry", {"*P", "A", "B"}, 0, 2, {}},
      {"from an empty entry", {"", "A", "B"}, 0, 2, {}},
      {"from a name without number", {"~A", "B", "C"}, 0, 2, {}},
  };
  for (const Case& c : cases) {
    INFO(c.what);
    EditFixture f(c.before);
    ResetFakeDialogs();
    CHECK(RowDraggable(f.state, c.from) == (c.before[c.from].size() == 1));
    Drag(f, c.from, c.to);
    CheckRowsShowSlots(f.state);
    CHECK(TheFakeDialogs().messages.empty());
    if (c.after.empty()) {
      CheckTable(f.state, c.before);
      CHECK_FALSE(f.state.modified);
      CHECK(f.state.undo.steps.empty());
      CHECK(f.state.currentSlot == c.from);
      continue;
    }
    CheckTable(f.state, c.after);
    CHECK(f.state.currentSlot == c.to);
    CHECK(f.window().selectedRow == c.to);
    CHECK(f.window().shownRow == c.to);
    CHECK(f.window().fields[kNumberField] == f.slot(c.to).number);
    CHECK(f.state.modified);
    CHECK(f.state.undo.steps.size() == 1);
    RunTurn(f.state, {kCommandEvent, 0, 0, kKeyUndo});
    CheckTable(f.state, c.before);
    CHECK_FALSE(f.state.modified);
  }
}

TEST_CASE("A drop over 110 or 112 asks first; Nein leaves everything; typing is taken over first") {
  EditFixture f({"A", "B", "C", "D"});
  f.state.table.slots[2].number = "112";
  f.window().rows[2][kNumberColumn] = "112";
  f.state.savedTable = f.state.table;
  ResetFakeDialogs();
  TheFakeDialogs().answers = {kIdNo};
  const DialTable before = f.state.table;
  Drag(f, 0, 3);
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  CHECK(TheFakeDialogs().messages[0].text.find("Kurzwahl 102 enth\xE4lt den Notruf") == 0);
  CHECK(f.state.table == before);
  CHECK(f.state.undo.steps.empty());

  // Typing on the dragged entry goes with it.
  EditFixture g({"A", "B", "C"});
  ResetFakeDialogs();
  g.ClickRow(0);
  RunTurn(g.state, kClick);
  g.Type("0711 99", "Name X");
  g.window().rowDrop = {0, 2};
  RunTurn(g.state, kDrop);
  CHECK(g.slot(2).number == "0711 99");
  CHECK(g.slot(0).number == "0711 B");
  // Taking the typing over is a change of its own: two steps back to the start.
  CHECK(g.state.undo.steps.size() == 2);

  // Typing that cannot be taken over stops the drop, with the message.
  EditFixture h({"A", "B", "C"});
  ResetFakeDialogs();
  h.ClickRow(0);
  RunTurn(h.state, kClick);
  h.Type("", "Name X");
  h.window().rowDrop = {0, 2};
  RunTurn(h.state, kDrop);
  CHECK(TheFakeDialogs().messages.size() == 1);
  CheckTable(h.state, {"A", "B", "C"});
}
