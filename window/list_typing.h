// Letters and digits typed into the entry list: they add up until a short
// pause, and each one asks the loop to choose the entry they name.
#pragma once
#include <windows.h>

// Takes the list's typed characters over from the list's own search; each
// reaches the list's parent, the main window, as a command.
void TakeListTyping(HWND list);
// Forgets what was typed (a fresh window in the tests).
void ForgetListTyping();
