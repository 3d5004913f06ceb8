#include "window/event_wait.h"

#include <deque>
#include <commctrl.h>
#include <shellapi.h>
#include "directory/state/dialogs.h"
#include "directory/contacts/import_ways.h"
#include "directory/state/window_ops.h"
#include "system/system_library.h"
#include "system/wide_text.h"
#include "window/display_scale.h"
#include "window/find_dialog.h"
#include "window/layout.h"
#include "window/list_selection.h"
#include "window/main_window.h"
#include "window/menus.h"
#include "window/row_drag.h"
#include "window/startup_trace.h"
#include "window/window_sizing.h"

namespace {

// Events recorded while a message is handled: close requests and window
// notifications wait in pending; a control's or command's event is answered
// by the same wait that dispatched its message.
struct EventQueues {
  std::deque<Event> pending;
  std::deque<Event> recorded;
};

EventQueues& Queues() {
  static EventQueues queues;
  return queues;
}

void Record(Event event) { Queues().recorded.push_back(event); }
void RecordControl(int id, int type) { Record({kControlEvent, id, type, 0}); }
void RecordCommand(int id) { Record({kCommandEvent, 0, 0, id}); }
void RecordPending(int kind) { Queues().pending.push_back({kind, 0, 0, 0}); }
// After the events the message being handled records, also when a modal
// loop within a turn handles it.
void RecordPendingCommand(int id) { Queues().pending.push_back({kCommandEvent, 0, 0, id}); }

// Entf deletes a character in a field, as in any field (none in the
// read-only index field); it clears the entry only where the list has the
// keyboard. Strg+A, Strg+C and Strg+V mark, copy and paste the field's
// text there, as in any field.
bool FieldKey(WPARAM key) {
  if (key == VK_DELETE) return true;
  return (key == 'A' || key == 'C' || key == 'V') && GetKeyState(VK_CONTROL) < 0;
}

bool FieldEditsKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || !FieldKey(msg.wParam)) return false;
  const MainWindow& w = TheMainWindow();
  return msg.hwnd && (msg.hwnd == w.indexField || msg.hwnd == w.numberField || msg.hwnd == w.nameField);
}

// Enter takes typing over wherever it is pressed; in the list without
// typing it starts editing, in a field it says why a ";" is not taken.
int ReturnCommand() {
  const HWND focus = GetFocus();
  const MainWindow& w = TheMainWindow();
  if (focus && focus == w.list) return kReturnInList;
  if (focus && (focus == w.numberField || focus == w.nameField)) return kReturnInField;
  return kKeyReturn;
}

void OnCommand(WPARAM wParam, LPARAM lParam) {
  int low = LOWORD(wParam);
  int high = HIWORD(wParam);
  if (lParam) {
    int id = GetWindowLongW(reinterpret_cast<HWND>(lParam), GWL_ID);
    if (id == kToolbarId)
      RecordCommand(low);
    else
      RecordControl(id, high);
    return;
  }
  // A menu item runs its command, as its button does; where Enter is
  // pressed matters to the key alone.
  if (high == 0 && CommandOfMenuItem(low)) return RecordCommand(CommandOfMenuItem(low));
  if (high == 1 && low == kKeyTab) return MoveFocus(FocusStep::Next);
  if (high == 1 && low == kKeyShiftTab) return MoveFocus(FocusStep::Previous);
  if (high == 1 && low == kKeyReturn) return RecordCommand(ReturnCommand());
  RecordCommand(high == 1 ? low : static_cast<int>(wParam));
}

// The first file of a drop, for the core to open; a path Windows-1252
// cannot hold is refused here, where its characters are still known.
void OnDropFiles(HDROP drop) {
  auto* queryFile = SystemFunction<decltype(DragQueryFileW)>(SystemLibrary::Shell, "DragQueryFileW");
  auto* finish = SystemFunction<decltype(DragFinish)>(SystemLibrary::Shell, "DragFinish");
  if (!queryFile || !finish) return;
  std::wstring path(queryFile(drop, 0, nullptr, 0), L'\0');
  queryFile(drop, 0, path.data(), static_cast<UINT>(path.size() + 1));
  finish(drop);
  std::string bytes;
  if (path.empty()) return;
  if (!Narrow(path, bytes)) {
    ShowMessage(kWindowTitle, kUnrepresentablePath, kMbIconError);
    return;
  }
  TheMainWindow().droppedFile = bytes;
  // Contacts and tables go to the import's preview; anything else is opened
  // as a speed-dial file (or refused as not one).
  RecordCommand(HasContactExtension(bytes) ? kDroppedContacts : kDroppedFile);
}

SessionEnd& SessionHandlers() {
  static SessionEnd handlers;
  return handlers;
}

// Windows asks before it logs off or shuts down: the question whether to
// save, with the reason shown on the shutdown screen meanwhile.
BOOL OnQueryEndSession(HWND window) {
  const SessionEnd& handlers = SessionHandlers();
  if (!handlers.mayEnd) return TRUE;
  ShutdownBlockReasonCreate(window, L"Ungespeicherte \u00C4nderungen im Kurzwahlverzeichnis");
  const bool mayEnd = handlers.mayEnd();
  ShutdownBlockReasonDestroy(window);
  return mayEnd ? TRUE : FALSE;
}

// The session ends now: whatever the user decided has been done.
void OnEndSession(bool ending) {
  if (ending && SessionHandlers().end) SessionHandlers().end();
}


// A row that became selected, however the user did it (keys, a typed
// letter, a click of either button); the list has updated its selection by
// the time the loop takes the event.
bool UserSelectedRow(const NMHDR& header) {
  if (header.code != LVN_ITEMCHANGED || ListSelectedByProgram()) return false;
  const NMLISTVIEW& change = reinterpret_cast<const NMLISTVIEW&>(header);
  return (change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_SELECTED) &&
         !(change.uOldState & LVIS_SELECTED);
}

// The list updates its selection before NM_CLICK; posting lets the loop
// read the selection that the click made.
void OnListNotify(HWND window, const NMHDR& header) {
  // Rows the program removes and adds for another file are no user's doing.
  if (TheMainWindow().fillingList) return;
  if (UserSelectedRow(header))
    RecordControl(kEntryList, kListSelectEvent);
  else if (header.code == NM_CLICK)
    PostMessageW(window, layout::kControlEventMessage, kEntryList, kListClickEvent);
  else if (header.code == LVN_BEGINDRAG) {
    // The drag runs to its end here; the drop is a command like any other.
    if (FollowRowDrag(header.hwndFrom, reinterpret_cast<const NMLISTVIEW&>(header).iItem))
      RecordCommand(kRowDropped);
  } else if (header.code == NM_DBLCLK)
    // Behind the click that chose the row: editing starts on that row.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(kKeyEditEntry, 1), 0);
  else if (header.code != NM_CUSTOMDRAW && header.code != LVN_INSERTITEM)
    // Drawing and rows the program adds itself are not events: no turn per
    // painted row, and no 200 turns after a load.
    RecordControl(kEntryList, static_cast<int>(header.code));
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == FindDialogMessage()) {
    const FindReport report = OnFindDialogMessage(lParam);
    if (report == FindReport::FindNext) RecordCommand(kKeyFindNext);
    if (report == FindReport::Closed) FocusList();
    return 0;
  }
  switch (message) {
    case WM_CLOSE:
      RecordPending(kCloseEvent);
      return 0;  // the window stays until the program ends
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      return 0;
    case WM_NOTIFY: {
      const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (header.idFrom == static_cast<UINT_PTR>(kEntryList) && header.hwndFrom == TheMainWindow().list) {
        OnListNotify(window, header);
        // TRUE: emptying the list sends no notification per row.
        return header.code == LVN_DELETEALLITEMS;
      }
      break;
    }
    case WM_SETCURSOR:
      // A child passes this on to its parent as the pointer moves over it,
      // before its own mouse message: over any button, enabled or not.
      if (reinterpret_cast<HWND>(wParam) == TheMainWindow().toolbar && HIWORD(lParam) == WM_MOUSEMOVE)
        EnsureButtonTips();
      break;
    case WM_INITMENUPOPUP:
      // The window menu (move, size, close) is the system's.
      if (HIWORD(lParam)) break;
      OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_CONTEXTMENU:
      // The list may ask before it has selected the row the right click
      // chose: the request is noted once this message is handled.
      if (reinterpret_cast<HWND>(wParam) != TheMainWindow().list) break;
      PostMessageW(window, layout::kRowMenuMessage, 0, lParam);
      return 0;
    case layout::kRowMenuMessage:
      // Opened by the loop once it has taken the row's choice, and not at
      // all when that choice is refused.
      NoteRowMenuRequest(window, TheMainWindow().list, lParam);
      RecordPendingCommand(kRowMenu);
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_QUERYENDSESSION:
      return OnQueryEndSession(window);
    case WM_ENDSESSION:
      OnEndSession(wParam != 0);
      return 0;
    case kDpiChangedMessage:
      // Moved to a monitor of another scale: the system suggests the rectangle.
      RescaleMainWindow(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case layout::kControlEventMessage:
      RecordControl(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case WM_ACTIVATE: {
      RecordPending(static_cast<int>(message));
      // The default gives the keyboard to the window itself, where no key works.
      const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
      OnMainWindowActivation(LOWORD(wParam) != WA_INACTIVE);
      return result;
    }
    case WM_GETMINMAXINFO:
      LimitTrackSize(TheMainWindow(), *reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_ENTERIDLE:
      // A dialog with a list waits for the user, all of it painted: the
      // import preview has appeared.
      if (wParam == MSGF_DIALOGBOX && StartupTraceOn() &&
          FindWindowExW(reinterpret_cast<HWND>(lParam), nullptr, WC_LISTVIEWW, nullptr))
        TracePreviewPainted();
      break;
    case WM_SIZE:
      LayOutForClientSize(TheMainWindow());
      RecordPending(static_cast<int>(message));
      break;
    case WM_MOVE:
    case WM_ERASEBKGND:
      RecordPending(static_cast<int>(message));
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

Event WaitEvent() {
  EventQueues& q = Queues();
  if (!q.pending.empty()) {
    Event oldest = q.pending.front();
    q.pending.pop_front();
    return oldest;
  }
  MSG msg;
  // A quit message or a failed wait can only end the run.
  if (GetMessageW(&msg, nullptr, 0, 0) <= 0) return {kCloseEvent, 0, 0, 0};
  const MainWindow& w = TheMainWindow();
  // Return, Escape and Tab in the modeless find dialog work as in any dialog.
  bool translated = HandledByFindDialog(msg) ||
                    (GetActiveWindow() == w.window && w.accelerators && !FieldEditsKey(msg) &&
                     TranslateAcceleratorW(w.window, w.accelerators, &msg));
  if (!translated) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (!q.recorded.empty()) {
    Event event = q.recorded.front();
    q.recorded.pop_front();
    q.pending.insert(q.pending.end(), q.recorded.begin(), q.recorded.end());
    q.recorded.clear();
    return event;
  }
  return {static_cast<int>(msg.message), 0, 0, 0};
}


void SetSessionEnd(SessionEnd handlers) { SessionHandlers() = handlers; }

void ClearPendingEvents() {
  Queues().pending.clear();
  Queues().recorded.clear();
}

bool HasPendingEvents() { return !Queues().pending.empty(); }
