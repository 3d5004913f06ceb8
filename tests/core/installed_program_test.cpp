/*
 * Checks how InstalledProgramPath finds an editor's executable against a fake system whose files,
 * folders and App Paths entries each case sets. A registered App Paths entry that is a full path
 * to an existing file is taken first; otherwise the standard install folders are tried in a fixed
 * order. Every case first plants copies of both editors under the working folder and under the
 * bare name, and the expected results show these planted copies are never returned. In every case
 * here, names other than the two editors', and the editors' names in other letter case, give an
 * empty string.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "directory/output/installed_program.h"
#include "tests/fakes/fake_system.h"

namespace {
// The standard install place under the program files folder, used when App Paths gives nothing
// usable.
const char kStandardWordPad[] = "C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe";
// A place outside the standard folders, used as the App Paths entry.
const char kRegisteredWordPad[] = "D:\\Programme\\WordPad\\wordpad.exe";
// The editor's two standard places; a case holding both expects the Windows folder's copy.
const char kWindowsNotepad[] = "C:\\Windows\\notepad.exe";
const char kSystemNotepad[] = "C:\\Windows\\system32\\notepad.exe";

// Programs of the editors' names where a search by name would find them
// first: the working folder (also the exe's) and the bare name itself.
void PlantEditors(FakeSystem& system) {
  for (const char* name : {"wordpad.exe", "notepad.exe"}) {
    // Planting under the working folder joined with the name, and under the bare name, means a
    // lookup that searched the working folder or took the name as it stands would reach these
    // first.
    system.files[system.currentFolder + name] = "planted";
    system.files[name] = "planted";
  }
}
}  // namespace

TEST_CASE("An editor is found only where Windows installs it, in a fixed order") {
  struct Case {
    const char* what;
    const char* program;
    const char* appPath;                // registered under App Paths; nullptr: nothing
    std::vector<std::string> existing;  // files besides the planted ones
    const char* expected;               // "" when the program is not found
    const char* windowsFolder = "C:\\Windows\\";
    const char* programFilesFolder = "C:\\Program Files\\";
  };
  // With the program files folder empty, the joined paths would be the relative or root-relative
  // ones planted in that case, and both are rejected. With the Windows folder empty, the system
  // folder's copy is still found, and a Windows folder without its backslash is joined with one.
  // In these cases an App Paths value is used when it is a full drive or share path, quoted or
  // not; bare, relative, drive-relative or root-relative values, and values with arguments after
  // them, are passed over.
  const Case cases[] = {
      {"App Paths comes first", "wordpad.exe", kRegisteredWordPad, {kRegisteredWordPad, kStandardWordPad},
       kRegisteredWordPad},
      {"a quoted App Paths value", "wordpad.exe", "\"D:\\Programme\\WordPad\\wordpad.exe\"",
       {kRegisteredWordPad}, kRegisteredWordPad},
      {"App Paths naming a missing file", "wordpad.exe", kRegisteredWordPad, {kStandardWordPad},
       kStandardWordPad},
      {"App Paths with a bare name", "wordpad.exe", "wordpad.exe", {kStandardWordPad}, kStandardWordPad},
      {"App Paths relative to the working folder", "wordpad.exe", "Programme\\wordpad.exe",
       {"Programme\\wordpad.exe"}, ""},
      {"App Paths relative to a drive's current folder", "wordpad.exe", "D:wordpad.exe", {"D:wordpad.exe"}, ""},
      {"App Paths with a command line after the path", "wordpad.exe", "\"D:\\Programme\\WordPad\\wordpad.exe\" /p",
       {kRegisteredWordPad}, ""},
      {"the standard folder without App Paths", "wordpad.exe", nullptr, {kStandardWordPad}, kStandardWordPad},
      {"no WordPad installed", "wordpad.exe", nullptr, {kWindowsNotepad}, ""},
      {"no program files folder known", "wordpad.exe", nullptr,
       {"Windows NT\\Accessories\\wordpad.exe", "\\Windows NT\\Accessories\\wordpad.exe"}, "", "C:\\Windows\\", ""},
      {"Notepad in the Windows folder first", "notepad.exe", nullptr, {kWindowsNotepad, kSystemNotepad},
       kWindowsNotepad},
      {"Notepad in the system folder", "notepad.exe", nullptr, {kSystemNotepad}, kSystemNotepad},
      {"no Windows folder known", "notepad.exe", nullptr, {kWindowsNotepad, kSystemNotepad}, kSystemNotepad, ""},
      {"a Windows folder given without its separator", "notepad.exe", nullptr, {kWindowsNotepad},
       kWindowsNotepad, "C:\\Windows"},
      {"no Notepad installed", "notepad.exe", kRegisteredWordPad, {kRegisteredWordPad, kStandardWordPad}, ""},
      {"App Paths on a network share", "wordpad.exe", "\\\\server\\tools\\wordpad.exe",
       {"\\\\server\\tools\\wordpad.exe", kStandardWordPad}, "\\\\server\\tools\\wordpad.exe"},
      {"App Paths at the root of the current drive", "wordpad.exe", "\\wordpad.exe",
       {"\\wordpad.exe", kStandardWordPad}, kStandardWordPad},
      {"the root of the current drive", "\\ed.exe", nullptr, {"\\ed.exe"}, ""},
      {"a full path of another program", "C:\\Tools\\ed.exe", nullptr, {"C:\\Tools\\ed.exe"}, ""},
      {"a relative path", "Tools\\ed.exe", nullptr, {"Tools\\ed.exe", "C:\\Arbeit\\Tools\\ed.exe"}, ""},
      {"any other bare name", "ed.exe", nullptr, {"ed.exe", "C:\\Arbeit\\ed.exe", "C:\\Windows\\ed.exe"}, ""},
      {"an editor's name in other letters", "WordPad.exe", nullptr, {kStandardWordPad}, ""},
  };
  for (const Case& c : cases) {
    // Resetting first clears the files, App Paths entries and folders the previous case set up.
    ResetFakeSystem();
    FakeSystem& system = TheFakeSystem();
    CAPTURE(c.what);
    PlantEditors(system);
    system.windowsFolder = c.windowsFolder;
    system.programFilesFolder = c.programFilesFolder;
    // A null appPath leaves the program unregistered, unlike a value that names a missing file.
    if (c.appPath) system.appPaths[c.program] = c.appPath;
    for (const std::string& file : c.existing) system.files[file] = "MZ";
    CHECK(InstalledProgramPath(c.program) == c.expected);
  }
}

TEST_CASE("App Paths naming a folder is passed over") {
  ResetFakeSystem();
  FakeSystem& system = TheFakeSystem();
  // The entry names an existing folder rather than a file, so the standard place is returned
  // instead.
  system.appPaths["wordpad.exe"] = "D:\\Programme\\WordPad";
  system.folders.insert("D:\\Programme\\WordPad");
  system.files[kStandardWordPad] = "MZ";
  CHECK(InstalledProgramPath("wordpad.exe") == kStandardWordPad);
}

TEST_CASE("With nothing installed and no folders known, a planted editor is still never chosen") {
  ResetFakeSystem();
  FakeSystem& system = TheFakeSystem();
  PlantEditors(system);
  for (const char* name : {"wordpad.exe", "notepad.exe"}) system.appPaths[name] = name;
  // Every folder is empty and each App Paths entry is the bare name, so only the planted copies
  // could match, and neither is returned.
  system.windowsFolder = system.systemFolder = system.programFilesFolder = "";
  CHECK(InstalledProgramPath("wordpad.exe") == "");
  CHECK(InstalledProgramPath("notepad.exe") == "");
}
