// The system's modeless find dialog over the main window.
#pragma once
#include <windows.h>

// The message the dialog sends its owner (FINDMSGSTRING).
UINT FindDialogMessage();
// True when msg was meant for the open find dialog and has been handled
// by it (Return, Escape, Tab inside it).
bool HandledByFindDialog(MSG& msg);
// What the dialog reports in a FindDialogMessage: a search, or its end.
enum class FindReport { FindNext, Closed, Other };
FindReport OnFindDialogMessage(LPARAM lParam);
// Opens the dialog over owner, or brings the open one to the front.
void OpenFindDialogOver(HWND owner);
// Closes the dialog, when it is open. A window that goes while the process
// stays (the tests) closes it first: the dialog's state outlives its owner.
void CloseFindDialog();
