// The window's keyboard shortcuts, made from the key table.
#pragma once
#include <windows.h>

// An accelerator table of every key row that has a shortcut; null when the
// system cannot make one.
HACCEL CreateKeyAccelerators();
