// The seam on Win32. Paths and command lines are Windows-1252 bytes inside
// the program and go to the W forms of the calls, whatever the system's code
// page.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <cstring>
#include <vector>
#include "system/file_names.h"
#include "system/system.h"
#include "system/system_library.h"
#include "system/wide_text.h"

static HANDLE AsHandle(SysFile file) { return reinterpret_cast<HANDLE>(file.value); }

// A folder in Windows-1252 with one separator at its end; the empty text
// when it is empty or has a name Windows-1252 cannot hold, so that nothing
// is looked for in a mangled folder.
static std::string FolderText(const std::wstring& folder) {
  std::string bytes;
  if (folder.empty() || !Narrow(folder, bytes)) return {};
  if (bytes.back() != '\\') bytes += '\\';
  return bytes;
}

static bool Accept(HANDLE handle, SysFile& file) {
  if (handle == INVALID_HANDLE_VALUE) return false;
  file.value = reinterpret_cast<intptr_t>(handle);
  return true;
}

namespace {
// What the user is told of a file that could not be opened.
FileProblem ProblemOf(DWORD error, const std::wstring& path) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return FileProblem::Missing;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileProblem::InUse;
    case ERROR_ACCESS_DENIED: {
      const DWORD attributes = GetFileAttributesW(path.c_str());
      const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
      return folder ? FileProblem::Folder : FileProblem::Denied;
    }
    // A folder that is not there at all is counted as out of reach: a
    // network drive that is not connected yet answers the same way.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_HOST_UNREACHABLE:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NET_RESP:
    case ERROR_NO_NET_OR_BAD_PATH:
      return FileProblem::Unreachable;
    default:
      return FileProblem::Other;
  }
}

bool IsFolderHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

FileProblem OpenExisting(const std::wstring& path, DWORD sharing, SysFile& file) {
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ProblemOf(GetLastError(), path);
  if (IsFolderHandle(handle)) {
    CloseHandle(handle);
    return FileProblem::Folder;
  }
  file.value = reinterpret_cast<intptr_t>(handle);
  return FileProblem::None;
}

// Whether path still names the file that handle holds: another copy may
// have renamed a new file over it since it was opened.
bool StillNamed(HANDLE handle, const std::wstring& path) {
  HANDLE named = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION held, now;
  const bool same = GetFileInformationByHandle(handle, &held) && GetFileInformationByHandle(named, &now) &&
                    held.dwVolumeSerialNumber == now.dwVolumeSerialNumber &&
                    held.nFileIndexHigh == now.nFileIndexHigh && held.nFileIndexLow == now.nFileIndexLow;
  CloseHandle(named);
  return same;
}

// The copies of the program agree on a byte far beyond any real data: its
// lock says that a save is under way, and readers of the file never meet it.
constexpr DWORD kSaveLockHigh = 0x40000000;
constexpr int kWaitForHolderMs = 3000;
constexpr int kWaitStepMs = 50;
constexpr uint64_t kTicksPerSecond = 10000000;  // a FILETIME counts 100-ns steps
}  // namespace

FileProblem SysOpenToRead(const std::string& path, SysFile& file) {
  return OpenExisting(Widen(path), FILE_SHARE_READ, file);
}

FileProblem SysOpenToReplace(const std::string& path, SysFile& file) {
  const std::wstring wide = Widen(path);
  for (int waited = 0;; waited += kWaitStepMs) {
    SysFile held;
    // Deleting shared, so that the holder's own rename can replace it.
    const FileProblem problem = OpenExisting(wide, FILE_SHARE_READ | FILE_SHARE_DELETE, held);
    if (problem != FileProblem::None && problem != FileProblem::InUse) return problem;
    if (problem == FileProblem::None) {
      HANDLE handle = AsHandle(held);
      OVERLAPPED lockAt {};
      lockAt.OffsetHigh = kSaveLockHigh;
      if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &lockAt)) {
        if (StillNamed(handle, wide)) {
          file = held;
          return FileProblem::None;
        }
      } else if (const DWORD error = GetLastError(); error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
        // Not another copy's lock: the drive cannot lock at all, and waiting
        // would not change that.
        CloseHandle(handle);
        return FileProblem::NoLock;
      }
      CloseHandle(handle);
    }
    if (waited >= kWaitForHolderMs) return FileProblem::InUse;
    Sleep(kWaitStepMs);
  }
}

bool SysOpenForWriting(const std::string& path, SysFile& file) {
  for (DWORD disposition : {CREATE_ALWAYS, TRUNCATE_EXISTING})
    if (Accept(CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                           FILE_ATTRIBUTE_NORMAL, nullptr),
               file))
      return true;
  return false;
}

int64_t SysRead(SysFile file, char* buffer, size_t size) {
  DWORD got = 0;
  DWORD wanted = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
  if (!ReadFile(AsHandle(file), buffer, wanted, &got, nullptr)) return -1;
  return got;
}

bool SysWrite(SysFile file, const char* data, size_t size) {
  while (size > 0) {
    DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD put = 0;
    if (!WriteFile(AsHandle(file), data, chunk, &put, nullptr) || put == 0) return false;
    data += put;
    size -= put;
  }
  return true;
}

bool SysClose(SysFile file) { return CloseHandle(AsHandle(file)) != 0; }

bool SysDeleteFile(const std::string& path) { return DeleteFileW(Widen(path).c_str()) != 0; }

int64_t FileSizeOf(const std::string& path) {
  std::string name = path.substr(0, 260);
  if (name.empty()) return -1;
  if ((name.size() == 2 || name.size() == 3) && name[1] == ':') {
    std::string root = name.substr(0, 2) + "\\";
    return GetDriveTypeW(Widen(root).c_str()) > DRIVE_NO_ROOT_DIR ? -2 : -1;
  }
  if (name.back() == '\\') name.pop_back();
  // A pattern would answer with the size of whichever file matched first.
  if (name.find_first_of("*?") != std::string::npos) return -1;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(Widen(name).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ? -1 : -3;
  }
  FindClose(search);
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -2;
  return (static_cast<int64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
}

std::string CurrentFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) return {};
    // A folder that Windows-1252 cannot name reads as none: paths relative
    // to the working folder then still reach the same files.
    if (length < buffer.size()) return FolderText(std::wstring(buffer.data(), length));
    buffer.resize(length + 1);  // too small: length is the size it needs
  }
}

CivilTime SysLocalClock() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

// A folder as a Win32 call fills in a buffer of MAX_PATH; empty when the
// call failed.
static std::string AsFolder(const wchar_t* text, UINT length) {
  if (length == 0 || length >= MAX_PATH) return {};
  return FolderText(std::wstring(text, length));
}

// The shared Windows folder: a program that is not marked as aware of
// Terminal Services would get the user's private one from GetWindowsDirectory.
std::string SysWindowsFolder() {
  wchar_t buffer[MAX_PATH];
  return AsFolder(buffer, GetSystemWindowsDirectoryW(buffer, MAX_PATH));
}

std::string SysSystemFolder() {
  wchar_t buffer[MAX_PATH];
  return AsFolder(buffer, GetSystemDirectoryW(buffer, MAX_PATH));
}

std::string SysProgramFilesFolder() {
  wchar_t buffer[MAX_PATH];
  auto* folderPath = SystemFunction<decltype(SHGetFolderPathW)>(SystemLibrary::Shell, "SHGetFolderPathW");
  if (!folderPath || folderPath(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, buffer) != S_OK) return {};
  return AsFolder(buffer, static_cast<UINT>(wcsnlen(buffer, MAX_PATH)));
}

std::string SysRegisteredAppPath(const std::string& program) {
  const std::wstring keyName =
      Widen("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + program);
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyName.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
  DWORD type = 0, size = 0;
  std::vector<wchar_t> value;
  LONG result = RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size);
  if (result == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
    value.resize(size / sizeof(wchar_t) + 1);
    result = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size);
  }
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || value.empty() || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  // A value may be stored with or without its terminating zero.
  std::wstring path(value.data(), wcsnlen(value.data(), size / sizeof(wchar_t)));
  if (type == REG_EXPAND_SZ) {
    DWORD needed = ExpandEnvironmentStringsW(path.c_str(), nullptr, 0);
    if (needed == 0) return {};
    std::vector<wchar_t> expanded(needed + 1);
    if (ExpandEnvironmentStringsW(path.c_str(), expanded.data(), needed + 1) == 0) return {};
    path = expanded.data();
  }
  std::string bytes;
  return Narrow(path, bytes) ? bytes : std::string();
}

bool SysCreateProcess(const std::string& application, const std::string& commandLine,
                      const std::string& folder) {
  STARTUPINFOW startup {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process {};
  // CreateProcessW may write into the command line: a copy of its own.
  const std::wstring program = Widen(application);
  std::wstring line = Widen(commandLine);
  const std::wstring directory = Widen(folder);
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                      folder.empty() ? nullptr : directory.c_str(), &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

bool SysShellOpen(const std::string& file, const std::string& parameters,
                  const std::string& folder) {
  const std::wstring wideFile = Widen(file);
  const std::wstring wideParameters = Widen(parameters);
  const std::wstring wideFolder = Widen(folder);
  SHELLEXECUTEINFOW info {};
  info.cbSize = sizeof(info);
  // No error box of the shell's own: a failed start is reported to the caller only.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"Open";
  info.lpFile = wideFile.c_str();
  info.lpParameters = wideParameters.c_str();
  info.lpDirectory = folder.empty() ? nullptr : wideFolder.c_str();
  info.nShow = SW_SHOWNORMAL;
  auto* execute = SystemFunction<decltype(ShellExecuteExW)>(SystemLibrary::Shell, "ShellExecuteExW");
  if (!execute || !execute(&info)) return false;
  if (info.hProcess) CloseHandle(info.hProcess);
  return true;
}

// Writing a file safely: a fresh file beside the target, then a replace.

// Opened without delete sharing and with the right to rename itself: no one
// else can delete or rename it while the writer lives, and SysHeldByWriter
// sees that; the handle, and with it the hold, ends with the process.
NewFile SysCreateNewFile(const std::string& path, SysFile& file) {
  HANDLE handle = CreateFileW(Widen(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (Accept(handle, file)) return NewFile::Created;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? NewFile::NameTaken : NewFile::Failed;
}

bool SysHeldByWriter(const std::string& path) {
  HANDLE handle = CreateFileW(Widen(path).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    CloseHandle(handle);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

bool SysFlush(SysFile file) { return FlushFileBuffers(AsHandle(file)) != 0; }

namespace {
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
}  // namespace

bool SysMayReplace(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
}

bool SysTakeAttributes(const std::string& from, const std::string& to) {
  const DWORD attributes = GetFileAttributesW(Widen(from).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;  // nothing there to take after
  if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) return false;
  // A hidden file stays hidden once the fresh file has taken its place.
  if (attributes & kKeptAttributes) SetFileAttributesW(Widen(to).c_str(), attributes & kKeptAttributes);
  return true;
}

namespace {
RenameResult RenameFailure(DWORD error) {
  switch (error) {
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_INVALID_PARAMETER:
    case ERROR_CALL_NOT_IMPLEMENTED:
      return RenameResult::Unsupported;
    default:
      return RenameResult::Refused;
  }
}
}  // namespace

RenameResult SysRenameOver(const std::string& from, const std::string& to) {
  if (MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return RenameResult::Done;
  return RenameFailure(GetLastError());
}

RenameResult SysRenameOpenOver(SysFile file, const std::string&, const std::string& to) {
  const std::wstring target = Widen(to);
  std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + (target.size() + 1) * sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
  std::memcpy(rename->FileName, target.c_str(), (target.size() + 1) * sizeof(wchar_t));
  if (!SetFileInformationByHandle(AsHandle(file), FileRenameInfo, rename, static_cast<DWORD>(buffer.size())))
    return RenameFailure(GetLastError());
  // As MOVEFILE_WRITE_THROUGH: the new name on the disk before the save counts as done.
  FlushFileBuffers(AsHandle(file));
  return RenameResult::Done;
}

bool SysOpenToOverwrite(const std::string& path, SysFile& file) {
  return Accept(CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr),
                file);
}

bool SysEndFileHere(SysFile file) { return SetEndOfFile(AsHandle(file)) != 0; }

bool SysSameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION info[2];
  const std::string* paths[2] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    // No access asked beyond the attributes: a file another program holds
    // is still recognised. Backup semantics let a folder be opened too.
    HANDLE handle = CreateFileW(Widen(*paths[i]).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool read = GetFileInformationByHandle(handle, &info[i]) != 0;
    CloseHandle(handle);
    if (!read) return false;
  }
  return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
         info[0].nFileIndexHigh == info[1].nFileIndexHigh && info[0].nFileIndexLow == info[1].nFileIndexLow;
}

std::vector<FoundFile> SysListFiles(const std::string& folder, const std::string& prefix,
                                    const std::string& suffix) {
  std::vector<FoundFile> found;
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(Widen(folder + prefix + "*" + suffix).c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    std::string name;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !Narrow(data.cFileName, name)) continue;
    // The pattern also matches short 8.3 names; only the long name counts.
    if (!HasNameEnds(name, prefix, suffix)) continue;
    FILETIME local;
    SYSTEMTIME time;
    CivilTime written;
    if (FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) && FileTimeToSystemTime(&local, &time))
      written = {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
    const uint64_t ticks =
        (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    found.push_back({name, (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow, written,
                     static_cast<uint32_t>(ticks % kTicksPerSecond)});
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return found;
}

std::string SysComputerName() {
  wchar_t buffer[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
  std::string name;
  if (!GetComputerNameW(buffer, &length) || !Narrow(std::wstring(buffer, length), name)) return {};
  return name;
}

uint64_t SysClockTicks() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}
