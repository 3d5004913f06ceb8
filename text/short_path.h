// A long path made short for a menu, in the middle: its root and first
// folder, "…", then as many of its last folders as fit, and its name.
#pragma once
#include <string>
#include <string_view>

// path itself when it has at most maxLength characters.
std::string ShortenedPath(std::string_view path, size_t maxLength);
