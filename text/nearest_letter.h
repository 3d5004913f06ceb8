// Names from address books written in other scripts of Latin letters
// (Turkish, Polish, Czech, Hungarian ...) in the speed-dial file's
// Windows-1252: a letter it lacks becomes its nearest letter there.
#pragma once
#include <string>
#include <string_view>

struct NearestRead {
  bool replaced = false;  // letters outside Windows-1252 became their nearest letters
  bool lost = false;      // a character without a near letter (or no valid UTF-8) became '?'
  bool dropped = false;   // characters without a near letter were left out
};

// What becomes of a character that has no letter near it (an emoji, a
// symbol, a letter of another script).
enum class NoNearLetter { Question, Drop };

// The UTF-8 text in Windows-1252. A letter followed by combining marks (as
// macOS writes accents) is first joined with them into the one letter they
// make ("Rene" and U+0301 is "René", nothing replaced); letters outside
// Windows-1252 are replaced (ı→i, ş→s, ł→l, č→c, ő→ö); bytes that are no
// valid UTF-8 always become '?'.
NearestRead NearestWindows1252(std::string_view utf8, std::string& text,
                               NoNearLetter unmatched = NoNearLetter::Question);
