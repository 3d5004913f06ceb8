// Fresh files for a safe save, on the real file system: natively and under Wine.
#include <doctest/doctest.h>

#include <filesystem>
#include <string>
#include "system/system.h"
#include "tests/files/scratch_folder.h"

namespace {
constexpr char kTag[] = "0123ABCDd";
// The number in a fresh file's name, before "-<tag>.tmp".
size_t NumberStart(const std::string& path) {
  const size_t tagDash = path.rfind('-');
  return path.rfind('-', tagDash - 1) + 1;
}
int NumberOf(const std::string& path) {
  const size_t start = NumberStart(path);
  return std::stoi(path.substr(start, path.rfind('-') - start));
}
std::string WithNumber(const std::string& path, int number) {
  return path.substr(0, NumberStart(path)) + std::to_string(number) + "-" + kTag + ".tmp";
}
}  // namespace

TEST_CASE("A fresh file gets a name of its own and never takes over a file that is there") {
  ScratchFolder scratch("rufdepot-fresh");
  const std::string folder = scratch.folder.string() + kSeparator;
  std::string first;
  SysFile file;
  REQUIRE(SysCreateTemporaryFile(folder, kTag, first, file));
  REQUIRE(SysClose(file));
  CHECK(first.rfind(folder + "~Rufdepot-" + std::to_string(SysProcessId()) + "-", 0) == 0);  // beside the file
  CHECK(first.substr(first.size() - 14) == "-0123ABCDd.tmp");

  // Files of the names that come next, as another copy of the program or the
  // user may have left them.
  const int n = NumberOf(first);
  for (int k = 1; k <= 3; ++k) WriteBytes(WithNumber(first, n + k), "fremd " + std::to_string(k));

  std::string second;
  REQUIRE(SysCreateTemporaryFile(folder, kTag, second, file));
  CHECK(SysWrite(file, "neu", 3));
  CHECK(SysFlush(file));
  CHECK(SysClose(file));
  CHECK(second != first);
  for (int k = 1; k <= 3; ++k) {
    CHECK(second != WithNumber(first, n + k));
    CHECK(ReadBytes(WithNumber(first, n + k)) == "fremd " + std::to_string(k));
  }
  CHECK(ReadBytes(second) == "neu");
  CHECK(ReadBytes(first).empty());
}

TEST_CASE("A fresh file cannot be made in a folder that is not there") {
  ScratchFolder scratch("rufdepot-fresh-missing");
  std::string path;
  SysFile file;
  CHECK_FALSE(SysCreateTemporaryFile(scratch.Path("fehlt") + kSeparator, kTag, path, file));
  CHECK(std::filesystem::is_empty(scratch.folder));
}

TEST_CASE("A replace puts the new bytes in place and creates a target that is not there yet") {
  ScratchFolder scratch("rufdepot-replace");
  const std::string target = scratch.Write("Default.kw", "alt");
  const std::string fresh = scratch.Write("neu.tmp", "neu");
  CHECK(SysRenameOver(fresh, target) == RenameResult::Done);
  CHECK(scratch.Read("Default.kw") == "neu");
  CHECK_FALSE(std::filesystem::exists(fresh));

  const std::string other = scratch.Write("zwei.tmp", "zwei");
  CHECK(SysRenameOver(other, scratch.Path("Neu.kw")) == RenameResult::Done);
  CHECK(scratch.Read("Neu.kw") == "zwei");
  CHECK_FALSE(std::filesystem::exists(other));
}
