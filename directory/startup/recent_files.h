// The speed-dial files opened or saved last, in the Datei menu (&1 to &4),
// kept in Rufdepot.ini after its two lines.
#pragma once
#include <string>
#include <vector>

constexpr int kRecentFileCount = 4;

// path first, an earlier mention of it (in any case) dropped, at most four.
std::vector<std::string> WithRecentFile(std::vector<std::string> files, const std::string& path);
std::vector<std::string> WithoutRecentFile(std::vector<std::string> files, const std::string& path);
// Newest first.
std::vector<std::string> RecentFiles();
// After a file was opened or saved; false when the settings file could not
// be written (the list is a convenience: nobody is told).
bool RememberRecentFile(const std::string& path);
bool ForgetRecentFile(const std::string& path);
// The menu item's text: "&1 C:\Daten\…\Default.kw", the path shortened in
// the middle and any '&' in it doubled.
std::string RecentFileMenuText(int position, const std::string& path);
