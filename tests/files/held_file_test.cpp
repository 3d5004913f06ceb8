// What a save relies on from the file system, on the real one: why a file
// cannot be opened, holding it against other writers and another copy's
// save, renaming over it, finding fresh files left behind.
#include <doctest/doctest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include "files/safe_file.h"
#include "system/system.h"
#include "tests/files/scratch_folder.h"
#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

// Each case opens one path and compares the problem reported; a path through a folder that is not
// there must read as Unreachable, not Missing.
TEST_CASE("Opening says why a file cannot be opened") {
  ScratchFolder scratch("rufdepot-problems");
  fs::create_directories(scratch.folder / "Ordner.kw");
  scratch.Write("da.kw", "100;1;A\r\n");
  struct Case {
    std::string path;
    FileProblem problem;
  };
  const Case cases[] = {
      {scratch.Path("da.kw"), FileProblem::None},
      {scratch.Path("fehlt.kw"), FileProblem::Missing},
      {scratch.Path("Ordner.kw"), FileProblem::Folder},
      {scratch.Path("kein Ordner") + kSeparator + "x.kw", FileProblem::Unreachable},
  };
  for (const Case& c : cases) {
    CAPTURE(c.path);
    SysFile file;
    CHECK(SysOpenToRead(c.path, file) == c.problem);
    // Only a successful open hands out a handle to close.
    if (c.problem == FileProblem::None) CHECK(SysClose(file));
  }
}

TEST_CASE("A file held for a save can be read by others, and renamed over by its holder") {
  ScratchFolder scratch("rufdepot-held");
  const std::string path = scratch.Write("Default.kw", "alt");
  SysFile held;
  // The save's own handle, taken before anyone else opens the file.
  REQUIRE(SysOpenToReplace(path, held) == FileProblem::None);

  SysFile reader;
  REQUIRE(SysOpenToRead(path, reader) == FileProblem::None);  // a viewer or the listing may read it
  char buffer[8] = {};
  // Reading through while it is held yields all three bytes of "alt".
  CHECK(SysRead(reader, buffer, sizeof buffer) == 3);
  CHECK(SysClose(reader));
#ifdef _WIN32
  SysFile writer;
  CHECK_FALSE(SysOpenForWriting(path, writer));  // no other program writes it meanwhile
#endif
  // The save is given its held handle and must finish with the new bytes in place.
  CHECK(WriteFileSafely(scratch.folder.string() + kSeparator, path, FreshFileTag("Default.kw", FreshKind::File),
                        "neu", &held));
  CHECK(scratch.Read("Default.kw") == "neu");
  // The held handle is closed only if the save left it open.
  if (IsOpen(held)) SysClose(held);
  // No file with the .tmp extension may remain after the save.
  CHECK(std::none_of(fs::directory_iterator(scratch.folder), fs::directory_iterator(),
                     [](const fs::directory_entry& e) { return e.path().extension() == ".tmp"; }));
}

TEST_CASE("A second save of the same file waits for the first, then is told it is in use") {
  ScratchFolder scratch("rufdepot-held-twice");
  const std::string path = scratch.Write("Default.kw", "alt");
  SysFile first;
  REQUIRE(SysOpenToReplace(path, first) == FileProblem::None);
  SysFile second;
  // While the first handle holds the file, the second open is told InUse.
  CHECK(SysOpenToReplace(path, second) == FileProblem::InUse);
  CHECK(SysClose(first));
  // After the first handle is closed, the second open succeeds.
  CHECK(SysOpenToReplace(path, second) == FileProblem::None);
  CHECK(SysClose(second));
}

TEST_CASE("Fresh files in a folder are found by the start and end of their names") {
  ScratchFolder scratch("rufdepot-list");
  scratch.Write("~Rufdepot-12-0-0123ABCDd.tmp", "eins");
  // Expected among the results despite its upper-case spelling, so prefix and suffix match
  // regardless of case.
  scratch.Write("~RUFDEPOT-13-1.TMP", "zwei!");
  scratch.Write("Default.kw", "x");
  // Ends in .kw, not .tmp, so it is left out.
  scratch.Write("~Rufdepot-14-2.tmp.kw", "x");
  // A folder named like a fresh file is not listed.
  fs::create_directories(scratch.folder / "~Rufdepot-15-3.tmp");
  std::vector<FoundFile> found = SysListFiles(scratch.folder.string() + kSeparator, "~Rufdepot-", ".tmp");
  // Sorted by size, since the listing order is not fixed: "eins" has 4 bytes and "zwei!" has 5.
  std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) { return a.size < b.size; });
  REQUIRE(found.size() == 2);
  CHECK(found[0].name == "~Rufdepot-12-0-0123ABCDd.tmp");
  CHECK(found[0].size == 4);
  CHECK(found[1].name == "~RUFDEPOT-13-1.TMP");
  // Only the year of the write time is compared with the local clock.
  const CivilTime now = SysLocalClock();
  CHECK(found[0].written.year == now.year);
}

namespace {
// Sets the file's time of writing to the given 100-ns steps past its second.
void SetWrittenFraction(const std::string& path, uint32_t fraction) {
#ifdef _WIN32
  // The runtime's own setter keeps whole seconds only.
  HANDLE file = CreateFileW(fs::path(path).wstring().c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  REQUIRE(file != INVALID_HANDLE_VALUE);
  FILETIME written;
  REQUIRE(GetFileTime(file, nullptr, nullptr, &written));
  // FILETIME counts 100-ns steps, 10,000,000 per second.
  constexpr uint64_t kSecond = 10000000;
  uint64_t ticks = (static_cast<uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
  // Rounds down to the whole second, then adds the fraction: 0.25 s past a second is 2,500,000
  // steps.
  ticks = ticks / kSecond * kSecond + fraction;
  written = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  CHECK(SetFileTime(file, nullptr, nullptr, &written));
  CloseHandle(file);
#else
  // The same rounding with std::chrono: the second, plus the fraction times 100 ns.
  const auto second = std::chrono::floor<std::chrono::seconds>(fs::last_write_time(path));
  fs::last_write_time(path, second + std::chrono::nanoseconds(100LL * fraction));
#endif
}
}  // namespace

TEST_CASE("A listed file's time of writing keeps the part of its second that the file system keeps") {
  ScratchFolder scratch("rufdepot-list-fraction");
  const std::string path = scratch.Write("Default.kw", "x");
  // 0.25 s and 0.75 s past one second: two writes that second-sized times
  // could not tell apart.
  for (int quarters : {1, 3}) {
    CAPTURE(quarters);
    // One and three quarters give 2,500,000 and 7,500,000 steps, both inside the same second.
    SetWrittenFraction(path, 2500000u * static_cast<uint32_t>(quarters));
    const std::vector<FoundFile> found = SysListFiles(scratch.folder.string() + kSeparator, "Default", ".kw");
    REQUIRE(found.size() == 1);
    CHECK(found[0].writtenFraction == 2500000u * static_cast<uint32_t>(quarters));
  }
}

TEST_CASE("A fresh file is held by its writer until closed, also under the name it is renamed to") {
  ScratchFolder scratch("rufdepot-fresh-held");
  const std::string folder = scratch.folder.string() + kSeparator;
  const std::string target = scratch.Write("Default.kw", "alt");
  std::string fresh;
  SysFile file;
  REQUIRE(CreateFreshFile(folder, FreshFileTag("Default.kw", FreshKind::File), fresh, file));
  REQUIRE(SysWrite(file, "neu", 3));
  REQUIRE(SysFlush(file));
  // Held while its writer has it open, even after a flush.
  CHECK(SysHeldByWriter(fresh));
  // The target is a plain existing file and is not held.
  CHECK_FALSE(SysHeldByWriter(target));
#ifdef _WIN32
  // Without delete sharing: no one deletes or renames it away while it is written.
  CHECK_FALSE(SysDeleteFile(fresh));
  CHECK(SysRenameOver(fresh, scratch.Path("weg.tmp")) != RenameResult::Done);
  CHECK(fs::exists(fresh));
#endif
  // Renaming through the open handle carries the hold over to the target's name.
  REQUIRE(SysRenameOpenOver(file, fresh, target) == RenameResult::Done);
  CHECK_FALSE(fs::exists(fresh));
  CHECK(SysHeldByWriter(target));
  CHECK(SysClose(file));
  // Closing the handle releases the hold.
  CHECK_FALSE(SysHeldByWriter(target));
  CHECK(scratch.Read("Default.kw") == "neu");

  // Closed without a rename, as by a writer that ended: it is held no more.
  REQUIRE(CreateFreshFile(folder, FreshFileTag("Default.kw", FreshKind::File), fresh, file));
  CHECK(SysHeldByWriter(fresh));
  CHECK(SysClose(file));
  CHECK_FALSE(SysHeldByWriter(fresh));
  // Once no longer held, the fresh file can be deleted.
  CHECK(SysDeleteFile(fresh));
}

TEST_CASE("The same file is known by its identity, whatever the name's spelling") {
  ScratchFolder scratch("rufdepot-same-file");
  const std::string file = scratch.Write("Default.kw", "100;1;A\r\n");
  const std::string other = scratch.Write("Filiale.kw", "100;1;A\r\n");  // the same bytes, another file
  CHECK(SysSameFile(file, file));
  // A path with a "." step names the same file.
  CHECK(SysSameFile(file, scratch.folder.string() + kSeparator + "." + kSeparator + "Default.kw"));
  // Equal bytes do not make two files the same.
  CHECK_FALSE(SysSameFile(file, other));
  // A missing path is never the same as an existing file.
  CHECK_FALSE(SysSameFile(file, scratch.Path("fehlt.kw")));
#ifdef _WIN32
  // Windows drops trailing dots and blanks, and names differ only in case.
  for (const char* spelling : {"Default.kw.", "Default.kw. .", "DEFAULT.KW", "default.kw  "}) {
    CAPTURE(spelling);
    CHECK(SysSameFile(scratch.Path(spelling), file));
  }
#else
  // A hard link is another name for the same file, so it has to compare equal.
  fs::create_hard_link(file, scratch.Path("Verweis.kw"));
  CHECK(SysSameFile(scratch.Path("Verweis.kw"), file));
#endif
}

TEST_CASE("Overwriting a file in place never empties it first") {
  ScratchFolder scratch("rufdepot-overwrite");
  const std::string path = scratch.Write("Default.kw", "0123456789");
  SysFile file;
  REQUIRE(SysOpenToOverwrite(path, file));
  REQUIRE(SysWrite(file, "abc", 3));
  CHECK(scratch.Read("Default.kw") == "abc3456789");  // the rest stays until the end is set
  // Cuts the file after "abc", where the handle's position stands.
  CHECK(SysEndFileHere(file));
  CHECK(SysClose(file));
  CHECK(scratch.Read("Default.kw") == "abc");
  // Overwriting needs an existing file: a missing path is refused.
  CHECK_FALSE(SysOpenToOverwrite(scratch.Path("fehlt.kw"), file));
}

#ifdef _WIN32
TEST_CASE("A file another program holds open without sharing is in use, not missing") {
  ScratchFolder scratch("rufdepot-in-use");
  const std::string path = scratch.Write("Default.kw", "100;1;A\r\n");
  // Share mode 0: no one else may open the file while this handle lives.
  HANDLE other = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  REQUIRE(other != INVALID_HANDLE_VALUE);
  SysFile file;
  CHECK(SysOpenToRead(path, file) == FileProblem::InUse);
  CloseHandle(other);
}

TEST_CASE("A replace keeps a hidden file hidden and refuses a read-only one") {
  ScratchFolder scratch("rufdepot-attributes");
  const std::string folder = scratch.folder.string() + kSeparator;
  const std::string hidden = scratch.Write("Versteckt.kw", "alt");
  SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
  // The replace has to carry the hidden attribute over to the new file.
  CHECK(WriteFileSafely(folder, hidden, "0d", "neu"));
  CHECK(scratch.Read("Versteckt.kw") == "neu");
  CHECK((GetFileAttributesA(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN) != 0);

  const std::string locked = scratch.Write("Schreibgeschuetzt.kw", "alt");
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
  // A read-only target refuses the replace, and its old bytes stay.
  CHECK_FALSE(WriteFileSafely(folder, locked, "0d", "neu"));
  CHECK(scratch.Read("Schreibgeschuetzt.kw") == "alt");
  // Attributes are reset so the scratch folder can remove both files.
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_NORMAL);
}
#endif
