// Matching for the find command: what a user types finds a name however
// its letters are capitalised, umlauts included, and however its umlauts
// are spelt.
#pragma once
#include <string_view>

// The byte with A-Z and the German umlauts (Windows-1252) in lower case;
// every other byte as it is. A user typing "müller" or "MÜLLER" looks for the
// entry "Müller" either way; orders fold A-Z only (FoldAsciiLetter in
// text/text.h), paths every letter as Windows does (SamePathText in
// text/path_text.h).
unsigned char FoldGermanLetter(char c);

// Whether part occurs in text, A-Z and the umlauts compared without regard
// to case, and ä, ö, ü, ß the same as ae, oe, ue, ss: "Mueller" finds
// "Müller" and "Müller" finds "Mueller". An empty part occurs nowhere.
bool ContainsFolded(std::string_view text, std::string_view part);
