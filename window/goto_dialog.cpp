/*
 * Asks for a speed-dial number in a small modal dialog over the main window and returns the text
 * the caller's check accepted, or an empty string. AskSpeedDialNumber builds the dialog template
 * in memory from a copy of the static item table, swapping in the check's own title and prompt
 * when given. A Question travels through the dialog's creation parameter. QuestionProcedure keeps
 * it in DWLP_USER for the commands that follow. Only OK with an empty refusal from the check fills
 * Question::taken and closes the dialog.
 */
#include "window/goto_dialog.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>
#include <windows.h>
#include "directory/state/program_state.h"
#include "system/wide_text.h"
#include "window/dialog_template.h"
#include "window/main_window.h"

namespace {
constexpr int kNumberEdit = 100;
// The edit control is limited to this many characters, and TypedText reads into a buffer one
// longer for the terminator, so the whole input always fits.
constexpr int kLongestInput = 12;
const wchar_t kTitle[] = L"Gehe zu Kurzwahl";
const wchar_t kPrompt[] = L"Kurzwahl (100 bis 299, feste Eintr\u00E4ge 1100 bis 1299):";

// The dialog in dialog units; the font scales it with the system's.
constexpr short kWidth = 200;
constexpr short kHeight = 62;
// The label must stay first: AskSpeedDialNumber replaces the text of item 0 with the question's
// prompt.
const DialogItem kItems[] = {
    {WS_CHILD | WS_VISIBLE | SS_LEFT, 7, 7, 186, 9, 0xFFFF, kStaticClass, kPrompt},
    {WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 19, 186, 13, kNumberEdit, kEditClass, L""},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 89, 40, 50, 14, IDOK, kButtonClass, L"OK"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 143, 40, 50, 14, IDCANCEL, kButtonClass, L"Abbrechen"},
};

// What the dialog works with while it is open.
struct Question {
  // Stays valid while the dialog is open, because AskSpeedDialNumber waits for the modal loop to
  // end.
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
  // An empty refusal accepts the text; any other refusal is shown to the user as the reason.
  const std::string refusal = question.check->refusal(question.check->context, typed);
  if (refusal.empty()) {
    question.taken = typed;
    EndDialog(dialog, IDOK);
    return;
  }
  MessageBoxW(dialog, Widen(refusal).c_str(), Widen(kWindowTitle).c_str(), MB_OK | MB_ICONWARNING);
  HWND edit = GetDlgItem(dialog, kNumberEdit);
  // Selecting from 0 to -1 selects all the text, so the next keystroke replaces the refused input.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
}

INT_PTR CALLBACK QuestionProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // lParam is the Question's address given to DialogBoxIndirectParamW; WM_COMMAND reads it
      // back from here.
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      SendDlgItemMessageW(dialog, kNumberEdit, EM_LIMITTEXT, kLongestInput, 0);
      return TRUE;  // the focus goes to the number
    case WM_COMMAND: {
      auto* question = reinterpret_cast<Question*>(GetWindowLongPtrW(dialog, DWLP_USER));
      // A command that arrives before WM_INITDIALOG stored the pointer reads 0 and is ignored.
      if (LOWORD(wParam) == IDOK && question) OnOk(dialog, *question);
      // Escape and the caption's close box also send IDCANCEL, so they too end with an empty
      // answer.
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
    default:
      return FALSE;
  }
}
}  // namespace

std::string AskSpeedDialNumber(const SpeedDialCheck& check) {
  // The Question lives on this frame for the whole modal loop, so the pointer handed to the dialog
  // stays valid.
  Question question = {&check, {}};
  const std::wstring title = check.title.empty() ? std::wstring(kTitle) : Widen(check.title);
  const std::wstring prompt = check.prompt.empty() ? std::wstring(kPrompt) : Widen(check.prompt);
  // The copy keeps the shared kItems untouched; prompt lives until the end of this function, after
  // DialogTemplate has read it.
  DialogItem items[std::size(kItems)];
  std::copy(std::begin(kItems), std::end(kItems), items);
  items[0].text = prompt.c_str();  // the question's own prompt
  const std::vector<WORD> shape = DialogTemplate(title.c_str(), kWidth, kHeight, items, std::size(items));
  const MainWindow& w = TheMainWindow();
  const INT_PTR answer = DialogBoxIndirectParamW(
      GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(shape.data()), w.window,
      QuestionProcedure, reinterpret_cast<LPARAM>(&question));
  // Any result but IDOK, including -1 when the dialog cannot be created, gives an empty string.
  if (answer != IDOK) return {};
  // The chosen entry is where the user goes on: letters typed next find names.
  if (w.list) SetFocus(w.list);
  return question.taken;
}
