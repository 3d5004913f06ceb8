// The modal dialogs on Win32: the message box, the open- and save-file
// dialogs and the start-up's failure message with its choice.
// While one is open, the thread's other windows are disabled so that no
// command can start underneath it.
#include <windows.h>
#include <commdlg.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>
#include "directory/changes/change_list.h"
#include "directory/state/dialogs.h"
#include "window/dialog_template.h"
#include "window/startup_trace.h"
#include "system/system_library.h"
#include "system/wide_text.h"

namespace {
constexpr size_t kFileBufferSize = 260;
constexpr DWORD kOpenFileFlags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
static_assert(kOpenFileFlags == 0x8080C);
// Saving asks before replacing a file.
constexpr DWORD kSaveFileFlags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                                 OFN_OVERWRITEPROMPT;
#ifndef _WIN64
// The older layout ends with lpTemplateName: 76 bytes on 32-bit Windows.
static_assert(offsetof(OPENFILENAMEW, lpTemplateName) + sizeof(LPCWSTR) == 76);
#endif

// The windows one dialog disabled, with the thread that did it; only that
// thread enables them again. Held per call, so a dialog opened while
// another is showing gives back only what it took itself.
struct DisabledWindows {
  DWORD thread = 0;
  HWND foreground = nullptr;
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableIfOurs(HWND window, LPARAM context) {
  auto* disabled = reinterpret_cast<DisabledWindows*>(context);
  if (GetWindowThreadProcessId(window, nullptr) == disabled->thread && IsWindowVisible(window) &&
      IsWindowEnabled(window) && window != disabled->foreground) {
    EnableWindow(window, FALSE);
    disabled->windows.push_back(window);
  }
  return TRUE;
}

DisabledWindows DisableThreadWindows() {
  DisabledWindows disabled;
  disabled.thread = GetCurrentThreadId();
  disabled.foreground = GetForegroundWindow();
  EnumWindows(DisableIfOurs, reinterpret_cast<LPARAM>(&disabled));
  return disabled;
}

void EnableAgain(DisabledWindows& disabled) {
  if (disabled.thread != GetCurrentThreadId()) return;
  for (HWND window : disabled.windows) EnableWindow(window, TRUE);
  disabled.windows.clear();
}

// The foreground window when it is one of this process's, else none.
HWND DialogOwner() {
  HWND foreground = GetForegroundWindow();
  if (!foreground) return nullptr;
  DWORD process = 0;
  GetWindowThreadProcessId(foreground, &process);
  return process == GetCurrentProcessId() ? foreground : nullptr;
}

// "|" separates description and pattern; the list ends in two NULs.
std::string FilterOf(const std::string& pattern) {
  std::string filter = pattern;
  for (char& c : filter)
    if (c == '|') c = '\0';
  filter.append(2, '\0');
  return filter;
}

bool UsableFileName(const std::string& name) {
  if (name.empty() || name.size() >= kFileBufferSize) return false;
  for (unsigned char c : name)
    if (c < 32 || std::strchr("\"*/:<>?\\|", c)) return false;
  return true;
}

struct InitialChoice {
  std::string fileName;  // empty: the field starts empty
  std::string folder;    // empty: where the platform's dialog starts
};

InitialChoice InitialChoiceOf(const std::string& defaultName) {
  InitialChoice choice;
  size_t last = defaultName.rfind('\\');
  if (last != std::string::npos && last > 0) {
    choice.fileName = defaultName.substr(last + 1);
    choice.folder = defaultName.substr(0, last);
  } else {
    choice.fileName = defaultName;
  }
  if (!UsableFileName(choice.fileName)) choice.fileName.clear();
  return choice;
}
}  // namespace

int ShowMessage(const std::string& title, const std::string& text, unsigned style) {
  DisabledWindows disabled = DisableThreadWindows();
  HWND owner = DialogOwner();
  int answer = MessageBoxW(owner, Widen(text).c_str(), Widen(title).c_str(), style);
  EnableAgain(disabled);
  return answer;
}

namespace {
// The closing question while it offers the changes window.
struct OfferedChanges {
  const ChangesView* view = nullptr;
  HHOOK hook = nullptr;
  WNDPROC boxProcedure = nullptr;  // the box's own, once taken over
};
OfferedChanges& Offered() {
  static OfferedChanges offered;
  return offered;
}

constexpr wchar_t kChangesButton[] = L"\u00C4nderungen \u2026";

// Where the box's first button begins, in the box's client area: the
// margin the box keeps beside its row of buttons.
int FirstButtonLeft(HWND box) {
  int left = -1;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    // The box may not be shown yet: its buttons' own style says which it uses.
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) || lstrcmpiW(name, L"Button") != 0) continue;
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
    if (left < 0 || r.left < left) left = r.left;
  }
  return left < 0 ? 0 : left;
}

// The button wider by what its new words need, and the box wide enough to
// keep the same margin right of it as left of its first button.
void FitButtonText(HWND box, HWND button) {
  HDC dc = GetDC(button);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
  SIZE text = {};
  GetTextExtentPoint32W(dc, kChangesButton, static_cast<int>(wcslen(kChangesButton)), &text);
  SelectObject(dc, old);
  ReleaseDC(button, dc);
  RECT r;
  GetWindowRect(button, &r);
  const int wanted = text.cx + 2 * text.cy;  // the margins a push button leaves
  const int more = wanted - (r.right - r.left);
  if (more <= 0) return;
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
  SetWindowPos(button, nullptr, r.left, r.top, wanted, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client, outer;
  GetClientRect(box, &client);
  const int wider = r.left + wanted + FirstButtonLeft(box) - client.right;
  if (wider <= 0) return;
  GetWindowRect(box, &outer);
  SetWindowPos(box, nullptr, outer.left - wider / 2, outer.top, outer.right - outer.left + wider,
               outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The box's Help button (and F1) shows the changes; the box stays open.
// Taken over here rather than through the box's help callback, which Wine
// calls for F1 only.
LRESULT CALLBACK QuestionProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_COMMAND && LOWORD(wParam) == IDHELP) || message == WM_HELP) {
    ShowChangesWindow(*Offered().view);
    return 0;
  }
  const LRESULT result = CallWindowProcW(Offered().boxProcedure, box, message, wParam, lParam);
  // Wine places the box's buttons only as it shows the box, after the box
  // was activated: fitted once they are placed.
  if (message == WM_SHOWWINDOW && wParam) FitButtonText(box, GetDlgItem(box, IDHELP));
  return result;
}

LRESULT CALLBACK TakeQuestionBox(int code, WPARAM wParam, LPARAM lParam) {
  OfferedChanges& offered = Offered();
  if (code == HCBT_ACTIVATE && !offered.boxProcedure) {
    HWND box = reinterpret_cast<HWND>(wParam);
    if (HWND button = GetDlgItem(box, IDHELP)) {
      SetWindowTextW(button, kChangesButton);
      // Windows shows the box, its buttons placed, before it activates it.
      if (IsWindowVisible(box)) FitButtonText(box, button);
      offered.boxProcedure = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(QuestionProcedure)));
    }
  }
  return CallNextHookEx(offered.hook, code, wParam, lParam);
}
}  // namespace

int AskShowingChanges(const std::string& text, unsigned style, const ChangesView& view) {
  OfferedChanges& offered = Offered();
  offered = {&view, SetWindowsHookExW(WH_CBT, TakeQuestionBox, nullptr, GetCurrentThreadId()), nullptr};
  // Without the hook the box asks as before, without the changes button.
  const int answer = ShowMessage(kWindowTitle, text, style | (offered.hook ? MB_HELP : 0));
  if (offered.hook) UnhookWindowsHookEx(offered.hook);
  offered = {};
  return answer;
}

namespace {
// Which of the two file dialogs, with what it asks of it.
struct FileDialogKind {
  const char* function;  // of comdlg32
  DWORD flags;
  const wchar_t* defaultExtension;  // null: none
};
constexpr FileDialogKind kOpenDialog = {"GetOpenFileNameW", kOpenFileFlags, nullptr};

// One showing of the dialog: the chosen path as UTF-16, or empty.
// filterIndex (from 1) receives the type the user chose.
std::wstring ChooseFile(const std::wstring& title, const std::wstring& filter, DWORD& filterIndex,
                        const InitialChoice& initial, const FileDialogKind& kind) {
  wchar_t file[kFileBufferSize] = {};
  const std::wstring initialName = Widen(initial.fileName);
  const std::wstring initialFolder = Widen(initial.folder);
  initialName.copy(file, kFileBufferSize - 1);

  DisabledWindows disabled = DisableThreadWindows();
  OPENFILENAMEW dialog {};
  // The older layout, without the fields later versions added at its end.
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
  dialog.hwndOwner = DialogOwner();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = filterIndex;
  dialog.lpstrFile = file;
  dialog.nMaxFile = kFileBufferSize;
  dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
  dialog.lpstrTitle = title.c_str();
  dialog.Flags = kind.flags;
  dialog.lpstrDefExt = kind.defaultExtension;
  auto* openFile = SystemFunction<decltype(GetOpenFileNameW)>(SystemLibrary::CommonDialogs, kind.function);
  const BOOL chosen = openFile && openFile(&dialog);
  EnableAgain(disabled);
  if (chosen) filterIndex = dialog.nFilterIndex;

  // A path too long for the buffer fails the dialog and reads as cancelled.
  if (!chosen) return {};
  return std::wstring(file, wcsnlen(file, kFileBufferSize));
}
}  // namespace

namespace {
// Until the user chooses a path that Windows-1252 can hold, or cancels.
std::string ChooseRepresentableFile(const std::string& title, const std::string& defaultName,
                                    const std::string& pattern, int patternPosition,
                                    const FileDialogKind& kind, int* chosenPosition = nullptr) {
  const std::wstring filter = Widen(FilterOf(pattern));
  const std::wstring wideTitle = Widen(title);
  const InitialChoice initial = InitialChoiceOf(defaultName);
  DWORD filterIndex = static_cast<DWORD>(patternPosition) + 1;
  for (;;) {
    const std::wstring chosen = ChooseFile(wideTitle, filter, filterIndex, initial, kind);
    if (chosenPosition && filterIndex > 0) *chosenPosition = static_cast<int>(filterIndex) - 1;
    std::string path;
    if (!chosen.empty()) TraceFileChosen();
    if (chosen.empty() || Narrow(chosen, path)) return path;
    ShowMessage(title, kUnrepresentablePath, MB_ICONERROR);
  }
}
}  // namespace

std::string ShowOpenFileDialog(const std::string& title, const std::string& defaultName,
                               const std::string& pattern, int patternPosition) {
  return ChooseRepresentableFile(title, defaultName, pattern, patternPosition, kOpenDialog);
}

std::string ShowSaveFileDialog(const std::string& title, const std::string& defaultName,
                               const std::string& pattern, const std::string& defaultExtension,
                               int* chosenType) {
  const std::wstring extension = Widen(defaultExtension);
  const FileDialogKind kind = {"GetSaveFileNameW", kSaveFileFlags, extension.c_str()};
  return ChooseRepresentableFile(title, defaultName, pattern, chosenType ? *chosenType : 0, kind, chosenType);
}

namespace {
// The start-up's failure message: a message box's look (icon, text, buttons
// at the bottom right) with buttons of our own words. In dialog units; the
// text's height is measured when the dialog opens.
constexpr WORD kIconId = 100;
// IDI_ERROR, which the headers give as a narrow name only.
constexpr WORD kErrorIcon = 32513;
constexpr WORD kTextId = 0xFFFF;  // as in a message box
constexpr short kMargin = 7;
constexpr short kTextLeft = 37;
constexpr short kTextWidth = 236;
constexpr short kChoiceWidth = 120;
constexpr short kEndWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kGap = 4;
constexpr short kFailureWidth = kTextLeft + kTextWidth + kMargin;
const DialogItem kFailureItems[] = {
    {WS_CHILD | WS_VISIBLE | SS_ICON, kMargin, kMargin, 21, 20, kIconId, kStaticClass, L""},
    {WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, kTextLeft, kMargin, kTextWidth, 8, kTextId,
     kStaticClass, L""},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, kFailureWidth - kMargin - kEndWidth - kGap - kChoiceWidth,
     0, kChoiceWidth, kButtonHeight, IDOK, kButtonClass, L"&Andere Kurzwahldatei w\u00E4hlen \u2026"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, kFailureWidth - kMargin - kEndWidth, 0, kEndWidth,
     kButtonHeight, IDCANCEL, kButtonClass, L"&Beenden"},
};

// Pixels of a length in dialog units, across and down.
int PixelsAcross(HWND dialog, int units) {
  RECT r = {0, 0, units, 0};
  MapDialogRect(dialog, &r);
  return r.right;
}
int PixelsDown(HWND dialog, int units) {
  RECT r = {0, 0, 0, units};
  MapDialogRect(dialog, &r);
  return r.bottom;
}

// The text's height as the static control will break it.
int TextHeight(HWND dialog, const std::wstring& text, int width) {
  HWND control = GetDlgItem(dialog, kTextId);
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
  RECT r = {0, 0, width, 0};
  DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return r.bottom;
}

// Text and buttons placed for the text's height, the dialog sized to them
// and centred on the screen's work area.
void LayOutFailure(HWND dialog, const std::wstring& text) {
  SetDlgItemTextW(dialog, kTextId, text.c_str());
  SendDlgItemMessageW(dialog, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, MAKEINTRESOURCEW(kErrorIcon))), 0);
  const int margin = PixelsDown(dialog, kMargin);
  const int textLeft = PixelsAcross(dialog, kTextLeft);
  const int textWidth = PixelsAcross(dialog, kTextWidth);
  const int iconHeight = GetSystemMetrics(SM_CYICON);
  const int textHeight = TextHeight(dialog, text, textWidth);
  // A short text stands in the middle of the icon's height.
  const int textTop = margin + (textHeight < iconHeight ? (iconHeight - textHeight) / 2 : 0);
  MoveWindow(GetDlgItem(dialog, kTextId), textLeft, textTop, textWidth, textHeight, FALSE);
  const int buttonTop = margin + (textHeight > iconHeight ? textHeight : iconHeight) + PixelsDown(dialog, 2 * kMargin);
  const int buttonHeight = PixelsDown(dialog, kButtonHeight);
  for (const DialogItem& item : kFailureItems) {
    if (item.atom != kButtonClass) continue;
    MoveWindow(GetDlgItem(dialog, item.id), PixelsAcross(dialog, item.x), buttonTop, PixelsAcross(dialog, item.cx),
               buttonHeight, FALSE);
  }
  RECT frame = {0, 0, PixelsAcross(dialog, kFailureWidth), buttonTop + buttonHeight + margin};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  RECT area = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  SetWindowPos(dialog, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, width, height, SWP_NOZORDER);
}

INT_PTR CALLBACK FailureProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      LayOutFailure(dialog, *reinterpret_cast<const std::wstring*>(lParam));
      SetForegroundWindow(dialog);
      return TRUE;  // the keyboard on the default button
    case WM_COMMAND:
      // Escape and the close box come as IDCANCEL: ending.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}
}  // namespace

StartChoice AskAfterStartFailure(const std::string& title, const std::string& text) {
  const std::vector<WORD> shape =
      DialogTemplate(Widen(title).c_str(), kFailureWidth, 60, kFailureItems, std::size(kFailureItems));
  const std::wstring wideText = Widen(text);
  DisabledWindows disabled = DisableThreadWindows();
  const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                                 reinterpret_cast<const DLGTEMPLATE*>(shape.data()), DialogOwner(),
                                                 FailureProcedure, reinterpret_cast<LPARAM>(&wideText));
  EnableAgain(disabled);
  return answer == IDOK ? StartChoice::ChooseAnother : StartChoice::End;
}
