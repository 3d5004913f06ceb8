// Paths as text: splitting one into its folder and its name, and telling
// whether two name the same file.
#pragma once
#include <string>
#include <string_view>

// Up to and including the last "\" or "/", looking no further than the
// first "|"; a leading double quote is left out.
std::string FolderPart(std::string_view path);
// text with every occurrence of part taken out; empty when either is empty.
std::string RemoveText(std::string_view text, std::string_view part);
// Whether Windows reads a and b as the same path: either separator, and
// letters in either case, the accented ones and the umlauts too (as the
// file system compares names; Windows-1252 bytes).
bool SamePathText(std::string_view a, std::string_view b);
