// Fresh files for a safe save, on the real file system: natively and under Wine.
#include <doctest/doctest.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <string>
#include "files/fresh_name.h"
#include "files/safe_file.h"
#include "system/system.h"
#include "tests/files/scratch_folder.h"

namespace {
constexpr char kTag[] = "0123ABCDd";
}  // namespace

TEST_CASE("A fresh file gets a name of its own that tells the newest and the computer, and never takes over a file") {
  ScratchFolder scratch("rufdepot-fresh");
  const std::string folder = scratch.folder.string() + kSeparator;
  std::string first;
  SysFile file;
  REQUIRE(CreateFreshFile(folder, kTag, first, file));
  REQUIRE(SysClose(file));
  REQUIRE(first.rfind(folder + "~Rufdepot-", 0) == 0);  // beside the file
  const FreshName name = ParseFreshFileName(first.substr(folder.size()));
  CHECK(name.valid);
  CHECK_FALSE(name.older);
  CHECK(name.tag == kTag);
  CHECK(name.computer == ThisComputer());

  // Files of the names that come next, as another copy of the program or the
  // user may have left them, are passed by.
  std::vector<std::string> taken;
  for (uint64_t k = 1; k <= 3; ++k) {
    taken.push_back(folder + FreshFileName(name.order + k, name.computer, kTag));
    WriteBytes(taken.back(), "fremd " + std::to_string(k));
  }
  // Many in a row, quicker than the clock moves on: each newer than the last.
  uint64_t last = name.order;
  for (int k = 0; k < 20; ++k) {
    std::string next;
    REQUIRE(CreateFreshFile(folder, kTag, next, file));
    CHECK(SysWrite(file, "neu", 3));
    CHECK(SysFlush(file));
    CHECK(SysClose(file));
    const FreshName parsed = ParseFreshFileName(next.substr(folder.size()));
    CHECK(parsed.order > last);
    last = parsed.order;
    CHECK(std::find(taken.begin(), taken.end(), next) == taken.end());
    CHECK(ReadBytes(next) == "neu");
  }
  for (size_t k = 0; k < taken.size(); ++k) CHECK(ReadBytes(taken[k]) == "fremd " + std::to_string(k + 1));
  CHECK(ReadBytes(first).empty());
}

TEST_CASE("A fresh file cannot be made in a folder that is not there") {
  ScratchFolder scratch("rufdepot-fresh-missing");
  std::string path;
  SysFile file;
  CHECK_FALSE(CreateFreshFile(scratch.Path("fehlt") + kSeparator, kTag, path, file));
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
