/*
 * Keeps a whole file system in memory. File bytes are stored by path in FakeSystem, and open
 * handles in a separate map keyed by handle number. The Sys calls check FakeSystem's switch sets
 * and maps to decide whether to refuse. CallFails counts calls per operation, so a test can make
 * the n-th call fail. Most calls that alter files first ask MayChange, which counts changes and
 * refuses them all once changesLeft is spent, as if the process had been killed. Both statics
 * outlive a test, so ResetFakeSystem has to run between tests.
 */
#include "tests/fakes/fake_system.h"

#include <algorithm>
#include <cstring>
#include "system/system.h"

namespace {
// One open handle: its path and one position, used by both reading and writing, which starts at 0.
struct OpenFile {
  std::string path;
  // Only handles opened for writing spend a change on close and can fail to close.
  bool writing = false;
  size_t position = 0;  // read position, or where the next write goes
  bool holds = false;   // a fresh file: held against others while open
};

// Maps handle number to open state, outside FakeSystem, so assigning a fresh FakeSystem leaves it
// untouched; ResetFakeSystem and FakeProcessEnds clear it separately.
std::map<intptr_t, OpenFile>& OpenFiles() {
  static std::map<intptr_t, OpenFile> files;
  return files;
}

// Handle numbers count up from 100 and are never reused, not even across resets, because next is
// static. Each one raises openFiles, and SysClose lowers it again.
SysFile Remember(const std::string& path, bool writing, bool holds = false) {
  static intptr_t next = 100;
  // Position 0: reads start at the beginning, and a handle from SysOpenToOverwrite writes over the
  // file from its start.
  OpenFiles()[next] = {path, writing, 0, holds};
  ++TheFakeSystem().openFiles;
  return SysFile{next++};
}
}  // namespace

// Counts the call of an operation; true when this one is to fail.
static bool CallFails(const std::string& operation) {
  FakeSystem& s = TheFakeSystem();
  // Counts are 1-based. With failingCall["write"] = 2, the first write counts 1 and passes, the
  // second counts 2 and fails, and later writes pass again.
  const int call = ++s.calls[operation];
  auto failing = s.failingCall.find(operation);
  return failing != s.failingCall.end() && failing->second == call;
}

// The name mark by which FakeTemporaryFiles picks fresh files out of the stored paths.
static constexpr char kTemporaryMark[] = "~Rufdepot-";

// Counts a change to the file system; false once the process has "ended".
static bool MayChange() {
  FakeSystem& s = TheFakeSystem();
  // A negative changesLeft is never decremented, so -1 means no limit. With changesLeft = 2, two
  // changes pass; every later one fails and is not counted in changesMade.
  if (s.changesLeft == 0) return false;
  if (s.changesLeft > 0) --s.changesLeft;
  ++s.changesMade;
  return true;
}

// The order of checks decides which problem wins: a scripted openProblems entry beats all, a
// folder beats a missing file, and unreadable only matters for a file that exists.
static FileProblem OpenProblem(const std::string& path) {
  FakeSystem& s = TheFakeSystem();
  auto problem = s.openProblems.find(path);
  if (problem != s.openProblems.end()) return problem->second;
  if (s.folders.count(path)) return FileProblem::Folder;
  if (!s.files.count(path)) return FileProblem::Missing;
  if (s.unreadable.count(path)) return FileProblem::Denied;
  return FileProblem::None;
}

FakeSystem& TheFakeSystem() {
  static FakeSystem system;
  return system;
}

void ResetFakeSystem() {
  // Both statics are reset; otherwise a handle from an earlier test could still hold a path for
  // SysHeldByWriter.
  TheFakeSystem() = FakeSystem{};
  OpenFiles().clear();
}

FileProblem SysOpenToRead(const std::string& path, SysFile& file) {
  const FileProblem problem = OpenProblem(path);
  // Only a successful open takes a handle and counts in openFiles; on failure file is left as it
  // was.
  if (problem == FileProblem::None) file = Remember(path, false);
  return problem;
}

FileProblem SysOpenToReplace(const std::string& path, SysFile& file) {
  // Counted directly in calls, so failingCall has no effect on this operation.
  ++TheFakeSystem().calls["open to replace"];
  if (TheFakeSystem().heldByOtherCopy.count(path)) return FileProblem::InUse;
  // A refused lock only matters for an existing file; a missing path goes on and reports Missing.
  if (TheFakeSystem().lockRefused.count(path) && TheFakeSystem().files.count(path)) return FileProblem::NoLock;
  // Past those checks this is a plain read open, and its handle does not hold the path for
  // SysHeldByWriter.
  return SysOpenToRead(path, file);
}

bool SysOpenForWriting(const std::string& path, SysFile& file) {
  FakeSystem& s = TheFakeSystem();
  // The change is checked first, so once changesLeft is spent the old bytes stay.
  if (s.unwritable.count(path) || s.folders.count(path) || !MayChange()) return false;
  // Opening for writing empties the file at once, before any write, and creates the path if it was
  // missing.
  s.files[path].clear();
  file = Remember(path, true);
  return true;
}

int64_t SysRead(SysFile file, char* buffer, size_t size) {
  FakeSystem& s = TheFakeSystem();
  ++s.readCalls;
  OpenFile& open = OpenFiles().at(file.value);
  const std::string& bytes = s.files[open.path];
  // With readFailsAfter = 5, reads deliver up to byte 5; any read starting at or past 5 returns -1
  // and leaves the position alone.
  if (s.readFailsAfter >= 0 && open.position >= static_cast<size_t>(s.readFailsAfter)) return -1;
  // The bytes left past the position; the inner min makes a position past the end give 0 instead
  // of a huge unsigned count.
  size_t count = std::min(size, bytes.size() - std::min(open.position, bytes.size()));
  if (s.readFailsAfter >= 0)
    count = std::min(count, static_cast<size_t>(s.readFailsAfter) - open.position);
  // readChunk caps each read: a 10-byte file with readChunk 4 comes back as 4, 4, 2, then 0.
  if (s.readChunk > 0) count = std::min(count, static_cast<size_t>(s.readChunk));
  std::memcpy(buffer, bytes.data() + open.position, count);
  open.position += count;
  return static_cast<int64_t>(count);
}

bool SysWrite(SysFile file, const char* data, size_t size) {
  FakeSystem& s = TheFakeSystem();
  ++s.writeCalls;
  OpenFile& open = OpenFiles().at(file.value);
  size_t allowed = 0;
  // Each piece costs one change. With writePiece 4, a 10-byte write needs three changes for 4+4+2;
  // if changesLeft is 1, only 4 bytes land.
  if (s.writePiece > 0) {
    while (allowed < size && MayChange()) allowed += std::min(size - allowed, static_cast<size_t>(s.writePiece));
  } else if (MayChange()) {
    allowed = size;
  }
  // A scripted failing write still lands half its bytes, rounded down, so 7 bytes give 3.
  if (CallFails("write")) allowed = std::min(allowed, size / 2);
  auto breaks = s.writeBreaksAt.find(open.path);
  // A break point applies once: bytes up to it land, then the entry is erased. With the position
  // at 6 and a break at 10, an 8-byte write keeps 4 bytes.
  if (breaks != s.writeBreaksAt.end() && open.position + size > breaks->second) {
    allowed = std::min(allowed, breaks->second - std::min(breaks->second, open.position));
    s.writeBreaksAt.erase(breaks);
  }
  // With writeLimit 10 and the position at 8, a 5-byte write lands 2 bytes.
  if (s.writeLimit >= 0)
    allowed = std::min(size, static_cast<size_t>(std::max<int64_t>(0, s.writeLimit - static_cast<int64_t>(open.position))));
  // Overwrites from where the file stands: at its end, unless it was opened
  // to be overwritten.
  s.files[open.path].replace(open.position, allowed, data, allowed);
  // The position moves by what landed; a short write returns false but keeps those bytes.
  open.position += allowed;
  return allowed == size;
}

bool SysClose(SysFile file) {
  FakeSystem& s = TheFakeSystem();
  auto found = OpenFiles().find(file.value);
  // An unknown or already closed handle is refused.
  if (found == OpenFiles().end()) return false;
  bool writing = found->second.writing;
  // The handle is dropped before the checks, so even a failed close lets the file go and lowers
  // openFiles.
  OpenFiles().erase(found);
  --s.openFiles;
  // Closing a written file costs one change; reading handles close without one.
  if (writing && !MayChange()) return false;
  return !(writing && (s.closeFails || CallFails("close")));
}

bool SysDeleteFile(const std::string& path) {
  // Deleting a missing file is refused without spending a change.
  if (!TheFakeSystem().files.count(path) || !MayChange()) return false;
  return TheFakeSystem().files.erase(path) > 0;
}

int64_t FileSizeOf(const std::string& path) {
  FakeSystem& s = TheFakeSystem();
  // Negative answers tell the cases apart: -1 for an empty or missing path, -2 for a folder, -3
  // for unknown. sizeUnknown is checked first, so it wins even over a folder.
  if (path.empty()) return -1;
  if (s.sizeUnknown.count(path)) return -3;
  if (s.folders.count(path)) return -2;
  auto found = s.files.find(path);
  return found == s.files.end() ? -1 : static_cast<int64_t>(found->second.size());
}

std::string CurrentFolder() { return TheFakeSystem().currentFolder; }

CivilTime SysLocalClock() { return TheFakeSystem().clock; }

std::string SysWindowsFolder() { return TheFakeSystem().windowsFolder; }

std::string SysSystemFolder() { return TheFakeSystem().systemFolder; }

std::string SysProgramFilesFolder() { return TheFakeSystem().programFilesFolder; }

std::string SysRegisteredAppPath(const std::string& program) {
  const FakeSystem& s = TheFakeSystem();
  auto found = s.appPaths.find(program);
  // A program without an entry answers an empty string.
  return found == s.appPaths.end() ? std::string() : found->second;
}

bool SysCreateProcess(const std::string& application, const std::string& commandLine,
                      const std::string& folder) {
  FakeSystem& s = TheFakeSystem();
  // Recorded before the answer, so even a refused start is in starts. startSucceeds decides, and
  // by default it refuses every start.
  s.starts.push_back({"CreateProcess", application, commandLine, "", folder});
  return s.startSucceeds(s.starts.back());
}

bool SysShellOpen(const std::string& file, const std::string& parameters,
                  const std::string& folder) {
  FakeSystem& s = TheFakeSystem();
  // ShellOpen puts the file in commandLine and leaves application empty.
  s.starts.push_back({"ShellOpen", "", file, parameters, folder});
  return s.startSucceeds(s.starts.back());
}

NewFile SysCreateNewFile(const std::string& path, SysFile& file) {
  FakeSystem& s = TheFakeSystem();
  // The scripted failure comes before the name check, so it fails even for a free name.
  if (CallFails("create temporary")) return NewFile::Failed;
  if (s.files.count(path) || s.folders.count(path)) return NewFile::NameTaken;
  if (!MayChange()) return NewFile::Failed;
  // Creates the empty entry, so the name is taken for the next call. The handle is marked as
  // holding it until closed.
  s.files[path];
  file = Remember(path, true, true);
  return NewFile::Created;
}

bool SysHeldByWriter(const std::string& path) {
  // A path counts as held if the test marks it, or if any open handle from SysCreateNewFile still
  // has it, also after SysRenameOpenOver moved that handle's path.
  if (TheFakeSystem().heldByWriter.count(path)) return true;
  for (const auto& [handle, open] : OpenFiles())
    if (open.holds && open.path == path) return true;
  return false;
}

bool SysFlush(SysFile file) {
  if (!OpenFiles().count(file.value)) return false;
  // A scripted flush failure spends no change; otherwise the flush costs one.
  return !CallFails("flush") && MayChange();
}

bool SysMayReplace(const std::string& path) {
  FakeSystem& s = TheFakeSystem();
  // A missing path may be replaced; only a folder or an existing unwritable file refuses.
  return !s.folders.count(path) && !(s.files.count(path) && s.unwritable.count(path));
}

bool SysTakeAttributes(const std::string& from, const std::string&) {
  FakeSystem& s = TheFakeSystem();
  // Only the source is checked, and the target name is ignored; success costs one change.
  if (s.folders.count(from) || (s.files.count(from) && s.unwritable.count(from))) return false;
  return MayChange();
}

RenameResult SysRenameOver(const std::string& from, const std::string& to) {
  FakeSystem& s = TheFakeSystem();
  // renameUnsupported only refuses when the target exists, so a rename to a new name still works.
  if (s.renameUnsupported && s.files.count(to)) return RenameResult::Unsupported;
  // CallFails comes first and counts even when another reason would refuse. MayChange comes last,
  // so a refused rename spends no change.
  if (CallFails("rename") || s.unwritable.count(to) || s.folders.count(to) || s.heldByOtherCopy.count(to) || s.heldUnshared.count(to) ||
      !s.files.count(from) || !MayChange())
    return RenameResult::Refused;
  // The source's bytes replace the target's entirely, then the source name is gone.
  s.files[to] = s.files[from];
  s.files.erase(from);
  return RenameResult::Done;
}

RenameResult SysRenameOpenOver(SysFile file, const std::string& from, const std::string& to) {
  const RenameResult result = SysRenameOver(from, to);
  // Only a completed rename moves the handle to the new name, so it keeps holding the file there.
  if (result == RenameResult::Done) OpenFiles().at(file.value).path = to;
  return result;
}

bool SysOpenToOverwrite(const std::string& path, SysFile& file) {
  FakeSystem& s = TheFakeSystem();
  // Opening neither empties the file nor costs a change; writes start over the old bytes at
  // position 0.
  if (!s.files.count(path) || s.unwritable.count(path) || s.heldUnshared.count(path)) return false;
  file = Remember(path, true);
  return true;
}

bool SysEndFileHere(SysFile file) {
  const OpenFile& open = OpenFiles().at(file.value);
  std::string& bytes = TheFakeSystem().files[open.path];
  // Already the right length: no change is spent.
  if (bytes.size() == open.position) return true;
  if (!MayChange()) return false;
  // Cuts the file at the handle's position; after a 3-byte write into a 10-byte file, 7 bytes go.
  bytes.resize(open.position);
  return true;
}

namespace {
// A path as Windows resolves it: letters in either case, trailing dots and
// blanks of the name dropped.
std::string ResolvedName(std::string path) {
  while (!path.empty() && (path.back() == '.' || path.back() == ' ')) path.pop_back();
  // Only ASCII letters are folded, over the whole path. "Default.kw. ." loses its last three
  // characters and becomes "DEFAULT.KW".
  for (char& c : path)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return path;
}
}  // namespace

bool SysSameFile(const std::string& a, const std::string& b) {
  const FakeSystem& s = TheFakeSystem();
  // Each name resolves to the first stored file whose resolved name matches.
  auto existing = [&](const std::string& path) -> std::string {
    for (const auto& [name, bytes] : s.files)
      if (ResolvedName(name) == ResolvedName(path)) return name;
    return {};
  };
  const std::string first = existing(a);
  // Both must hit the same stored entry, so two missing paths never count as the same file.
  return !first.empty() && first == existing(b);
}

std::vector<FoundFile> SysListFiles(const std::string& folder, const std::string& prefix,
                                    const std::string& suffix) {
  FakeSystem& s = TheFakeSystem();
  std::vector<FoundFile> found;
  for (const auto& [path, bytes] : s.files) {
    // Only paths longer than the folder and starting with it pass; a folder without its trailing
    // separator leaves a backslash in name, so nothing is found.
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) continue;
    const std::string name = path.substr(folder.size());
    // Names with a backslash lie in subfolders and are skipped. The length check keeps prefix and
    // suffix from overlapping. Both compare case-sensitively.
    if (name.find('\\') != std::string::npos || name.size() < prefix.size() + suffix.size()) continue;
    if (name.compare(0, prefix.size(), prefix) != 0 || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    // Files without a set time report the FakeSystem clock and fraction 0.
    auto written = s.writtenAt.find(path);
    auto fraction = s.writtenFractionAt.find(path);
    found.push_back({name, static_cast<int64_t>(bytes.size()),
                     written != s.writtenAt.end() ? written->second : s.clock,
                     fraction != s.writtenFractionAt.end() ? fraction->second : 0});
  }
  return found;
}

std::string SysComputerName() { return TheFakeSystem().computerName; }

uint64_t SysClockTicks() { return TheFakeSystem().clockTicks; }

void FakeProcessEnds() {
  // Drops all handles without closing them, so no close changes are spent and fresh files stop
  // counting as held. File bytes stay as they are, half-written ones included.
  TheFakeSystem().openFiles -= static_cast<int>(OpenFiles().size());
  OpenFiles().clear();
}

std::vector<std::string> FakeTemporaryFiles() {
  std::vector<std::string> found;
  for (const auto& [path, bytes] : TheFakeSystem().files)
    if (path.find(kTemporaryMark) != std::string::npos) found.push_back(path);
  return found;
}
