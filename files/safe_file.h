// Replacing a file only by a complete one. The new bytes go into a fresh
// file of a name of its own in the same folder, which is put on the disk,
// closed and then renamed over the file in one step: at every instant the
// name holds the old bytes or the new ones. On a failure before the rename
// the file is as it was and the fresh file is removed again.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "system/system.h"

// What a fresh file is written for, so that one left behind by a copy of the
// program that ended mid-save can be told apart: the speed-dial file itself
// (complete, it can stand in for the file), or a copy of it.
enum class FreshKind : char { File = 'd', Copy = 'c', Settings = 's' };

// The tag in a fresh file's name: which file it belongs to and what for.
std::string FreshFileTag(std::string_view fileName, FreshKind kind);

// Gives path the bytes. folder is path's folder, ending in its separator
// (empty for the working folder). A file held open for the save (held, may
// be null) is closed where the rename cannot be used and the file must be
// written in place instead.
bool WriteFileSafely(const std::string& folder, const std::string& path, const std::string& tag,
                     std::string_view bytes, SysFile* held = nullptr);
// Puts a whole file of the folder (one left by an interrupted save) in
// place of path, the same way; the file stays where it is unless that
// succeeds.
bool MoveIntoPlace(const std::string& fresh, const std::string& path);
