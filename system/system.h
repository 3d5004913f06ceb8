// The operating-system seam: everything the core needs from the platform
// besides the window and the dialogs. One implementation per platform
// (system_win32.cpp, system_posix.cpp) and an in-memory stand-in for tests;
// the build links exactly one of them. No call throws.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "text/date.h"

// An open file of the platform; kNoFile when nothing is open.
struct SysFile {
  intptr_t value = -1;
};
inline bool IsOpen(SysFile file) { return file.value != -1; }

// Why a file could not be opened; None when it was.
enum class FileProblem {
  None,
  Missing,      // nothing of that name in a folder that is there
  InUse,        // another program holds it open without sharing it
  Folder,       // the name is a folder's
  Unreachable,  // its folder or drive cannot be reached (not connected, gone)
  Denied,       // no permission
  NoLock,       // the drive refuses the lock a save takes (no byte-range locks)
  Other,
};

// Opens an existing file; others may read it meanwhile but not write it.
FileProblem SysOpenToRead(const std::string& path, SysFile& file);
inline bool SysOpenForReading(const std::string& path, SysFile& file) {
  return SysOpenToRead(path, file) == FileProblem::None;
}
// Opens an existing file for reading and holds it for a save until closed:
// others may read it but not write it, and another copy of the program that
// asks for the same gets InUse; the holder may still rename a file over it.
// Waits a little for a holder that is about to finish.
FileProblem SysOpenToReplace(const std::string& path, SysFile& file);
// Creates the file or empties an existing one; others may read it meanwhile.
bool SysOpenForWriting(const std::string& path, SysFile& file);
// Bytes read into buffer: 0 at the end of the file, -1 on a read error.
int64_t SysRead(SysFile file, char* buffer, size_t size);
// True only when every byte was written.
bool SysWrite(SysFile file, const char* data, size_t size);
// True when the file was closed with all its data.
bool SysClose(SysFile file);

bool SysDeleteFile(const std::string& path);

// Creates path as a new, empty file for writing (and reading back); NameTaken
// when a file or folder of that name is there. The file is held until it is
// closed: others may read it, but not delete or rename it, and
// SysHeldByWriter answers true for it. The hold ends with the writer however
// it ends, killed or crashed included.
enum class NewFile { Created, NameTaken, Failed };
NewFile SysCreateNewFile(const std::string& path, SysFile& file);
// Whether a running program holds path as a file it is writing (made by
// SysCreateNewFile and not yet closed), on this computer or, on a share,
// another.
bool SysHeldByWriter(const std::string& path);
// Forces the file's written data out to the disk.
bool SysFlush(SysFile file);
// Whether the file path may be replaced: false for a read-only file or a
// folder; true when there is nothing of that name.
bool SysMayReplace(const std::string& path);
// Gives the file to the attributes of from that a file keeps when it
// is replaced (hidden, system, archive; the permissions on POSIX); false for
// a from that is read-only or a folder, which must not be replaced.
bool SysTakeAttributes(const std::string& from, const std::string& to);
enum class RenameResult { Done, Refused, Unsupported };
// Renames from to to in one step, replacing a file of that name, and has the
// folder's new entry put on the disk. Unsupported when the folder's file
// system cannot replace by a rename (some network shares); Refused for any
// other failure. Either way both files are then as they were.
RenameResult SysRenameOver(const std::string& from, const std::string& to);
// The same for a file made by SysCreateNewFile at from and still open as
// file: it is renamed through its own handle and stays held, under its new
// name, until it is closed.
RenameResult SysRenameOpenOver(SysFile file, const std::string& from, const std::string& to);
// Opens an existing file for writing without emptying it: what is written
// replaces its bytes from the start, the rest stays until SysEndFileHere.
bool SysOpenToOverwrite(const std::string& path, SysFile& file);
// Ends the file opened for writing where the writing stands.
bool SysEndFileHere(SysFile file);
// Whether a and b name one and the same existing file (the same file on the
// same volume), however the names are spelt: case, a trailing dot or blank
// that Windows drops, another path to the same folder.
bool SysSameFile(const std::string& a, const std::string& b);

// A file that a folder holds.
struct FoundFile {
  std::string name;    // without the folder
  int64_t size = 0;
  CivilTime written;  // last written, local time
  uint32_t writtenFraction = 0;  // and within that second, in 100-ns steps, where the file system keeps them
};
// The files of folder (ending in its separator) whose names start with
// prefix and end with suffix, compared without regard to case.
std::vector<FoundFile> SysListFiles(const std::string& folder, const std::string& prefix,
                                    const std::string& suffix);
// The name of this computer, as the network knows it; empty when unknown.
std::string SysComputerName();
// The clock in 100-nanosecond steps since 1601 (UTC), as finely as the
// platform tells it.
uint64_t SysClockTicks();

// Size in bytes; -1 for an empty path or nothing of that name, -2 for a
// folder or a drive, -3 when whether there is a file cannot be told (no
// permission to look, a drive out of reach).
int64_t FileSizeOf(const std::string& path);

// The process's current directory with one separator at its end; the empty
// text when it cannot be read. Never cut, whatever its length.
std::string CurrentFolder();

// The local wall-clock reading (milliseconds dropped).
CivilTime SysLocalClock();
// The same as a date value.
inline DateValue CurrentDate() { return DateFromCivil(SysLocalClock()); }

// The folders where Windows keeps its own programs, each with one separator
// at its end; the empty text where there is none.
std::string SysWindowsFolder();
std::string SysSystemFolder();
std::string SysProgramFilesFolder();
// The path registered for program (a file name such as "wordpad.exe") under
// the machine's App Paths, environment strings expanded; empty when none.
std::string SysRegisteredAppPath(const std::string& program);

// Starts the program file application (a full path) with a command line in
// folder (empty: inherited). Handles are closed at once; the process is not
// waited for.
bool SysCreateProcess(const std::string& application, const std::string& commandLine,
                      const std::string& folder);
// Opens file with the shell's "Open" verb, without any error box of its own.
bool SysShellOpen(const std::string& file, const std::string& parameters,
                  const std::string& folder);
