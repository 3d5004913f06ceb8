#include "window/goto_dialog.h"

#include <iterator>
#include <string>
#include <vector>
#include <windows.h>
#include "directory/program_state.h"
#include "system/wide_text.h"
#include "window/main_window.h"

namespace {
constexpr int kNumberEdit = 100;
constexpr int kLongestInput = 12;
const wchar_t kTitle[] = L"Gehe zu Kurzwahl";
const wchar_t kPrompt[] = L"Kurzwahl (100 bis 299, feste Eintr\u00E4ge 1100 bis 1299):";

// The dialog in dialog units; the font scales it with the system's.
struct Item {
  DWORD style;
  short x, y, cx, cy;
  WORD id;
  WORD atom;  // predefined class: 0x80 button, 0x81 edit, 0x82 static
  const wchar_t* text;
};
constexpr short kWidth = 200;
constexpr short kHeight = 62;
// The prompt's text is the question's own (nullptr here).
const Item kItems[] = {
    {WS_CHILD | WS_VISIBLE | SS_LEFT, 7, 7, 186, 9, 0xFFFF, 0x82, nullptr},
    {WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 19, 186, 13, kNumberEdit, 0x81, L""},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 89, 40, 50, 14, IDOK, 0x80, L"OK"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 143, 40, 50, 14, IDCANCEL, 0x80, L"Abbrechen"},
};

void Put(std::vector<WORD>& t, const wchar_t* text) {
  for (; *text; ++text) t.push_back(static_cast<WORD>(*text));
  t.push_back(0);
}
void AlignToDword(std::vector<WORD>& t) {
  if (t.size() % 2) t.push_back(0);
}
void PutDword(std::vector<WORD>& t, DWORD value) {
  t.push_back(LOWORD(value));
  t.push_back(HIWORD(value));
}

std::vector<WORD> DialogTemplate(const std::wstring& title, const std::wstring& prompt) {
  std::vector<WORD> t;
  PutDword(t, DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  PutDword(t, 0);
  t.push_back(static_cast<WORD>(std::size(kItems)));
  for (short v : {short(0), short(0), kWidth, kHeight}) t.push_back(static_cast<WORD>(v));
  t.push_back(0);  // no menu
  t.push_back(0);  // the standard dialog class
  Put(t, title.c_str());
  t.push_back(8);
  Put(t, L"MS Shell Dlg");
  for (const Item& item : kItems) {
    AlignToDword(t);
    PutDword(t, item.style);
    PutDword(t, 0);
    for (short v : {item.x, item.y, item.cx, item.cy}) t.push_back(static_cast<WORD>(v));
    t.push_back(item.id);
    t.push_back(0xFFFF);
    t.push_back(item.atom);
    Put(t, item.text ? item.text : prompt.c_str());
    t.push_back(0);  // no creation data
  }
  return t;
}

// What the dialog works with while it is open.
struct Question {
  const SpeedDialCheck* check;
  std::string taken;
};

std::string TypedText(HWND dialog) {
  wchar_t text[kLongestInput + 1] = {};
  GetDlgItemTextW(dialog, kNumberEdit, text, kLongestInput + 1);
  return NarrowReplacing(text, ';');
}

// A refused text stays, selected, for the user to mend.
void OnOk(HWND dialog, Question& question) {
  const std::string typed = TypedText(dialog);
  const std::string refusal = question.check->refusal(question.check->context, typed);
  if (refusal.empty()) {
    question.taken = typed;
    EndDialog(dialog, IDOK);
    return;
  }
  MessageBoxW(dialog, Widen(refusal).c_str(), Widen(kWindowTitle).c_str(), MB_OK | MB_ICONWARNING);
  HWND edit = GetDlgItem(dialog, kNumberEdit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
}

INT_PTR CALLBACK QuestionProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      SendDlgItemMessageW(dialog, kNumberEdit, EM_LIMITTEXT, kLongestInput, 0);
      return TRUE;  // the focus goes to the number
    case WM_COMMAND: {
      auto* question = reinterpret_cast<Question*>(GetWindowLongPtrW(dialog, DWLP_USER));
      if (LOWORD(wParam) == IDOK && question) OnOk(dialog, *question);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
    default:
      return FALSE;
  }
}
}  // namespace

std::string AskSpeedDialNumber(const SpeedDialCheck& check) {
  Question question = {&check, {}};
  const std::vector<WORD> shape =
      DialogTemplate(check.title.empty() ? std::wstring(kTitle) : Widen(check.title),
                     check.prompt.empty() ? std::wstring(kPrompt) : Widen(check.prompt));
  const MainWindow& w = TheMainWindow();
  const INT_PTR answer = DialogBoxIndirectParamW(
      GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(shape.data()), w.window,
      QuestionProcedure, reinterpret_cast<LPARAM>(&question));
  if (answer != IDOK) return {};
  // The chosen entry is where the user goes on: letters typed next find names.
  if (w.list) SetFocus(w.list);
  return question.taken;
}
