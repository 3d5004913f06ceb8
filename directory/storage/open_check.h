// Opening a speed-dial file for reading, by whatever route it comes (the
// settings file, the first start, the command line, Ctrl+O, a drop): a path
// too long for the copies a save makes is refused, what an interrupted save
// left behind is offered first, and a file that cannot be opened is
// refused with its cause, for the caller to show.
#pragma once
#include <string>
#include "files/text_file.h"

enum class OpenResult {
  Opened,
  Missing,             // truly absent: the caller tells it
  MissingLeftoverKept,  // absent, but an interrupted save's file is kept for it
  Refused,             // in use, a folder, out of reach, too long: why says so
};

// why: the cause of a refusal in the user's words (empty otherwise).
OpenResult OpenSpeedDialForReading(const std::string& path, TextFile& file, std::string& why);

// Why a file that is there cannot be opened, in the user's words.
std::string OpenProblemText(const std::string& path, FileProblem problem);
std::string TooLongText(const std::string& path);
