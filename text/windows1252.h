// Between Windows-1252, the program's texts, and UTF-8, the form in which
// other programs exchange text.
#pragma once
#include <string>
#include <string_view>

// Every Windows-1252 byte has its character; the five bytes without one
// (81, 8D, 8F, 90, 9D) become U+FFFD.
std::string Utf8FromWindows1252(std::string_view text);
// The UTF-8 text in Windows-1252. False when a character has no byte there
// or the bytes are no valid UTF-8; each such character is then a '?'.
bool Windows1252FromUtf8(std::string_view utf8, std::string& text);
// Whether every byte of text is a character of Windows-1252.
bool IsWindows1252Text(std::string_view text);
