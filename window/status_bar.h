// The status bar's three parts share the window's width by what they hold:
// the note on the last change gets the room it needs, the path what is left
// (shortened in its middle, the file's name whole), and "Geändert" its own.
#pragma once
#include <string>
#include "window/main_window_parts.h"

// The full path and the note, kept to lay the parts out again when the
// window's size or scale changes.
void ShowStatusPath(MainWindow& w, const std::string& path);
void ShowStatusNote(MainWindow& w, const std::wstring& note);
// The parts for a window extraWidth wider than its design size at w.dpi.
void LayOutStatusBar(const MainWindow& w, int extraWidth);
