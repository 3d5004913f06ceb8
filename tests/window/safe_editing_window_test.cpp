// On the real window: the fields and the commands follow the highlighted
// row however it was chosen, typing reaches the file without Return, and
// Ctrl+Z takes back typing in a field or else the last change.
#include "tests/window/window_fixture.h"
#include "directory/storage/opening.h"

#include <cstdio>
#include <shlobj.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include "directory/commands/commands.h"
#include "directory/commands/event_loop.h"
#include "directory/startup/program_flow.h"
#include "directory/state/program_state.h"
#include "directory/state/window_ops.h"

namespace {
constexpr int kRows = kFileSlotCount;  // a full file: End goes far off screen

// The file's line for a slot: slot 5 gives "105;0711 1005;Teilnehmer 5". Tests compare the list
// cells and saved files against these texts.
std::string LineOf(int slot) {
  return std::to_string(100 + slot) + ";0711 " + std::to_string(1000 + slot) + ";Teilnehmer " +
         std::to_string(slot);
}

std::string ReadAll(const std::string& path) {
  // Binary mode keeps the \r\n line ends, so a saved file compares with the expected text byte for
  // byte.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of the statement, so the file is
  // complete before the next line reads it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The text field of the system's find dialog (edt1).
constexpr int kFindTextField = 0x480;

// Answers every message box the moment it shows, with the first button id
// left in gAnswers (IDOK when none is left), and keeps its text.
std::vector<std::string> gShown;
// Answers waiting for the next boxes, used front first.
std::vector<int> gAnswers;
BOOL CALLBACK AnswerBox(HWND window, LPARAM) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  // Message boxes and the find dialog share the system's dialog class, so the class alone does not
  // tell them apart.
  if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
  if (GetDlgItem(window, kFindTextField)) return TRUE;  // the find dialog is no message box
  char text[512] = {};
  GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
  gShown.push_back(text);
  int answer = IDOK;
  if (!gAnswers.empty()) {
    answer = gAnswers.front();
    gAnswers.erase(gAnswers.begin());
  }
  // Posted, so the box closes through its own loop after this callback returns.
  PostMessageA(window, WM_COMMAND, answer, 0);
  // Stopping the enumeration here answers one box per tick.
  return FALSE;
}
void CALLBACK LookForBox(HWND, UINT, UINT_PTR, DWORD) {
  // Runs every 50 ms for the fixture's life, so a box that a key press brings up is answered while
  // that press is handled.
  EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0);
}

// The real window with the 200 rows of a file in a scratch folder, every event
// taken through one turn of the loop.
struct SafeWindow : WindowFixture {
  ProgramState state;
  std::string folder;
  std::string original;
  UINT_PTR timer = 0;

  SafeWindow() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps concurrently running test processes out of each other's folder.
    folder = std::string(temp) + "rufdepot_safe_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    state.speedDialFolder = folder;
    state.speedDialFileName = "Default.kw";
    // 200 lines, each ended by \r\n; later tests compare these bytes with the saved file.
    for (int slot = 0; slot < kFileSlotCount; ++slot) original += LineOf(slot) + "\r\n";
    WriteAll(Path(), original);
    // The list is filled while its drawing is suspended, and it is drawn again afterwards.
    SetListDrawing(ListDrawing::Suspended);
    TextFile file;
    REQUIRE(OpenForReading(Path(), file));
    ShowDirectory(state, file);
    SetListDrawing(ListDrawing::Resumed);
    // These globals outlive a fixture, so each test starts with no recorded texts and no queued
    // answers.
    gShown.clear();
    gAnswers.clear();
    // Started after the load, so only boxes that the test raises are answered and recorded.
    timer = SetTimer(nullptr, 0, 50, LookForBox);
    Turns();
  }
  ~SafeWindow() {
    KillTimer(nullptr, timer);
    // Removes the file and anything matching 20*_Default.kw, so the folder is empty and
    // RemoveDirectoryA can remove it.
    for (const char* name : {"Default.kw", "20*_Default.kw"}) {
      WIN32_FIND_DATAA found;
      HANDLE search = FindFirstFileA((folder + name).c_str(), &found);
      if (search == INVALID_HANDLE_VALUE) continue;
      do DeleteFileA((folder + found.cFileName).c_str());
      while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
  }
  std::string Path() const { return folder + "Default.kw"; }

  std::vector<Event> Turns() { return Pump([this](const Event& e) { RunTurn(state, e); }); }
  std::vector<Event> Press(UINT vk, int modifiers = kNoModifier) {
    return PressKey(vk, modifiers, [this](const Event& e) { RunTurn(state, e); });
  }
  POINT RowPoint(int row) const {
    RECT r = {};
    r.left = LVIR_LABEL;
    SendMessageA(w.list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Click(int row, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP) {
    // Scrolls the row into view first, so the computed point lies inside the list even for rows
    // far below.
    SendMessageA(w.list, LVM_ENSUREVISIBLE, row, FALSE);
    POINT at = RowPoint(row);
    // The key flag matches the button, so a right click carries MK_RBUTTON.
    PostMessageA(w.list, down, down == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageA(w.list, up, 0, MAKELPARAM(at.x, at.y));
    Turns();
  }
  void Type(HWND field, const std::string& text) {
    SetFocus(field);
    // Selecting everything first means the typed text replaces the field's content, and "\b" alone
    // empties it.
    SendMessageA(field, EM_SETSEL, 0, -1);
    // The cast through unsigned char keeps bytes above 0x7F, such as umlauts, from becoming
    // negative values.
    for (char c : text) PostMessageA(field, WM_CHAR, static_cast<unsigned char>(c), 1);
    Turns();
  }
  int SelectedRow() const {
    return static_cast<int>(SendMessageA(w.list, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
  }
  // Highlight, current slot and the three fields name the same entry.
  void CheckAgree(int row) {
    CAPTURE(row);
    CHECK(SelectedRow() == row);
    CHECK(state.currentSlot == row);
    // These compare the fields with the list's cells, so a field out of step with its highlighted
    // row fails here.
    CHECK(TextOf(w.indexField) == CellOf(w.list, row, 0));
    CHECK(TextOf(w.numberField) == CellOf(w.list, row, 1));
    CHECK(TextOf(w.nameField) == CellOf(w.list, row, 2));
  }
};
}  // namespace

TEST_CASE("every way of selecting a row in the list runs the selection step") {
  SafeWindow f;
  f.Click(4);
  f.CheckAgree(4);
  SetFocus(f.w.list);
  f.Turns();
  struct Step {
    const char* how;
    UINT key;  // 0: a typed character instead
    char typed;
    int row;   // highlighted afterwards
  };
  // The steps run in order, each starting where the previous one left the highlight.
  const Step steps[] = {
      {"End", VK_END, 0, kRows - 1},
      {"Home", VK_HOME, 0, 0},
      {"Page Down", VK_NEXT, 0, -1},  // wherever the page ends
      {"Page Up", VK_PRIOR, 0, 0},
      {"typed first character", 0, '1', 1},  // the next index beginning with 1
  };
  for (const Step& s : steps) {
    CAPTURE(s.how);
    if (s.key) {
      f.Press(s.key);
    } else {
      PostMessageA(f.w.list, WM_CHAR, static_cast<unsigned char>(s.typed), 1);
      f.Turns();
    }
    const int row = f.SelectedRow();
    // Page Down's row is not fixed, but each step must leave some row highlighted that the fields
    // and the current slot agree with.
    if (s.row >= 0) CHECK(row == s.row);
    REQUIRE(row >= 0);
    f.CheckAgree(row);
  }
  // Choosing rows alone must not mark the file as changed.
  CHECK_FALSE(f.state.modified);
}

TEST_CASE("End then Delete clears the highlighted row, not the one clicked before") {
  SafeWindow f;
  f.Click(4);
  SetFocus(f.w.list);
  // End moves the highlight away from row 4, and Delete must act on the new row.
  f.Press(VK_END);
  f.Press(VK_DELETE);
  CHECK(CellOf(f.w.list, kRows - 1, 1) == "");
  CHECK(CellOf(f.w.list, kRows - 1, 2) == "");
  CHECK(f.state.table.slots[kRows - 1].number.empty());
  CHECK(CellOf(f.w.list, 4, 1) == "0711 1004");
  CHECK(f.state.table.slots[4].number == "0711 1004");
  CHECK(f.state.modified);
}

TEST_CASE("a right click selects the row and the fields show it") {
  SafeWindow f;
  f.Click(6);
  MenusClosed menus;  // the row menu the right click opens
  // The right click alone, with no left click, must choose row 9.
  f.Click(9, WM_RBUTTONDOWN, WM_RBUTTONUP);
  f.CheckAgree(9);
  f.Press(VK_DELETE);
  CHECK(f.state.table.slots[9].number.empty());
  // Row 6, the row clicked earlier, keeps its number.
  CHECK(f.state.table.slots[6].number == "0711 1006");
}

TEST_CASE("a move selects its target without taking over typing early") {
  // The program's own selection is no selection by the user: the fields keep
  // what was typed, and the next Return takes it over into the moved entry.
  SafeWindow f;
  f.Click(3);
  // Type gives the name field the keyboard, so the Down press acts from there.
  f.Type(f.w.nameField, "Neu");
  f.Press(VK_DOWN);
  CHECK(f.SelectedRow() == 4);
  CHECK(f.state.currentSlot == 4);
  // Entry 3 now sits in slot 4 unchanged, so the move did not take "Neu" over.
  CHECK(f.state.table.slots[4].name == "Teilnehmer 3");
  CHECK(TextOf(f.w.nameField) == "Neu");
  CHECK(CellOf(f.w.list, 4, 2) == "Teilnehmer 3");
}

TEST_CASE("typing then Ctrl+S saves the typing; typing then a click keeps it in the row left") {
  SafeWindow f;
  f.Click(5);
  f.Type(f.w.numberField, "0711 5555");
  // Clicking another row takes the typing over into row 5 before row 7 is chosen.
  f.Click(7);
  f.CheckAgree(7);
  CHECK(CellOf(f.w.list, 5, 1) == "0711 5555");
  f.Type(f.w.numberField, "0711 7777");
  // The typing in row 7 reaches the file without Return.
  f.Press('S', kCtrl);

  std::string expected;
  for (int slot = 0; slot < kFileSlotCount; ++slot) {
    std::string line = LineOf(slot);
    if (slot == 5) line = "105;0711 5555;Teilnehmer 5";
    if (slot == 7) line = "107;0711 7777;Teilnehmer 7";
    expected += line + "\r\n";
  }
  CHECK(ReadAll(f.Path()) == expected);
  // Saving is expected to raise exactly one message.
  REQUIRE(gShown.size() == 1);
  CHECK(gShown[0].find("neu angelegt") != std::string::npos);
  CHECK_FALSE(f.state.modified);
  CHECK(CellOf(f.w.list, 7, 1) == "0711 7777");
}

TEST_CASE("a save by another running copy is detected before the file is replaced") {
  SafeWindow f;
  // The other copy saved its own change since this one loaded the file.
  std::string theirs = f.original;
  // The search includes the line end so that "Teilnehmer 20" is not hit. Both texts are 12
  // characters, so the line keeps its length.
  theirs.replace(theirs.find("Teilnehmer 2\r\n"), 12, "Andere Kopie");
  WriteAll(f.Path(), theirs);

  f.Click(1);
  f.Press(VK_DELETE);
  // No to the overwrite question, so the other copy's file must stay as it is.
  gAnswers = {IDNO};
  f.Press('S', kCtrl);
  REQUIRE(gShown.size() == 1);
  CHECK(gShown[0] == "Die Kurzwahldatei " + f.Path() +
                         " wurde seit dem \xD6" "ffnen von einem anderen Programm ge\xE4ndert.\n"
                         "Soll sie trotzdem \xFC" "berschrieben werden?");
  CHECK(ReadAll(f.Path()) == theirs);
  // The change is still pending after the refused save.
  CHECK(f.state.modified);

  // Yes to the question, then OK for the message after saving.
  gAnswers = {IDYES, IDOK};
  f.Press('S', kCtrl);
  // The earlier question, the repeated question and the save message.
  REQUIRE(gShown.size() == 3);
  CHECK(gShown[2].find("neu angelegt") != std::string::npos);
  CHECK_FALSE(f.state.modified);
  // Row 1 was cleared, so its line holds the index with an empty number and name.
  CHECK(ReadAll(f.Path()).find("101;;\r\n") != std::string::npos);
}

TEST_CASE("Ctrl+Z in a field with typing undoes the typing and leaves the table alone") {
  SafeWindow f;
  f.Click(5);
  f.Type(f.w.numberField, "0711 5555");
  REQUIRE(TextOf(f.w.numberField) == "0711 5555");
  // Ctrl+Z here acts on the field only, because the stored entry was never changed.
  f.Press('Z', kCtrl);
  CHECK(TextOf(f.w.numberField) == "0711 1005");
  CHECK(f.state.table.slots[5].number == "0711 1005");
  CHECK(CellOf(f.w.list, 5, 1) == "0711 1005");
  CHECK_FALSE(f.state.modified);
  CHECK(GetFocus() == f.w.numberField);
}

TEST_CASE("Ctrl+Z outside typing undoes the last move: rows, highlight, fields and flag") {
  struct Case {
    const char* where;
    bool inField;  // the caret in the number field, which shows the entry untouched
  };
  for (const Case c : {Case{"in the list", false}, Case{"in a field without typing", true}}) {
    CAPTURE(c.where);
    SafeWindow f;
    f.Click(3);
    SetFocus(f.w.list);
    // Down in the list moves the chosen entry down, so two presses carry entry 3 to row 5.
    f.Press(VK_DOWN);
    f.Press(VK_DOWN);
    REQUIRE(f.SelectedRow() == 5);
    REQUIRE(CellOf(f.w.list, 5, 1) == "0711 1003");
    SetFocus(c.inField ? f.w.numberField : f.w.list);
    // The first undo takes back only the last move, bringing entry 3 from row 5 to row 4.
    f.Press('Z', kCtrl);
    f.CheckAgree(4);
    CHECK(CellOf(f.w.list, 4, 1) == "0711 1003");
    CHECK(CellOf(f.w.list, 5, 1) == "0711 1005");
    // One move is still in effect, so the file still counts as changed.
    CHECK(f.state.modified);
    SetFocus(f.w.list);
    f.Press('Z', kCtrl);
    f.CheckAgree(3);
    for (int row : {3, 4, 5}) CHECK(CellOf(f.w.list, row, 1) == "0711 " + std::to_string(1000 + row));
    CHECK_FALSE(f.state.modified);
    // Nothing was saved, so the file on disk is untouched.
    CHECK(ReadAll(f.Path()) == f.original);
  }
}

namespace {
HWND gFindDialog = nullptr;
BOOL CALLBACK TakeFindDialog(HWND window, LPARAM) {
  // The find dialog is recognised by its find text field, which message boxes lack.
  if (IsWindowVisible(window) && GetDlgItem(window, kFindTextField)) {
    gFindDialog = window;
    return FALSE;
  }
  return TRUE;
}
HWND OpenFindDialogWindow() {
  gFindDialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), TakeFindDialog, 0);
  return gFindDialog;
}
bool RowInView(HWND list, int row) {
  const int top = static_cast<int>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
  const int count = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  // LVM_GETCOUNTPERPAGE counts only the rows that are wholly visible.
  return row >= top && row < top + count;
}
}  // namespace

TEST_CASE("Ctrl+F opens the find dialog: Return finds, Escape closes it, F3 finds the next") {
  SafeWindow f;
  f.Click(3);
  SetFocus(f.w.list);
  f.Press('F', kCtrl);
  HWND dialog = OpenFindDialogWindow();
  REQUIRE(dialog != nullptr);
  CHECK(GetWindow(dialog, GW_OWNER) == f.w.window);
  RECT box = {}, rows = {}, overlap = {};
  GetWindowRect(dialog, &box);
  GetWindowRect(f.w.list, &rows);
  CHECK_FALSE(IntersectRect(&overlap, &box, &rows));  // the screen has room beside the window
  // Capital letters, so the search is expected to ignore case.
  f.Type(GetDlgItem(dialog, kFindTextField), "TEILNEHMER 12");
  f.Press(VK_RETURN);
  f.CheckAgree(12);
  CHECK(IsWindow(dialog));
  // Return again finds the next hit, "Teilnehmer 120", which also contains the text and lies far
  // down the list.
  f.Press(VK_RETURN);
  f.CheckAgree(120);
  CHECK(RowInView(f.w.list, 120));
  f.Press(VK_ESCAPE);
  CHECK_FALSE(IsWindow(dialog));
  CHECK(OpenFindDialogWindow() == nullptr);
  f.CheckAgree(120);
  CHECK(GetFocus() == f.w.list);  // the list has the keyboard again: Home, End, F3 work at once

  SetFocus(f.w.list);
  f.Press(VK_F3);
  // F3 continues from row 120 to the next hit, row 121.
  f.CheckAgree(121);
  CHECK(gShown.empty());
  CHECK_FALSE(f.state.modified);
  CHECK(ReadAll(f.Path()) == f.original);
}

TEST_CASE("a search without a hit says so in a message with the window title") {
  SafeWindow f;
  f.Click(7);
  SetFocus(f.w.list);
  f.Press('F', kCtrl);
  HWND dialog = OpenFindDialogWindow();
  REQUIRE(dialog != nullptr);
  f.Type(GetDlgItem(dialog, kFindTextField), "Schmidt");
  f.Press(VK_RETURN);
  // Up to 20 tries of 50 ms each, since the message may come only after a few turns.
  for (int i = 0; i < 20 && gShown.empty(); ++i) {
    Sleep(50);
    f.Turns();
  }
  REQUIRE(gShown.size() == 1);
  CHECK(gShown[0] == "\x84Schmidt\x93 wurde nicht gefunden.");
  // A failed search leaves the chosen row as it was.
  f.CheckAgree(7);
  // The dialog stays for another try.
  CHECK(IsWindow(dialog));
  f.Press(VK_ESCAPE);
  CHECK_FALSE(IsWindow(dialog));
}

namespace {
// What Explorer sends when a file is dropped on the window.
void DropFile(HWND window, const std::wstring& path) {
  // The header, then the path and two terminating zeros, because a DROPFILES file list ends with
  // an empty entry.
  const size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
  // GHND zero-fills the block, and those zeros supply both terminators after the copied path,
  // which copy does not terminate.
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  // The file list starts right after the header.
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  path.copy(reinterpret_cast<wchar_t*>(drop + 1), path.size());
  GlobalUnlock(memory);
  PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

std::wstring WideOf(const std::string& ansi) {
  wchar_t wide[MAX_PATH] = {};
  // Converts from Windows-1252, the code page of the test's file names; -1 converts the terminator
  // as well.
  MultiByteToWideChar(1252, 0, ansi.c_str(), -1, wide, MAX_PATH);
  return wide;
}
}  // namespace

TEST_CASE("a .kw file dropped on the window replaces the table; a path Windows-1252 cannot hold is refused") {
  SafeWindow f;
  char previous[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, previous);
  SetCurrentDirectoryA(f.folder.c_str());  // the settings file is written here
  // A name with a character outside plain ASCII, which has to survive the conversion to wide
  // characters and back.
  const std::string second = f.folder + "Zweite M\xFC" "ller.kw";
  WriteAll(second, "100;0800 1;Filiale Nord\r\n101;0800 2;Filiale S\xFC" "d\r\n");
  f.Click(4);
  DropFile(f.w.window, WideOf(second));
  f.Turns();
  CHECK(SpeedDialPath(f.state) == second);
  CHECK(f.state.table.slots[1].name == "Filiale S\xFC" "d");
  // The list holds only the dropped file's two rows.
  CHECK(SendMessageA(f.w.list, LVM_GETITEMCOUNT, 0, 0) == 2);
  CHECK(CellOf(f.w.list, 1, 2) == "Filiale S\xFC" "d");
  // No entry is chosen after the load.
  CHECK(TextOf(f.w.numberField).empty());
  // The settings file is expected to hold the folder and the file name, each on its own line.
  CHECK(ReadAll("Rufdepot.ini") == f.folder + "\r\nZweite M\xFC" "ller.kw\r\n");
  // The file that was replaced in the window is not written.
  CHECK(ReadAll(f.Path()) == f.original);

  // A file name with characters that Windows-1252 has no code for.
  DropFile(f.w.window, WideOf(f.folder) + L"\x141\xF3" L"d\x17A.kw");
  f.Turns();
  REQUIRE(gShown.size() == 1);
  CHECK(gShown[0].find("(Windows-1252)") != std::string::npos);
  // After the refusal, the previous file stays open and the settings file is unchanged.
  CHECK(SpeedDialPath(f.state) == second);
  CHECK(ReadAll("Rufdepot.ini") == f.folder + "\r\nZweite M\xFC" "ller.kw\r\n");

  // Removes the files this test wrote outside the fixture's folder cleanup and restores the
  // working folder.
  DeleteFileA("Rufdepot.ini");
  DeleteFileA(second.c_str());
  SetCurrentDirectoryA(previous);
}

TEST_CASE("Esc in a field puts the stored entry back") {
  SafeWindow f;
  f.Click(5);
  f.Type(f.w.numberField, "0799");
  f.Type(f.w.nameField, "Neu");
  REQUIRE(TextOf(f.w.nameField) == "Neu");
  f.Press(VK_ESCAPE);
  f.CheckAgree(5);
  CHECK(TextOf(f.w.numberField) == "0711 1005");
  CHECK_FALSE(f.state.modified);
  // The click after Esc finds no typing to take over into row 5.
  f.Click(7);
  CHECK(CellOf(f.w.list, 5, 1) == "0711 1005");
  CHECK_FALSE(f.state.modified);
}

TEST_CASE("Ctrl+Z after Return undoes the change in the list, once, and nothing comes back") {
  SafeWindow f;
  f.Click(5);
  f.Type(f.w.nameField, "Neu");
  // Return takes "Neu" into the list and leaves the keyboard in the name field.
  f.Press(VK_RETURN);
  REQUIRE(CellOf(f.w.list, 5, 2) == "Neu");
  REQUIRE(GetFocus() == f.w.nameField);
  // The undo restores the row and the field together.
  f.Press('Z', kCtrl);
  CHECK(CellOf(f.w.list, 5, 2) == "Teilnehmer 5");
  CHECK(TextOf(f.w.nameField) == "Teilnehmer 5");
  CHECK_FALSE(f.state.modified);
  f.Press('Z', kCtrl);  // no redo of the field's own typing
  CHECK(TextOf(f.w.nameField) == "Teilnehmer 5");
  f.Click(7);
  CHECK(CellOf(f.w.list, 5, 2) == "Teilnehmer 5");
  CHECK_FALSE(f.state.modified);
  CHECK(gShown.empty());
}

TEST_CASE("typing that cannot be taken over keeps its entry chosen, says so and hands the field the keyboard") {
  SafeWindow f;
  f.Click(5);
  f.Type(f.w.numberField, "\b");  // the number emptied
  REQUIRE(TextOf(f.w.numberField).empty());
  // The click tries to take the empty number over and is refused.
  f.Click(7);
  REQUIRE(gShown.size() == 1);
  CHECK(gShown[0].find("Eintrag 105") != std::string::npos);
  CHECK(gShown[0].find("Rufnummer fehlt") != std::string::npos);
  CHECK(GetFocus() == f.w.numberField);
  CHECK(f.SelectedRow() == 5);
  CHECK(f.state.currentSlot == 5);
  CHECK(TextOf(f.w.nameField) == "Teilnehmer 5");
  // Saving is refused too, with a second message, and the file stays as loaded.
  f.Press('S', kCtrl);
  CHECK(gShown.size() == 2);
  CHECK(ReadAll(f.Path()) == f.original);
  // Esc drops the typing, so the click on row 7 then goes through with no further message.
  f.Press(VK_ESCAPE);
  f.Click(7);
  f.CheckAgree(7);
  CHECK(CellOf(f.w.list, 5, 1) == "0711 1005");
  CHECK(gShown.size() == 2);
}

TEST_CASE("after a load the list has the keyboard, no entry is chosen, and input queued meanwhile is dropped") {
  SafeWindow f;
  f.Click(5);
  SetFocus(f.w.nameField);
  f.Turns();
  // A click on row 3 and Entf that arrive while the old rows are still shown.
  SendMessageA(f.w.list, LVM_ENSUREVISIBLE, 3, FALSE);
  const POINT at = f.RowPoint(3);
  PostMessageA(f.w.list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageA(f.w.list, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  PostMessageA(f.w.list, WM_KEYDOWN, VK_DELETE, 1);
  // Loads the same file again while the click and Entf still wait in the queue.
  REQUIRE(OpenSpeedDial(f.state, f.Path(), OpenRoute::CommandLine));
  // The queued input arrives now and is expected to be dropped, so row 3 stays as it was.
  f.Turns();
  CHECK(GetFocus() == f.w.list);
  CHECK(f.state.currentSlot == kNoSlot);
  CHECK(f.SelectedRow() == -1);
  CHECK(TextOf(f.w.indexField).empty());
  CHECK(TextOf(f.w.numberField).empty());
  CHECK(f.state.table.slots[3].number == "0711 1003");
  CHECK_FALSE(f.state.modified);
  // With no entry chosen, the number field is read-only.
  CHECK((GetWindowLongA(f.w.numberField, GWL_STYLE) & ES_READONLY) != 0);
  // Keys work in the list at once: Home chooses the first entry.
  f.Press(VK_HOME);
  f.CheckAgree(0);
  // Choosing an entry makes the number field writable again.
  CHECK((GetWindowLongA(f.w.numberField, GWL_STYLE) & ES_READONLY) == 0);
  CHECK(gShown.empty());
}
