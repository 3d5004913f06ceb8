// The one warning shown after loading when the table does not hold all of
// the file, or holds it in a form the telephone maker's software does not
// read, so that nothing is dropped without the user knowing.
#pragma once
#include <string>
#include "files/speed_dial_file.h"

// One text for every kind that applies, in this order: lines not taken
// over, text after a third ";", an unread rest (a save would drop each of
// these), UTF-8 bytes (nothing is converted). Empty when none applies.
std::string LoadWarningMessage(const std::string& speedDialPath, const LoadReport& report);
