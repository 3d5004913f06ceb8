// Names from address books written in other scripts of Latin letters
// (Turkish, Polish, Czech, Hungarian ...) in the speed-dial file's
// Windows-1252: a letter it lacks becomes its nearest letter there.
#pragma once
#include <string>
#include <string_view>

enum class NearestRead {
  Whole,     // every character was in Windows-1252
  Replaced,  // letters outside it became their nearest letters
  Lost,      // a character without a near letter (or no valid UTF-8) became '?'
};

// The UTF-8 text in Windows-1252, letters outside it replaced (ı→i, ş→s,
// ł→l, č→c, ő→ö, combining marks joined with or dropped from their letter).
NearestRead NearestWindows1252(std::string_view utf8, std::string& text);
