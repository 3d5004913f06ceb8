// The menu bar and the row menu on the real window: built from the menu
// table, greyed by the commands' availability when they open, and the row
// menu opened by a right click on the row it chose.
#include "tests/window/window_fixture.h"

#include <iterator>
#include <string>
#include <vector>
#include "directory/commands/commands.h"
#include "directory/commands/event_loop.h"
#include "directory/commands/menu_table.h"
#include "directory/state/program_state.h"
#include "directory/state/window_ops.h"
#include "window/layout.h"
#include "window/menus.h"

namespace {

struct Row {
  const char* index;
  const char* number;
  const char* name;
};
constexpr Row kRows[] = {
    {"100", "0711 100", "Anna"},
    {"1101", "0711 101", "Zentrale"},  // pinned
    {"102", "0711 102", "Bernd"},
    {"103", "", ""},
};

// The texts as the menus show them, in the system's code page.
std::string MenuText(HMENU menu, UINT position) {
  wchar_t text[128] = {};
  GetMenuStringW(menu, position, text, static_cast<int>(std::size(text)), MF_BYPOSITION);
  std::string bytes;
  for (const wchar_t* c = text; *c; ++c)
    bytes += *c == L'\u2026' ? '\x85' : static_cast<char>(*c);  // Windows-1252, as the table writes them
  return bytes;
}

std::vector<std::string> Items(HMENU menu) {
  std::vector<std::string> items;
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i)
    items.push_back(GetMenuItemID(menu, i) == 0 ? "-" : MenuText(menu, i));
  return items;
}

bool Greyed(HMENU menu, int commandId) {
  return (GetMenuState(menu, MenuItemId(commandId), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) != 0;
}

// What a check sees while a menu is open: run from a timer, which the
// menu's own loop dispatches, at the first tick that finds the menu shown;
// then the menu is closed.
struct OpenMenuCheck {
  void (*check)(void* context) = nullptr;
  void* context = nullptr;
  bool ran = false;
  UINT_PTR timer = 0;
};
OpenMenuCheck& TheOpenMenuCheck() {
  static OpenMenuCheck check;
  return check;
}
void CALLBACK RunOpenMenuCheck(HWND, UINT, UINT_PTR timer, DWORD) {
  if (!OpenMenuWindow()) return;
  KillTimer(nullptr, timer);
  OpenMenuCheck& c = TheOpenMenuCheck();
  if (c.check) c.check(c.context);
  c.ran = true;
  EndMenu();
}
void CheckOnceOpen(void (*check)(void*), void* context) {
  TheOpenMenuCheck() = {check, context, false, SetTimer(nullptr, 0, 50, RunOpenMenuCheck)};
}

struct MenuWindow : WindowFixture {
  ProgramState state;

  MenuWindow() {
    for (int slot = 0; slot < static_cast<int>(std::size(kRows)); ++slot) {
      const Row& row = kRows[slot];
      state.table.slots[slot] = {row.index, row.number, row.name};
      AddListRow(std::string(row.index) + "\n" + row.number + "\n" + row.name);
    }
    state.currentSlot = kNoSlot;
    SetMenuState(&state);
    Turns();
  }
  ~MenuWindow() {
    // A menu that never opened leaves its check's timer.
    KillTimer(nullptr, TheOpenMenuCheck().timer);
    SetMenuState(nullptr);
  }

  std::vector<Event> Turns() {
    return Pump([this](const Event& e) { RunTurn(state, e); });
  }
  HMENU Bar() const { return GetMenu(w.window); }
  HMENU Menu(int position) const { return GetSubMenu(Bar(), position); }

  POINT RowPoint(int row) const {
    RECT r = {LVIR_LABEL, 0, 0, 0};
    SendMessageA(w.list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void ClickRow(int row) {
    const POINT at = RowPoint(row);
    PostMessageA(w.list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageA(w.list, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    Turns();
  }
  // Opens menu position of the bar as Alt and its letter would, runs check
  // while it is open, and closes it.
  bool WhileOpen(int position, void (*check)(void*), void* context) {
    CheckOnceOpen(check, context);
    const char letters[] = {'d', 'b', 's', '?'};
    PostMessageW(w.window, WM_SYSCOMMAND, SC_KEYMENU, letters[position]);
    for (int i = 0; i < 50 && !TheOpenMenuCheck().ran; ++i) {
      Turns();
      Sleep(20);
    }
    Turns();
    return TheOpenMenuCheck().ran;
  }
};

}  // namespace

TEST_CASE("The menu bar holds the four menus with their items, each with its key") {
  MenuWindow f;
  REQUIRE(f.Bar() != nullptr);
  REQUIRE(GetMenuItemCount(f.Bar()) == 4);
  const std::vector<std::string> headings = {MenuText(f.Bar(), 0), MenuText(f.Bar(), 1),
                                             MenuText(f.Bar(), 2), MenuText(f.Bar(), 3)};
  CHECK(headings == std::vector<std::string>{"&Datei", "&Bearbeiten", "&Suchen", "&?"});
  const std::vector<std::vector<std::string>> menus = {
      {"\xD6&" "ffnen \x85\tStrg+O", "&Speichern\tStrg+S", "-", "Liste &drucken \x85\tStrg+P",
       "D&rucken \x85\tStrg+Umschalt+P", "E&xportieren (Excel, CSV, vCard, Router) \x85\tStrg+E",
       "&Kontakte \xFC" "bernehmen \x85\tStrg+I", "-", "&Beenden\tAlt+F4"},
      {"&R\xFC" "ckg\xE4ngig\tStrg+Z", "&Wiederherstellen\tStrg+Y", "-", "&Kopieren\tStrg+C",
       "&Einf\xFCgen \x85\tStrg+V", "Alle Eintr\xE4ge &markieren\tStrg+A", "-", "Eintrag be&arbeiten\tF2",
       "Eintrag \xFC&" "bernehmen\tEnter",
       "Eintrag &leeren\tEntf", "Eingabe &verwerfen\tEsc", "-", "Eintrag nach &oben\tPfeil oben",
       "Eintrag nach &unten\tPfeil unten", "Verschieben &nach \x85\tStrg+M"},
      {"&Suchen \x85\tStrg+F", "&Weitersuchen\tF3", "&Gehe zu Kurzwahl \x85\tStrg+G",
       "&N\xE4" "chster freier Eintrag\tStrg+N", "-", "&Rufnummern pr\xFC" "fen\tF7",
       "\xC4nderungen &anzeigen \x85\tF8"},
      {"&Tasten\xFC" "bersicht\tF1", "-", "\xDC&" "ber Rufdepot"},
  };
  for (int position = 0; position < 4; ++position) {
    CAPTURE(position);
    CHECK(Items(f.Menu(position)) == menus[position]);
  }
  // The client area keeps its design size below the bar.
  RECT client;
  GetClientRect(f.w.window, &client);
  CHECK(client.right == 402);
  CHECK(client.bottom == 474);
}

namespace {
struct EditStates {
  HMENU menu;
  std::vector<bool> greyed;  // Enter, Entf, up, down, move to, undo
};
void ReadEditStates(void* context) {
  auto& s = *static_cast<EditStates*>(context);
  s.greyed.clear();
  for (int id : {kKeyReturn, kKeyDelete, kKeyUp, kKeyDown, kKeyMoveTo, kKeyUndo})
    s.greyed.push_back(Greyed(s.menu, id));
}
}  // namespace

TEST_CASE("Bearbeiten greys the entry's items while nothing is chosen, and offers them once a row is") {
  MenuWindow f;
  EditStates states = {f.Menu(1), {}};
  REQUIRE(f.WhileOpen(1, ReadEditStates, &states));
  CHECK(states.greyed == std::vector<bool>{true, true, true, true, true, true});

  f.ClickRow(0);
  REQUIRE(f.WhileOpen(1, ReadEditStates, &states));
  // Nothing was typed or changed yet: Übernehmen and undo stay grey.
  CHECK(states.greyed == std::vector<bool>{true, false, false, false, false, true});

  // A pinned entry is cleared or typed over, never moved.
  f.ClickRow(1);
  REQUIRE(f.WhileOpen(1, ReadEditStates, &states));
  CHECK(states.greyed == std::vector<bool>{true, false, true, true, true, true});
}

TEST_CASE("An item chosen in the menu runs its command through the loop, as its key does") {
  MenuWindow f;
  f.ClickRow(2);
  // The item "Eintrag leeren": what choosing it sends.
  PostMessageW(f.w.window, WM_COMMAND, MAKEWPARAM(MenuItemId(kKeyDelete), 0), 0);
  const std::vector<Event> events = f.Turns();
  CHECK(Commands(events) == std::vector<int>{kKeyDelete});
  CHECK(f.state.table.slots[2].number.empty());
  CHECK(CellOf(f.w.list, 2, 1).empty());
  PostMessageW(f.w.window, WM_COMMAND, MAKEWPARAM(MenuItemId(kKeyUndo), 0), 0);
  f.Turns();
  CHECK(f.state.table.slots[2].number == "0711 102");
  CHECK(CellOf(f.w.list, 2, 1) == "0711 102");
}

namespace {
struct RowMenuSeen {
  MenuWindow* f;
  POINT click;  // screen point of the right click
  bool open = false;
  RECT menuRect = {};
  int chosenRow = -2;
  bool clearGreyed = true;
  bool moveGreyed = false;
};
void ReadRowMenu(void* context) {
  auto& s = *static_cast<RowMenuSeen*>(context);
  HWND menu = OpenMenuWindow();
  s.open = menu != nullptr;
  if (menu) GetWindowRect(menu, &s.menuRect);
  s.chosenRow = s.f->state.currentSlot;
  s.clearGreyed = Greyed(RowMenu(), kKeyDelete);
  s.moveGreyed = Greyed(RowMenu(), kKeyMoveTo);
}
}  // namespace

TEST_CASE("A right click on a row chooses it and opens the row menu there") {
  MenuWindow f;
  f.ClickRow(0);
  RowMenuSeen seen = {&f, f.RowPoint(2)};
  ClientToScreen(f.w.list, &seen.click);
  CheckOnceOpen(ReadRowMenu, &seen);
  // The menu opens where the system says the click was: the pointer's
  // place when the click was posted.
  SetCursorPos(seen.click.x, seen.click.y);
  const POINT at = f.RowPoint(2);
  PostMessageA(f.w.list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageA(f.w.list, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  for (int i = 0; i < 50 && !TheOpenMenuCheck().ran; ++i) {
    f.Turns();
    Sleep(20);
  }
  REQUIRE(TheOpenMenuCheck().ran);
  CHECK(seen.open);
  // Chosen before the menu opened, so its items are the chosen row's.
  CHECK(seen.chosenRow == 2);
  CHECK_FALSE(seen.clearGreyed);
  CHECK_FALSE(seen.moveGreyed);
  // The menu's corner is where the pointer was.
  CHECK(std::abs(seen.menuRect.left - seen.click.x) <= 2);
  CHECK(std::abs(seen.menuRect.top - seen.click.y) <= 2);
  CHECK(Items(RowMenu()) == std::vector<std::string>{"\xDC&" "bernehmen\tEnter", "&Leeren\tEntf", "-",
                                                     "Nach &oben\tPfeil oben", "Nach &unten\tPfeil unten",
                                                     "&Verschieben nach \x85\tStrg+M", "-",
                                                     "&Kopieren\tStrg+C", "&Einf\xFCgen \x85\tStrg+V", "-",
                                                     "&R\xFC" "ckg\xE4ngig\tStrg+Z"});
}

TEST_CASE("Umschalt+F10 in the list opens the row menu beside the chosen row") {
  MenuWindow f;
  f.ClickRow(1);
  RowMenuSeen seen = {&f, {}};
  CheckOnceOpen(ReadRowMenu, &seen);
  SetFocus(f.w.list);
  // What the keyboard's request is, whichever key made it.
  PostMessageW(f.w.window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(f.w.list), MAKELPARAM(-1, -1));
  for (int i = 0; i < 50 && !TheOpenMenuCheck().ran; ++i) {
    f.Turns();
    Sleep(20);
  }
  REQUIRE(TheOpenMenuCheck().ran);
  CHECK(seen.open);
  CHECK(seen.chosenRow == 1);
  CHECK_FALSE(seen.clearGreyed);
  CHECK(seen.moveGreyed);  // pinned
  RECT row = {LVIR_LABEL, 0, 0, 0};
  SendMessageA(f.w.list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  MapWindowPoints(f.w.list, nullptr, reinterpret_cast<POINT*>(&row), 2);
  CHECK(std::abs(seen.menuRect.top - row.bottom) <= 2);
}

namespace {
// Each item of an open menu against the one answer of its command.
struct Agreement {
  MenuWindow* f;
  HMENU menu;
  MenuId id;
  std::vector<std::string> disagree;  // the items whose state differs
};
void ReadAgreement(void* context) {
  auto& a = *static_cast<Agreement*>(context);
  for (const MenuItem& item : MenuItems()) {
    if (item.menu != a.id || item.commandId == kMenuSeparator) continue;
    if (Greyed(a.menu, item.commandId) == CommandAvailable(a.f->state, item.commandId)) a.disagree.push_back(item.words);
  }
}
}  // namespace

TEST_CASE("Button, menu item and row menu item of every command show the one answer of CommandAvailable") {
  struct Case {
    const char* what;
    int row;             // clicked first; -1: none
    const char* number;  // typed into the fields, or null
    const char* name;
    bool cleared;        // the entry cleared after all: a change to save and undo
  };
  const Case cases[] = {
      {"nothing chosen", -1, nullptr, nullptr, false},
      {"an entry chosen, nothing typed", 0, nullptr, nullptr, false},
      {"a name typed", 0, "0711 100", "Anna Berg", false},
      {"the name emptied: the typing cannot be taken over", 2, "0711 102", "", false},
      {"a pinned entry, a change made", 1, nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    MenuWindow f;
    if (c.row >= 0) f.ClickRow(c.row);
    if (c.cleared) {
      PostMessageW(f.w.window, WM_COMMAND, MAKEWPARAM(MenuItemId(kKeyDelete), 0), 0);
      f.Turns();
      REQUIRE(f.state.modified);
    }
    if (c.number) {
      SetWindowTextA(f.w.numberField, c.number);
      SetWindowTextA(f.w.nameField, c.name);
      f.Turns();
    }
    // The toolbar as the last turn left it, read from the control.
    for (const layout::ToolbarButton& button : layout::kToolbarButtons) {
      if (button.commandId < 0) continue;
      CAPTURE(button.commandId);
      CHECK((SendMessageW(f.w.toolbar, TB_ISBUTTONENABLED, button.commandId, 0) != 0) ==
            CommandAvailable(f.state, button.commandId));
    }
    const MenuId bar[] = {MenuId::File, MenuId::Edit, MenuId::Search, MenuId::Help};
    for (int position = 0; position < 4; ++position) {
      CAPTURE(position);
      Agreement a = {&f, f.Menu(position), bar[position], {}};
      REQUIRE(f.WhileOpen(position, ReadAgreement, &a));
      CHECK(a.disagree.empty());
    }
    // The row menu, as the keyboard asks for it.
    Agreement a = {&f, RowMenu(), MenuId::Row, {}};
    CheckOnceOpen(ReadAgreement, &a);
    PostMessageW(f.w.window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(f.w.list), MAKELPARAM(-1, -1));
    for (int i = 0; i < 50 && !TheOpenMenuCheck().ran; ++i) {
      f.Turns();
      Sleep(20);
    }
    REQUIRE(TheOpenMenuCheck().ran);
    CHECK(a.disagree.empty());
    // What was mended: Übernehmen only with typing it can take, Speichern
    // only with something to write.
    const bool typed = c.number != nullptr;
    CHECK(CommandAvailable(f.state, kKeyReturn) == (typed && *c.name));
    CHECK(CommandAvailable(f.state, kKeyRevert) == typed);
    CHECK(CommandAvailable(f.state, kKeySave) == (typed || c.cleared));
    CHECK_FALSE(CommandAvailable(f.state, kKeyFindNext));
  }
}
