// Buffered text files with the system's line conventions: a line ends at
// CR, LF, CR LF, NUL or the end of the file; every written line ends in CR LF.
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "files/disk_stamp.h"
#include "system/system.h"
#include "text/content_hash.h"
#include "text/utf8.h"

struct TextFile {
  SysFile handle;
  std::vector<char> buffer;
  size_t position = 0;     // next unread byte, or end of pending output
  size_t filled = 0;       // bytes of buffer holding read data
  bool writing = false;
  bool readEnded = false;  // end of file or a read error
  bool readFailed = false; // a read error ended the reading early
  bool writeFailed = false;
  // Where the next CR, LF and NUL lie in the filled buffer (SIZE_MAX before
  // the search), so a line end is found without going byte by byte.
  size_t nextStop[3] = {};
  // Every byte read, hashed and scanned as it comes: a load learns the
  // file's stamp from its one reading.
  ContentHasher hasher;
  Utf8Scan utf8;
  int64_t bytesRead = 0;
};

bool OpenForReading(const std::string& path, TextFile& file);
// The same, with the reason when the file cannot be opened.
FileProblem OpenToRead(const std::string& path, TextFile& file);
bool OpenForWriting(const std::string& path, TextFile& file);
std::string ReadTextLine(TextFile& file);
// The same into line, reusing its room: reading many long lines then costs
// no allocation per line.
void ReadTextLineInto(TextFile& file, std::string& line);
// Decides from the start of a line read so far that the rest of it is not
// wanted.
using PassOverFn = bool (*)(std::string_view start);
// The same, but once passOver answers true for what line holds, the rest of
// the line is read past without being kept: line then holds only its start.
// passOver is asked once the line holds its first kPassOverPeek bytes and
// more follow, and each time the line goes on past the block read.
constexpr size_t kPassOverPeek = 64;
void ReadTextLineInto(TextFile& file, std::string& line, PassOverFn passOver);
bool AtEndOfFile(TextFile& file);
// What the bytes read so far come to; the stamp is known once the file has
// been read to its end without an error.
DiskReading ReadingOf(const TextFile& file);
// False once any write to this file has failed.
bool WriteTextLine(TextFile& file, std::string_view text);
// Writes out pending output and closes; false when any write or the close
// failed, so the file on disk is not what was written.
bool CloseTextFile(TextFile& file);
