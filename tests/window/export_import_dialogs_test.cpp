// The import preview and the export's save dialog under Wine, against the
// real controls, answered from a thread timer inside their modal loops.
#include <doctest/doctest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "directory/contacts/contact_import.h"
#include "directory/contacts/import_texts.h"
#include "directory/state/dialogs.h"
#include "directory/output/spreadsheet_export.h"
#include "system/wide_text.h"
#include "tests/window/window_fixture.h"

namespace {
// Control ids of the save dialog's name field and type list, as the tests below read them.
constexpr int kFileNameField = 0x47c;
constexpr int kFilterField = 0x470;
constexpr int kSummaryId = 0xFFFF;
constexpr int kGiveUpTicks = 100;  // 5 s at 50 ms

// act runs once, on the first shown dialog; ticks counts timer ticks, first while waiting for a
// dialog, then again after acting.
struct Answer {
  std::function<void(HWND)> act;
  bool acted = false;
  int ticks = 0;
};
// The timer callback has no user data, so the one answer lives in this static, shared by the timer
// and the test.
Answer& TheAnswer() {
  static Answer answer;
  return answer;
}

// Stops the enumeration at the first visible window of the dialog class and writes it through
// found.
BOOL CALLBACK FindShownDialog(HWND window, LPARAM found) {
  if (ClassOf(window) == "#32770" && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// Before a dialog appears, each tick counts; past kGiveUpTicks the answer is marked acted without
// act having run. Once a dialog is found, act runs exactly once and ticks restarts from 0.
VOID CALLBACK AnswerTick(HWND, UINT, UINT_PTR, DWORD) {
  Answer& answer = TheAnswer();
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, reinterpret_cast<LPARAM>(&dialog));
  if (answer.acted) {
    // Whatever is still open long after the answer is cancelled, so that a
    // failing test cannot hang.
    if (dialog && ++answer.ticks > kGiveUpTicks) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  if (!dialog) {
    if (++answer.ticks > kGiveUpTicks) answer.acted = true;
    return;
  }
  answer.acted = true;
  answer.ticks = 0;
  answer.act(dialog);
}

// Resets the shared answer and starts a 50 ms thread timer, killed when the object goes out of
// scope; only one can be in use at a time, since they share the one answer.
struct AnsweredDialog {
  UINT_PTR timer;
  explicit AnsweredDialog(std::function<void(HWND)> act) {
    TheAnswer() = Answer{std::move(act)};
    timer = SetTimer(nullptr, 0, 50, AnswerTick);
  }
  ~AnsweredDialog() { KillTimer(nullptr, timer); }
};

// Reads the text of one column of one row; anything past 255 characters is cut.
std::wstring WideCell(HWND list, int row, int column) {
  wchar_t text[256] = {};
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 256;
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return text;
}

std::wstring WideText(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return text;
}

// Presses a key on the dialog's focused control, as a user would.
void PressInDialog(UINT vk) {
  HWND focus = GetFocus();
  PostMessageW(focus, WM_KEYDOWN, vk, 1);
  PostMessageW(focus, WM_KEYUP, vk, 1 | (3u << 30));
}

// Free: 1 and 2; slot 0 filled.
struct PreviewFixture : WindowFixture {
  DialTable table;
  PreviewFixture() {
    table.slots[0] = {"100", "0711 1", "Zentrale"};
    table.slots[1] = {"101", "", ""};
    table.slots[2] = {"102", "", ""};
  }
  ImportPreview Preview(const std::string& bytes) { return BuildImportPreview(table, 3, bytes, "K.csv"); }
};

// What was seen of the preview while it was open.
struct Seen {
  std::wstring summary;
  int rows = -1;
  std::wstring cells[3][5];
  bool confirmEnabled = false;
  LRESULT defaultId = 0;
  HWND owner = nullptr;
  bool mainEnabled = true;

  // Reads everything while the dialog is open; mainEnabled shows whether the owner is disabled
  // during the modal loop.
  void Look(HWND dialog) {
    summary = WideText(GetDlgItem(dialog, kSummaryId));
    HWND list = FindWindowExW(dialog, nullptr, WC_LISTVIEWW, nullptr);
    rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < 3 && r < rows; ++r)
      for (int c = 0; c < 5; ++c) cells[r][c] = WideCell(list, r, c);
    confirmEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    // DM_GETDEFID puts the id in the low word; the high word only flags that a default exists.
    defaultId = LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0));
    owner = GetWindow(dialog, GW_OWNER);
    mainEnabled = IsWindowEnabled(TheMainWindow().window);
  }
};
}  // namespace

// Of the three contacts, only the first is taken (it goes into 101); the one without a number and
// the one whose number slot 100 already holds are shown with their reasons. Both keys are tried:
// Return confirms, Escape declines.
TEST_CASE("import preview: every row with its entry or reason; Return takes over, Escape goes back") {
  PreviewFixture f;
  ImportPreview preview =
      f.Preview("Name;Telefon\r\nM\xFCller;0711 2\r\nOhne;\r\nZentrale neu;0711 1\r\n");
  REQUIRE(preview.taken == 1);
  const std::string summary = PreviewSummary(preview, "K.csv");

  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    CAPTURE(key);
    Seen seen;
    AnsweredDialog answer([&](HWND dialog) {
      seen.Look(dialog);
      PressInDialog(key);
    });
    const bool confirmed = ShowImportPreview(preview, summary, f.table);
    CHECK(TheAnswer().acted);
    CHECK(confirmed == (key == VK_RETURN));
    CHECK(seen.summary == Widen(summary));
    CHECK(seen.rows == 3);
    CHECK(seen.cells[0][0] == L"2");
    CHECK(seen.cells[0][1] == L"101");
    CHECK(seen.cells[0][2] == L"0711 2");
    CHECK(seen.cells[0][3] == L"M\u00FCller");
    CHECK(seen.cells[0][4] == L"wird \u00FC" L"bernommen");
    CHECK(seen.cells[1][1] == L"");
    CHECK(seen.cells[1][4] == L"keine Rufnummer");
    CHECK(seen.cells[2][4] == L"Rufnummer steht schon unter Kurzwahl 100");
    CHECK(seen.confirmEnabled);
    CHECK(seen.defaultId == IDOK);
    CHECK(seen.owner == TheMainWindow().window);
    CHECK_FALSE(seen.mainEnabled);
    // Once the dialog has closed, the main window is enabled again.
    CHECK(IsWindowEnabled(TheMainWindow().window));
  }
}

// With nothing taken, the confirm button is disabled and Cancel is the default, so Return goes
// back and the result is false.
TEST_CASE("import preview: with nothing to take over only going back is offered") {
  PreviewFixture f;
  ImportPreview preview = f.Preview("Name;Telefon\r\nOhne;\r\n");
  REQUIRE(preview.taken == 0);
  Seen seen;
  AnsweredDialog answer([&](HWND dialog) {
    seen.Look(dialog);
    PressInDialog(VK_RETURN);
  });
  CHECK_FALSE(ShowImportPreview(preview, PreviewSummary(preview, "K.csv"), f.table));
  CHECK(TheAnswer().acted);
  CHECK_FALSE(seen.confirmEnabled);
  CHECK(seen.defaultId == IDCANCEL);
}

namespace {
// The state image index sits in bits 12 to 15 of the item state; here 1 is an empty box and 2 a
// ticked one.
int TickBox(HWND list, int row) {
  return static_cast<int>((SendMessageW(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >> 12);
}

// Focus and selection both go to the row, so the Space that follows acts on it.
void ChooseRow(HWND list, int row) {
  ListView_SetItemState(list, row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}
}  // namespace

// 7111234567 is flagged as a number to tick, so row 0 starts with an empty box, while Schmidt's
// row is taken and ticked. Space on row 1 takes its tick away, then Space on row 0 ticks it.
TEST_CASE("import preview: a number a spreadsheet probably changed has an empty box; Space ticks it, and takes a row's tick away") {
  PreviewFixture f;
  ImportPreview preview = f.Preview("Name;Telefon\r\nM\xFCller;7111234567\r\nSchmidt;0711 2\r\n");
  REQUIRE(preview.tickToTake == 1);
  REQUIRE(preview.taken == 1);
  int boxes[2][3] = {};
  int firstColumn = 0, boxAndLine = 0;
  Seen seen;
  AnsweredDialog answer([&](HWND dialog) {
    seen.Look(dialog);
    HWND list = FindWindowExW(dialog, nullptr, WC_LISTVIEWW, nullptr);
    firstColumn = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
    int boxWidth = 0, boxHeight = 0;
    ImageList_GetIconSize(ListView_GetImageList(list, LVSIL_STATE), &boxWidth, &boxHeight);
    boxAndLine = boxWidth + static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0,
                                                           reinterpret_cast<LPARAM>(L"9999")));
    boxes[0][0] = TickBox(list, 0);
    boxes[1][0] = TickBox(list, 1);
    SetFocus(list);
    ChooseRow(list, 1);
    // Sent, not posted, so the key is handled before TickBox reads the result.
    SendMessageW(list, WM_KEYDOWN, VK_SPACE, 1);
    SendMessageW(list, WM_KEYUP, VK_SPACE, 1 | (3u << 30));
    boxes[1][1] = TickBox(list, 1);
    ChooseRow(list, 0);
    SendMessageW(list, WM_KEYDOWN, VK_SPACE, 1);
    SendMessageW(list, WM_KEYUP, VK_SPACE, 1 | (3u << 30));
    boxes[0][1] = TickBox(list, 0);
    PressInDialog(VK_RETURN);
  });
  CHECK(ShowImportPreview(preview, PreviewSummary(preview, "K.csv"), f.table));
  CHECK(TheAnswer().acted);
  CHECK(boxes[0][0] == 1);  // an empty box
  CHECK(boxes[1][0] == 2);  // ticked, as it is taken
  CHECK(boxes[1][1] == 1);  // Space takes the tick away
  CHECK(boxes[0][1] == 2);  // ticked
  CHECK(preview.rows[0].ticked);
  CHECK_FALSE(preview.rows[1].ticked);
  CHECK(seen.cells[0][1] == L"101");  // the entry it goes into when ticked
  CHECK(seen.cells[0][4].find(L"nur mit Haken") != std::wstring::npos);
  CHECK(seen.confirmEnabled);
  // A line number of four digits keeps its room beside the box.
  CHECK(firstColumn >= boxAndLine);
}

// Two rows to tick and none taken: until a tick, the confirm button is disabled and Cancel is the
// default; the keyboard starts on the list at row 0.
TEST_CASE("import preview: with only rows to tick, the confirm button waits for a tick") {
  PreviewFixture f;
  ImportPreview preview = f.Preview("Name;Telefon\r\nA;7111234567\r\nB;4930123456789\r\n");
  REQUIRE(preview.taken == 0);
  REQUIRE(preview.tickToTake == 2);
  bool enabledBefore = true, enabledAfter = false, enabledUnticked = true;
  LRESULT defaultBefore = 0, defaultAfter = 0;
  HWND focusBefore = nullptr, listSeen = nullptr;
  int chosenBefore = -1;
  AnsweredDialog answer([&](HWND dialog) {
    HWND list = FindWindowExW(dialog, nullptr, WC_LISTVIEWW, nullptr);
    listSeen = list;
    enabledBefore = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    defaultBefore = LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0));
    focusBefore = GetFocus();
    chosenBefore = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_FOCUSED));
    // The keyboard is on the first row to tick: Space ticks it, again takes
    // the tick away, a third time sets it.
    SendMessageW(list, WM_KEYDOWN, VK_SPACE, 1);
    enabledAfter = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    SendMessageW(list, WM_KEYDOWN, VK_SPACE, 1);
    enabledUnticked = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    SendMessageW(list, WM_KEYDOWN, VK_SPACE, 1);
    defaultAfter = LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0));
    PressInDialog(VK_RETURN);
  });
  CHECK(ShowImportPreview(preview, PreviewSummary(preview, "K.csv"), f.table));
  CHECK(TheAnswer().acted);
  CHECK_FALSE(enabledBefore);
  CHECK(defaultBefore == IDCANCEL);
  CHECK(focusBefore == listSeen);
  CHECK(chosenBefore == 0);
  CHECK(enabledAfter);
  CHECK_FALSE(enabledUnticked);
  CHECK(defaultAfter == IDOK);
  CHECK(preview.rows[0].ticked);
  CHECK_FALSE(preview.rows[1].ticked);
}

// doctest runs the case once for each SUBCASE, so the folder is made before each one and removed
// after each; the error_code overloads keep filesystem failures from throwing.
TEST_CASE("save dialog: offers the workbook first, adds the chosen type's ending to a bare name; Cancel is empty") {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error) / "rufdepot-export";
  std::filesystem::create_directories(folder, error);
  const std::string suggested = (folder / "Default.xlsx").string();
  std::string shownName, shownFilter;
  std::vector<std::string> types;
  int chosenType = static_cast<int>(ExportForm::Workbook);

  SUBCASE("OK with a name without extension: the workbook") {
    AnsweredDialog answer([&](HWND dialog) {
      shownName = TextOf(GetDlgItem(dialog, kFileNameField));
      shownFilter = TextOf(GetDlgItem(dialog, kFilterField));
      HWND combo = GetDlgItem(dialog, kFilterField);
      for (LRESULT i = 0, n = SendMessageA(combo, CB_GETCOUNT, 0, 0); i < n; ++i) {
        char text[128] = {};
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        types.push_back(text);
      }
      SetDlgItemTextA(dialog, kFileNameField, (folder / "Liste").string().c_str());
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    const std::string chosen = ShowSaveFileDialog("Titel", suggested, kExportTypes, "xlsx", &chosenType);
    CHECK(TheAnswer().acted);
    // The name field shows only the file part of the suggested path.
    CHECK(shownName == "Default.xlsx");
    CHECK(shownFilter == "Excel-Arbeitsmappe (*.xlsx)");
    CHECK(types == std::vector<std::string>{"Excel-Arbeitsmappe (*.xlsx)", "CSV-Datei (*.csv)", "vCard (*.vcf)",
                                            "Telefonbuch f\xFCr den Router (*.xml)"});
    // "Liste" has no ending, so the ending of the chosen type, .xlsx, is added.
    CHECK(chosen == (folder / "Liste.xlsx").string());
    CHECK(chosenType == static_cast<int>(ExportForm::Workbook));
  }
  // The list's selection is set to position 1 and the dialog is told as a user's pick would tell
  // it; MESSAGE only logs what was shown, and the checks concern the type and the ending
  // PathForForm gives.
  SUBCASE("the CSV type chosen: its position comes back, and the export's name ends in .csv") {
    AnsweredDialog answer([&](HWND dialog) {
      HWND combo = GetDlgItem(dialog, kFilterField);
      SendMessageA(combo, CB_SETCURSEL, 1, 0);
      // As the list tells its dialog when a type is picked.
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kFilterField, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kFilterField, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
      shownName = TextOf(GetDlgItem(dialog, kFileNameField));
      SetDlgItemTextA(dialog, kFileNameField, (folder / "Liste").string().c_str());
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    const std::string chosen = ShowSaveFileDialog("Titel", suggested, kExportTypes, "xlsx", &chosenType);
    CHECK(TheAnswer().acted);
    MESSAGE("after choosing CSV the name field read '" << shownName << "', the dialog gave '" << chosen << "'");
    CHECK(chosenType == static_cast<int>(ExportForm::Csv));
    CHECK(PathForForm(chosen, ExportForm::Csv) == (folder / "Liste.csv").string());
  }
  SUBCASE("Cancel") {
    AnsweredDialog answer([&](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    // Cancel yields an empty path.
    CHECK(ShowSaveFileDialog("Titel", suggested, kExportTypes, "xlsx", &chosenType).empty());
    CHECK(TheAnswer().acted);
  }
  std::filesystem::remove_all(folder, error);
}
