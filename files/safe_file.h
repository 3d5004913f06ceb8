// Replacing a file only by a complete one. The new bytes go into a fresh
// file of a name of its own in the same folder (files/fresh_name.h), which
// is put on the disk and then renamed over the file in one step: at every
// instant the name holds the old bytes or the new ones. The writer holds the
// fresh file open until it has taken the file's place, so a fresh file that
// nobody holds was left by a writer that ended. On a failure before the
// rename the file is as it was and the fresh file is removed again.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "system/system.h"

// What a fresh file is written for, so that one left behind by a copy of the
// program that ended mid-save can be told apart: the speed-dial file itself
// (complete, it can stand in for the file), or a copy of it. Placing is no
// fresh file but the empty mark beside one for the file whose bytes are being
// copied into it (see WriteFileSafely).
enum class FreshKind : char { File = 'd', Copy = 'c', Settings = 's', Placing = 'p' };

// The tag in a fresh file's name: which file it belongs to and what for.
std::string FreshFileTag(std::string_view fileName, FreshKind kind);

// Creates a fresh file in folder (ending in its separator; empty for the
// working folder) for tag, held by this process until closed; path receives
// its full path.
bool CreateFreshFile(const std::string& folder, const std::string& tag, std::string& path, SysFile& file);

// Gives path the bytes. folder is path's folder, ending in its separator
// (empty for the working folder). A read-only file is refused before
// anything is written. A file held open for the save (held, may be null) is
// let go where the rename needs it. Where the folder cannot rename over a
// file (some network shares), the complete fresh file's bytes are copied
// into the file, which is not emptied first, and the fresh file goes only
// once the file reads back as its bytes. A copy may break off after any of
// its writes and leave a file of whole-looking lines, half new and half old,
// written after the fresh file: so the fresh file of a speed-dial file gets
// a mark beside it (PlacingMarkOf) before the copy begins, which goes with
// it. Should the copy break off, keptWhole (may be null) receives the path
// of the fresh file, which is kept, with its mark, as the whole version.
bool WriteFileSafely(const std::string& folder, const std::string& path, const std::string& tag,
                     std::string_view bytes, SysFile* held = nullptr, std::string* keptWhole = nullptr);
// Puts a whole version of the speed-dial file folder + fileName (one left by
// an interrupted save) in its place, the same way; the whole version stays
// where it is unless that succeeds, and a read-only file is not replaced.
bool MoveIntoPlace(const std::string& fresh, const std::string& folder, const std::string& fileName);
// The mark beside a fresh file of the present form whose bytes began to be
// copied into its file: the same order and computer, the tag's kind Placing.
std::string PlacingMarkOf(const std::string& freshPath);
