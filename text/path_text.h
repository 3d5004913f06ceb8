// Paths as text: splitting one into its folder and its name, and telling
// whether two name the same file.
#pragma once
#include <string>
#include <functional>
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

// path as it fits where fits says so: whole if it can be, else with folders
// taken out of its middle and an ellipsis (byte 0x85) in their place, the
// drive or share at its start kept and the file's name always whole
// (C:\…\Kurzwahl Zentrale Stuttgart.kw). At the least the name alone,
// fitting or not.
std::string ShortenPathInMiddle(std::string_view path, const std::function<bool(const std::string&)>& fits);
// The shortest form of path that still says where the file lies: its drive
// or share, the ellipsis and the name (C:\…\Kurzwahl Zentrale Stuttgart.kw);
// the path itself when it has no folder to leave out.
std::string DriveAndName(std::string_view path);
