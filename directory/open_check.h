// Opening a speed-dial file for reading, by whatever route it comes (the
// settings file, the first start, the command line, Ctrl+O, a drop): a path
// too long for the copies a save makes is refused, what an interrupted save
// left behind is offered first, and a file that cannot be opened is
// reported with its cause.
#pragma once
#include <string>
#include "files/text_file.h"

enum class OpenResult {
  Opened,
  Missing,             // truly absent: the caller tells it
  MissingLeftoverKept,  // absent, but an interrupted save's file is kept for it
  Refused,             // told here: in use, a folder, out of reach, too long
};

OpenResult OpenSpeedDialForReading(const std::string& path, TextFile& file);

// Why a file that is there cannot be opened, in the user's words.
std::string OpenProblemText(const std::string& path, FileProblem problem);
std::string TooLongText(const std::string& path);
