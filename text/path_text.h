// Paths as text: splitting one into its folder and its name.
#pragma once
#include <string>
#include <string_view>

// Up to and including the last "\" or "/", looking no further than the
// first "|"; a leading double quote is left out.
std::string FolderPart(std::string_view path);
// text with every occurrence of part taken out; empty when either is empty.
std::string RemoveText(std::string_view text, std::string_view part);
