// In-memory stand-in for the operating-system seam: files, folders, a fixed
// clock, recorded program starts, and switches that make each call fail.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "system/system.h"
#include "text/date.h"

struct ProgramStart {
  std::string how;          // "CreateProcess" or "ShellOpen"
  std::string application;  // CreateProcess only: the program file started
  std::string commandLine;  // CreateProcess: the command line; ShellOpen: the file
  std::string parameters;   // ShellOpen only
  std::string folder;
};

struct FakeSystem {
  std::map<std::string, std::string> files;  // path -> bytes
  std::set<std::string> folders;
  std::string currentFolder = "C:\\Arbeit\\";
  CivilTime clock{2007, 3, 9, 14, 5, 7};

  // Where Windows keeps its programs (empty: none), and App Paths by program.
  std::string windowsFolder = "C:\\Windows\\";
  std::string systemFolder = "C:\\Windows\\system32\\";
  std::string programFilesFolder = "C:\\Program Files\\";
  std::map<std::string, std::string> appPaths;

  // Failure switches.
  std::set<std::string> unreadable;     // open for reading fails (no permission)
  std::map<std::string, FileProblem> openProblems;  // open for reading fails so
  std::set<std::string> heldByOtherCopy;  // another copy's save holds it
  std::set<std::string> lockRefused;      // its drive cannot lock: a save cannot hold it
  std::set<std::string> heldByWriter;     // a fresh file another running program is writing
  std::set<std::string> sizeUnknown;      // whether it is there cannot be told
  std::set<std::string> heldUnshared;     // another program holds it open: no rename over it
  std::set<std::string> unwritable;     // open for writing fails; read-only for a replace
  bool renameUnsupported = false;       // the folder cannot rename over an existing file
  int64_t writeLimit = -1;              // a write beyond this many bytes of a file fails
  // Writes reach the disk in pieces of at most this many bytes, each one
  // change (as over a network share), so the process may end between two.
  int64_t writePiece = -1;
  // The next write into this file stops at this many bytes of it and fails
  // (a copy that broke off there); the switch is used up then.
  std::map<std::string, size_t> writeBreaksAt;
  bool closeFails = false;              // closing a file opened for writing fails
  int64_t readFailsAfter = -1;          // a read beyond this many bytes fails
  int64_t readChunk = -1;               // each read returns at most this many bytes
  // Makes the n-th call (1-based, counted from the reset) of an operation
  // fail: "create temporary", "write" (after half its bytes), "flush",
  // "close" (of a file opened for writing), "rename".
  std::map<std::string, int> failingCall;
  std::map<std::string, int> calls;
  // The process ends after this many more changes to the file system (-1:
  // never): every later change fails and changes nothing, as if the program
  // had been killed there.
  int changesLeft = -1;
  int changesMade = 0;

  // This computer's name and the fine clock (100 ns steps since 1601) that
  // fresh files carry in their names.
  std::string computerName = "EMPFANG";
  uint64_t clockTicks = 128178243070000000ull;  // 2007-03-09 13:05:07 UTC
  // When a file was last written, where a test sets it; others read as the clock.
  std::map<std::string, CivilTime> writtenAt;
  std::map<std::string, uint32_t> writtenFractionAt;  // within that second, in 100-ns steps

  // Program starts: each is recorded; the answer comes from these.
  std::vector<ProgramStart> starts;
  std::function<bool(const ProgramStart&)> startSucceeds = [](const ProgramStart&) { return false; };

  // Counters of the platform calls, to prove buffering.
  int readCalls = 0;
  int writeCalls = 0;
  int openFiles = 0;
};

FakeSystem& TheFakeSystem();
// Paths of the fresh files (named "~Rufdepot-...") that are still there.
std::vector<std::string> FakeTemporaryFiles();
// The process ends, as if killed: every file it held open is let go, so no
// fresh file of it counts as held any more.
void FakeProcessEnds();
void ResetFakeSystem();
