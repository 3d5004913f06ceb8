// The seam on POSIX, for the native builds and tests. Share modes do not
// exist here; everything else answers as the Win32 side does.
#include <cerrno>
#include <dirent.h>
#include <sys/file.h>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "system/file_names.h"
#include "system/system.h"

extern char** environ;

namespace {
// Turns an errno from opening or locking into the seam's FileProblem; EWOULDBLOCK, the answer to a
// taken flock, means InUse.
FileProblem ProblemOf(int error) {
  switch (error) {
    case ENOENT: return FileProblem::Missing;
    case EISDIR: return FileProblem::Folder;
    case EACCES:
    case EPERM: return FileProblem::Denied;
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case EHOSTUNREACH:
    case ENETUNREACH: return FileProblem::Unreachable;
    case EWOULDBLOCK: return FileProblem::InUse;
    default: return FileProblem::Other;
  }
}

// A folder that is not there counts as out of reach, as on Windows.
FileProblem MissingOrUnreachable(const std::string& path) {
  // For "a/b/c.kw" the folder looked at is "a/b/"; a name without '/' is looked for in ".".
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? FileProblem::Missing
                                                                      : FileProblem::Unreachable;
}

FileProblem OpenExisting(const std::string& path, SysFile& file) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // ENOENT alone cannot tell a missing file from a missing folder, so the folder is checked as
  // well.
  if (fd < 0) return errno == ENOENT ? MissingOrUnreachable(path) : ProblemOf(errno);
  struct stat info {};
  // A directory opens read-only on POSIX, so it is caught here; an fstat failure is reported as
  // Folder too, and the descriptor is closed either way.
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return FileProblem::Folder;
  }
  file.value = fd;
  return FileProblem::None;
}

// With 50 ms steps, a taken lock is tried 61 times (at 0, 50, …, 3000 ms) before InUse is
// returned.
constexpr int kWaitForHolderMs = 3000;
constexpr int kWaitStepMs = 50;
}  // namespace

FileProblem SysOpenToRead(const std::string& path, SysFile& file) { return OpenExisting(path, file); }

FileProblem SysOpenToReplace(const std::string& path, SysFile& file) {
  for (int waited = 0;; waited += kWaitStepMs) {
    SysFile held;
    const FileProblem problem = OpenExisting(path, held);
    if (problem != FileProblem::None) return problem;
    const int fd = static_cast<int>(held.value);
    struct stat heldInfo {}, namedInfo {};
    // The lock is exclusive and does not block: a lock that another copy holds shows up as
    // EWOULDBLOCK and is waited out.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The lock counts only if the open file is still the one the name points to; a holder that
      // renamed a new file over it leaves this descriptor on the old file, so it is closed and the
      // open is tried again.
      if (::fstat(fd, &heldInfo) == 0 && ::stat(path.c_str(), &namedInfo) == 0 &&
          heldInfo.st_ino == namedInfo.st_ino && heldInfo.st_dev == namedInfo.st_dev) {
        file = held;
        return FileProblem::None;
      }
    } else if (errno != EWOULDBLOCK) {
      ::close(fd);  // not another copy's lock: the file system cannot lock
      return FileProblem::NoLock;
    }
    ::close(fd);
    // Checked after the close, so no descriptor stays open while the loop waits or gives up.
    if (waited >= kWaitForHolderMs) return FileProblem::InUse;
    ::usleep(kWaitStepMs * 1000);
  }
}

bool SysOpenForWriting(const std::string& path, SysFile& file) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  file.value = fd;
  return true;
}

int64_t SysRead(SysFile file, char* buffer, size_t size) {
  for (;;) {
    // A read cut short by a signal (EINTR) is tried again; 0 is passed on as the end of the file.
    ssize_t got = ::read(static_cast<int>(file.value), buffer, size);
    if (got >= 0) return got;
    if (errno != EINTR) return -1;
  }
}

bool SysWrite(SysFile file, const char* data, size_t size) {
  while (size > 0) {
    // Partial writes are carried on from where they stopped; a write of 0 bytes counts as a
    // failure, so the loop cannot spin forever.
    ssize_t put = ::write(static_cast<int>(file.value), data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

bool SysClose(SysFile file) { return ::close(static_cast<int>(file.value)) == 0; }

bool SysDeleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

int64_t FileSizeOf(const std::string& path) {
  // Only the first 260 characters are looked at, and one trailing separator is dropped unless the
  // path is that separator alone, so "/" stays "/".
  std::string name = path.substr(0, 260);
  if (name.empty()) return -1;
  if (name.size() > 1 && (name.back() == '\\' || name.back() == '/')) name.pop_back();
  struct stat info {};
  // ENOTDIR, a file used as a folder, counts as nothing of that name (-1); any other stat failure
  // gives -3.
  if (::stat(name.c_str(), &info) != 0) return errno == ENOENT || errno == ENOTDIR ? -1 : -3;
  if (S_ISDIR(info.st_mode)) return -2;
  return static_cast<int64_t>(info.st_size);
}

std::string CurrentFolder() {
  std::vector<char> buffer(256);
  // Starts at 256 bytes and doubles only on ERANGE, so a path of any length is read whole.
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  std::string folder(buffer.data());
  // Only the root "/" already ends in the separator.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

CivilTime SysLocalClock() {
  std::time_t now = std::time(nullptr);
  std::tm local {};
  ::localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour, local.tm_min, local.tm_sec};
}

// Runs command through /bin/sh -c with this process's environment, in folder when one is given;
// true only when the child was started, and its exit is not waited for.
static bool Spawn(const std::string& command, const std::string& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0;
}

// There are no Windows folders and no App Paths here, so no program is
// ever found by name: the native tests see what an unfound program does.
std::string SysWindowsFolder() { return {}; }
std::string SysSystemFolder() { return {}; }
std::string SysProgramFilesFolder() { return {}; }
std::string SysRegisteredAppPath(const std::string&) { return {}; }

// The shell gets the application's path in place of the command line's
// first word, which names the program as the user knows it.
bool SysCreateProcess(const std::string& application, const std::string& commandLine,
                      const std::string& folder) {
  // The first word ends at the closing quote of a quoted name or at the first blank. For `wordpad
  // a.txt`, rest is "a.txt" and becomes " a.txt"; an unclosed quote or a lone name leaves nothing
  // to pass on.
  size_t end = commandLine.starts_with('"') ? commandLine.find('"', 1) : commandLine.find(' ');
  std::string rest = end == std::string::npos ? "" : commandLine.substr(end + 1);
  if (!rest.empty() && rest.front() != ' ') rest.insert(0, 1, ' ');
  return Spawn("'" + application + "'" + rest, folder);
}

bool SysShellOpen(const std::string& file, const std::string& parameters,
                  const std::string& folder) {
  // The blank goes in even when parameters is empty.
  return Spawn("'" + file + "' " + parameters, folder);
}

// Writing a file safely: a fresh file beside the target, then a rename.

// The writer's lock on the fresh file is what SysHeldByWriter looks for;
// the system drops it with the last descriptor, when the process ends.
NewFile SysCreateNewFile(const std::string& path, SysFile& file) {
  // O_EXCL makes a name already taken fail with EEXIST, so an existing file is never opened here.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? NewFile::NameTaken : NewFile::Failed;
  // Without the lock SysHeldByWriter could not see the writer, so the fresh file is removed again
  // and Failed is returned.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    ::unlink(path.c_str());
    return NewFile::Failed;
  }
  file.value = fd;
  return NewFile::Created;
}

bool SysHeldByWriter(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // Held only when the lock is refused as taken; a lock that is granted ends with the close, and a
  // missing file gives false.
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

bool SysFlush(SysFile file) { return ::fsync(static_cast<int>(file.value)) == 0; }

static std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

bool SysMayReplace(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return true;
  // A file with none of its write bits set counts as read-only.
  return !S_ISDIR(info.st_mode) && (info.st_mode & 0222) != 0;
}

bool SysTakeAttributes(const std::string& from, const std::string& to) {
  struct stat info {};
  if (::stat(from.c_str(), &info) != 0) return true;  // nothing there to take after
  // A file without any write permission counts as read-only, also for root.
  if (S_ISDIR(info.st_mode) || (info.st_mode & 0222) == 0) return false;
  ::chmod(to.c_str(), info.st_mode & 07777);
  return true;
}

RenameResult SysRenameOver(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0)
    return errno == ENOTSUP || errno == EXDEV ? RenameResult::Unsupported : RenameResult::Refused;
  // The new name is on the disk only once the folder is.
  int folder = ::open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return RenameResult::Done;
}

RenameResult SysRenameOpenOver(SysFile, const std::string& from, const std::string& to) {
  // The lock belongs to the open file, not to its name: it goes along.
  return SysRenameOver(from, to);
}

bool SysOpenToOverwrite(const std::string& path, SysFile& file) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  file.value = fd;
  return true;
}

bool SysEndFileHere(SysFile file) {
  const int fd = static_cast<int>(file.value);
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  // The file is cut at the current offset, that is, just after the last byte written.
  return at >= 0 && ::ftruncate(fd, at) == 0;
}

bool SysSameFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

std::vector<FoundFile> SysListFiles(const std::string& folder, const std::string& prefix,
                                    const std::string& suffix) {
  std::vector<FoundFile> found;
  // An empty folder lists "."; names are then stat'ed as folder + name, which stays relative in
  // that case.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!HasNameEnds(name, prefix, suffix)) continue;
    struct stat info {};
    // Only regular files are kept, so folders such as "." and ".." drop out.
    if (::stat((folder + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    struct tm local {};
    const time_t written = info.st_mtime;
    ::localtime_r(&written, &local);
    // Nanoseconds are turned into 100-ns steps: 123456789 ns gives 1234567.
    found.push_back({name, static_cast<int64_t>(info.st_size),
                     CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec},
                     static_cast<uint32_t>(info.st_mtim.tv_nsec / 100)});
  }
  ::closedir(dir);
  return found;
}

std::string SysComputerName() {
  char name[256] = {};
  // One byte less than the buffer is passed, so the zeroed array always keeps an ending NUL even
  // when the name is cut.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

uint64_t SysClockTicks() {
  constexpr uint64_t kTicksFrom1601To1970 = 116444736000000000ull;
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // Unix seconds become 100-ns steps (10^7 per second), then the offset between the two epochs is
  // added.
  return kTicksFrom1601To1970 + static_cast<uint64_t>(now.tv_sec) * 10000000ull +
         static_cast<uint64_t>(now.tv_nsec) / 100;
}
