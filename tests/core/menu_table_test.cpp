// The menus as the core describes them: built from the key table, each item
// with its key as the F1 overview names it, and available exactly when its
// command is.
#include <doctest/doctest.h>

#include <map>
#include <set>
#include <string>
#include "directory/commands/about.h"
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/editing/editing.h"
#include "directory/commands/event_loop.h"
#include "directory/commands/key_overview.h"
#include "directory/commands/key_table.h"
#include "directory/commands/menu_table.h"
#include "product.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"

namespace {
bool InBar(const MenuItem& item) { return item.menu != MenuId::Row; }

// Tab and Umschalt+Tab move between the fields, which the mouse simply clicks.
bool MovesBetweenFields(int commandId) { return commandId == kKeyTab || commandId == kKeyShiftTab; }
}  // namespace

TEST_CASE("Every command with a key is in exactly one menu of the bar, with the key of the F1 overview") {
  const std::string overview = KeyOverviewText();
  for (const KeyRow& row : KeyRows()) {
    if (row.commandId == kNoShortcut || MovesBetweenFields(row.commandId)) continue;
    const std::string keys = KeyText(row, KeyNotation::Overview);
    CAPTURE(keys);
    int found = 0;
    for (const MenuItem& item : MenuItems()) {
      if (!InBar(item) || item.commandId != row.commandId) continue;
      ++found;
      const std::string text = MenuItemText(item);
      CHECK(text == std::string(item.words) + "\t" + keys);
    }
    CHECK(found == 1);
    CHECK((overview.find("\n" + keys + "\t") != std::string::npos ||
           overview.find("\n" + keys + "\n\t\t") != std::string::npos));
  }
  // The row menu shows the same keys for the same commands; an item
  // without a key (About, the changes) shows none.
  for (const MenuItem& item : MenuItems()) {
    if (item.commandId == kMenuSeparator) continue;
    CAPTURE(item.words);
    const KeyRow* row = KeyRowOf(item.commandId);
    const std::string text = MenuItemText(item);
    CHECK(text.find('\t') == (row ? std::string(item.words).size() : std::string::npos));
    if (row) CHECK(text.substr(text.find('\t') + 1) == KeyText(*row, KeyNotation::Overview));
  }
}

TEST_CASE("Every menu and every item has an access key, unique within its menu") {
  std::set<char> headings;
  for (const MenuHeading& heading : MenuBarHeadings()) {
    CAPTURE(heading.words);
    CHECK(AccessKey(heading.words) != 0);
    CHECK(headings.insert(AccessKey(heading.words)).second);
  }
  std::map<MenuId, std::set<char>> keys;
  for (const MenuItem& item : MenuItems()) {
    if (item.commandId == kMenuSeparator) continue;
    CAPTURE(item.words);
    const char key = AccessKey(item.words);
    CHECK(key != 0);
    CHECK(keys[item.menu].insert(key).second);
  }
  // Umlauts count as their capitals: "&\xF6" and "\xD6" are one key.
  CHECK(AccessKey("\xDC&" "ber") == 'B');
  CHECK(AccessKey("&\xFC" "ber") == '\xDC');
  CHECK(AccessKey("ohne") == 0);
}

TEST_CASE("A menu item is available exactly when its command is, as its button is") {
  EditFixture f({"A", "*P", "~N", "B"});
  ResetFakeDialogs();
  const int entryCommands[] = {kKeyReturn, kKeyDelete, kKeyUp, kKeyDown, kKeyMoveTo};
  auto checkButtonsAgree = [&] {
    RefreshAvailability(f.state);
    for (int id : {kKeyUp, kKeyDown, kKeyDelete, kKeyReturn, kKeyPrint, kKeySave}) {
      CAPTURE(id);
      CHECK(MenuItemAvailable(f.state, id) == f.window().buttonEnabled[id]);
    }
  };
  // Nothing chosen: the entry's commands are greyed, so is undo; nothing
  // changed, so nothing to save, and no search to go on with.
  for (int id : entryCommands) CHECK_FALSE(MenuItemAvailable(f.state, id));
  for (int id : {kKeyUndo, kKeyRedo, kKeySave, kKeyRevert, kKeyFindNext}) CHECK_FALSE(MenuItemAvailable(f.state, id));
  for (int id : {kKeyOpen, kKeyPrint, kKeyFind, kKeyGoTo, kKeyHelp, kCmdAbout, kKeyQuit})
    CHECK(MenuItemAvailable(f.state, id));
  checkButtonsAgree();

  f.ClickRow(0);
  RunTurn(f.state, {kControlEvent, kEntryList, kListClickEvent, 0});
  // Übernehmen and Eingabe verwerfen wait for typing.
  for (int id : {kKeyDelete, kKeyUp, kKeyDown, kKeyMoveTo}) CHECK(MenuItemAvailable(f.state, id));
  for (int id : {kKeyReturn, kKeyRevert, kKeySave}) CHECK_FALSE(MenuItemAvailable(f.state, id));
  checkButtonsAgree();
  f.window().fields[kNameField] = "Neu A";
  for (int id : {kKeyReturn, kKeyRevert, kKeySave}) CHECK(MenuItemAvailable(f.state, id));
  checkButtonsAgree();
  f.window().fields[kNameField] = "Name A";

  // A pinned entry can be typed over and cleared, not moved.
  f.ClickRow(1);
  RunTurn(f.state, {kControlEvent, kEntryList, kListClickEvent, 0});
  CHECK(MenuItemAvailable(f.state, kKeyDelete));
  CHECK_FALSE(MenuItemAvailable(f.state, kKeyUp));
  CHECK_FALSE(MenuItemAvailable(f.state, kKeyMoveTo));
  checkButtonsAgree();

  // After a change, undo; after an undo, redo.
  f.ClickRow(0);
  RunTurn(f.state, {kControlEvent, kEntryList, kListClickEvent, 0});
  RunTurn(f.state, {kCommandEvent, 0, 0, kKeyDelete});
  CHECK(MenuItemAvailable(f.state, kKeyUndo));
  RunTurn(f.state, {kCommandEvent, 0, 0, kKeyUndo});
  CHECK(MenuItemAvailable(f.state, kKeyRedo));
}

TEST_CASE("Beenden closes as the window's X does; \xDC" "ber Rufdepot names the version and the address") {
  EditFixture f({"A"});
  ResetFakeDialogs();
  Snapshot before(f.state);
  CHECK(RunTurn(f.state, {kCommandEvent, 0, 0, kKeyQuit}) == TurnOutcome::Continue);
  CHECK(f.window().closeRequests == 1);
  CHECK(TheFakeDialogs().messages.empty());

  RunTurn(f.state, {kCommandEvent, 0, 0, kCmdAbout});
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  const ShownMessage& shown = TheFakeDialogs().messages[0];
  CHECK(shown.title == "\xDC" "ber Rufdepot");
  CHECK(shown.style == kMbIconInformation);
  CHECK(shown.text.find("Rufdepot " RUFDEPOT_VERSION "\r\n") == 0);
  CHECK(shown.text.find("Probleme und Anregungen an " RUFDEPOT_CONTACT) != std::string::npos);
  before.CheckUnchanged(f.state);
}
