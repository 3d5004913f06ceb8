// The program: start-up, the event loop, the closing step and the end.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <string>
#include "directory/state/dialogs.h"
#include "directory/editing/editing.h"
#include "directory/commands/event_loop.h"
#include "directory/storage/opening.h"
#include "directory/startup/program_flow.h"
#include "directory/storage/saving.h"
#include "directory/startup/settings.h"
#include "system/command_line.h"
#include "system/library_search.h"
#include "system/system_library.h"
#include "system/wide_text.h"
#include "window/event_wait.h"
#include "window/main_window.h"
#include "window/menus.h"
#include "window/startup_trace.h"

namespace {

// Every path ends here, with exit code 0. The system takes the window, its
// controls and their images down with the process; destroying them one by
// one first only kept the user waiting for the end.
[[noreturn]] void EndProgram() {
  TraceStep("closing");
  WriteStartupTrace();
  ExitProcess(0);
}

// The loop's wait while the start-up is traced: marks the end of the first
// painting (no window of the thread waits for paint any more) and the close request.
Event TracedWait() {
  static bool painted = false;
  Event event = WaitEvent();
  if (event.kind == WM_PAINT && !(HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT)) {
    if (!painted) TraceStep("first_paint");
    painted = true;
    TraceRowsPainted();  // the rows of a file opened since
  }
  if (event.kind == kCloseEvent) TraceStep("idle_until_close_request");
  return event;
}

// The file named on the command line ("Open with", a file dropped on the
// exe), as a full path in Windows-1252; a path that code page cannot hold
// is unusable.
enum class CommandLineFile { None, Named, Unusable };
CommandLineFile FileOnCommandLine(std::string& path) {
  const wchar_t* line = GetCommandLineW();
  // The usual start names no file: the shell's library is then not needed.
  if (!CommandLineHasArguments(line)) return CommandLineFile::None;
  auto* split = SystemFunction<decltype(CommandLineToArgvW)>(SystemLibrary::Shell, "CommandLineToArgvW");
  int count = 0;
  LPWSTR* arguments = split ? split(line, &count) : nullptr;
  if (!arguments) return CommandLineFile::None;
  std::wstring named = count > 1 ? arguments[1] : L"";
  LocalFree(arguments);
  if (named.empty()) return CommandLineFile::None;
  std::wstring full(32768, L'\0');
  const DWORD length = GetFullPathNameW(named.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length > 0 && length < full.size()) named = full.substr(0, length);
  return Narrow(named, path) ? CommandLineFile::Named : CommandLineFile::Unusable;
}

// The state the session's end asks about; set once the window shows it.
ProgramState*& SessionState() {
  static ProgramState* state = nullptr;
  return state;
}
bool MaySessionEndNow() { return MaySessionEnd(*SessionState()); }

// With a file on the command line that one, for this run only; without,
// the settings file or the first start.
// The route tells what the load keeps; at start-up none writes the
// settings file again.
bool OpenStartFile(ProgramState& state, TextFile& file, OpenRoute& route) {
  std::string path;
  route = OpenRoute::CommandLine;
  switch (FileOnCommandLine(path)) {
    case CommandLineFile::Named: return StartWithFile(state, path, file);
    // The same message as in the open-file dialog, with its choice.
    case CommandLineFile::Unusable: return StartWithAnotherFile(state, file, kUnrepresentablePath);
    case CommandLineFile::None: break;
  }
  route = OpenRoute::Settings;
  return StartUp(state, file);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  RestrictLibrarySearch();
  StartStartupTrace();
  InitCommonControls();
  TraceStep("common_controls");
  ProgramState state;
  SettleListingPath(state);
  TraceStep("listing_path");
  TextFile file;
  OpenRoute route;
  if (!OpenStartFile(state, file, route)) EndProgram();
  TraceStep("settings_and_open_file");

  BuildMainWindow(MainWindowProc);
  // Without a window no close request could ever arrive.
  if (!TheMainWindow().window) EndProgram();
  SetMenuState(&state);
  // The same way in as every later file; the buttons are drawn in their
  // state from the first paint on.
  LoadReport report = TakeInFile(state, file, route);
  TraceStep("load_and_rows");
  ShowMainWindow();  // before the load's warning, which belongs on it
  WarnAboutLoad(state, report);
  TraceStep("load_warning_check");

  SessionState() = &state;
  SetSessionEnd({MaySessionEndNow, EndProgram});
  RunUntilClosed(state, StartupTraceOn() ? TracedWait : WaitEvent);
  EndProgram();
}
