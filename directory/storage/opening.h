// Opening a speed-dial file, the one way in for every route: the first
// start, the settings file, the command line, Ctrl+O and a dropped file.
#pragma once
#include <string>
#include "directory/state/program_state.h"
#include "files/speed_dial_file.h"
#include "files/text_file.h"

enum class OpenRoute { FirstStart, Settings, CommandLine, OpenDialog, Drop };

// Why a file cannot become the speed-dial file; the user has been told.
// Unavailable: it is there but cannot be opened now (in use, a folder, out
// of reach, a path too long), or it is missing while what an interrupted
// save left for it is kept.
enum class OpenRefusal { None, NotSpeedDialFile, TooSmall, NotFound, Unavailable };

// The checks a route makes before a file becomes the speed-dial file, and
// the file open for reading when they pass. A file the start-up took from
// the settings file (or the first start just wrote there) that fails makes
// the next start a first start again.
OpenRefusal OpenChecked(const std::string& path, OpenRoute route, TextFile& file);
// The opened file replaces the table, the rows and everything of the
// previous file as a fresh start would; no entry is chosen afterwards, the
// list has the keyboard, and the settings file names it when the route keeps
// it for the next start. The load's report, for its warnings.
LoadReport TakeInFile(ProgramState& state, TextFile& file, OpenRoute route);
// Both while the program runs, with the load's warnings; false when the
// file was refused (everything stays as it was then).
bool OpenSpeedDial(ProgramState& state, const std::string& path, OpenRoute route);

// Ctrl+O: typing taken over and unsaved changes settled first (the closing
// question), then the open-file dialog in the current file's folder.
// Cancelled or refused, everything stays as it was.
void OpenAnotherFile(ProgramState& state);
// The same for the file dropped on the window, without the dialog.
void OpenDroppedFile(ProgramState& state);
// The speed-dial file the settings name, open for reading. When it cannot
// be opened, the user reads why and may choose another file (as
// StartWithAnotherFile); false when the program must end. Only a file truly
// absent from its folder deletes the settings file, so that the next start
// asks again.
bool OpenSpeedDialFile(ProgramState& state, TextFile& file);
// Finds the settings or runs the first start, then opens the speed-dial
// file; false when the program must end.
bool StartUp(ProgramState& state, TextFile& file);
// At start with a path on the command line: that file for this run, the
// settings file left alone; when it cannot be used, as OpenSpeedDialFile.
bool StartWithFile(ProgramState& state, const std::string& path, TextFile& file);
// A start-up that cannot go on as it began: the failure message why offers
// the open-file dialog (as Ctrl+O) beside ending, again after a cancelled
// dialog or a refused file, until a file opens or the user ends (false).
// The chosen file is remembered in the settings file, as by Ctrl+O.
bool StartWithAnotherFile(ProgramState& state, TextFile& file, std::string why);

// The question whether a backup copy should be restored into its file.
std::string RestoreQuestion(const std::string& copyName, const std::string& originalName);

// Texts the user sees when a file is refused.
std::string TooSmallMessage(const std::string& path);
inline const char kOnlySpeedDialFiles[] =
    "Es k\xF6nnen nur Kurzwahldateien (*.kw) ge\xF6" "ffnet werden.";
