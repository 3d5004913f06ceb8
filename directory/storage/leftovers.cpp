#include "directory/storage/leftovers.h"

#include <algorithm>
#include <cstdint>
#include <vector>
#include "directory/state/dialogs.h"
#include "directory/state/program_state.h"
#include "directory/storage/save_guard.h"
#include "files/backup_copy.h"
#include "files/disk_stamp.h"
#include "files/fresh_name.h"
#include "files/safe_file.h"
#include "system/file_names.h"
#include "system/system.h"
#include "text/date.h"

namespace {
constexpr char kWrittenMask[] = "%dd.%mm.%yyyy um %hh:%ii Uhr";
constexpr int64_t kLargestDirectory = 16 * 1024 * 1024;
constexpr DateValue kOneDay = 24 * 60 * 60;

// When a file was last written: the second, and the 100-ns steps within it
// where the file system keeps them (none on FAT, which a stick may have).
struct WrittenTime {
  DateValue second = 0;
  uint32_t fraction = 0;
  bool operator<(const WrittenTime& other) const {
    return second != other.second ? second < other.second : fraction < other.fraction;
  }
};

WrittenTime WrittenTimeOf(const FoundFile& file) { return {DateFromCivil(file.written), file.writtenFraction}; }

struct Leftover {
  std::string path;
  WrittenTime written;
  uint64_t order = 0;
  bool forThisFile = false;  // tagged as the speed-dial file itself
  bool untagged = false;     // an older version's, for any file of the folder
  bool whole = false;        // holds a whole speed-dial file
};

// What lies in the folder for the file.
struct Survey {
  std::vector<Leftover> stale;  // no writer holds them; newest first
  bool othersKept = false;      // some are still being written, or are another computer's
};

bool ReadWhole(const std::string& path, std::string& bytes) {
  bytes.clear();
  SysFile file;
  if (!SysOpenForReading(path, file)) return false;
  const bool read = ReadAllBytes(file, bytes);
  SysClose(file);
  return read;
}

bool SameName(const std::string& a, const std::string& b) { return a.size() == b.size() && HasNameEnds(a, b, ""); }

Survey Look(const std::string& folder, const std::string& fileName) {
  const std::string fileTag = FreshFileTag(fileName, FreshKind::File);
  const std::string copyTag = FreshFileTag(fileName, FreshKind::Copy);
  // The computer's name is asked for only when a fresh file is there.
  uint32_t computer = 0;
  bool computerKnown = false;
  const DateValue now = DateFromCivil(SysLocalClock());
  Survey survey;
  for (const FoundFile& file : SysListFiles(folder, kFreshPrefix, kFreshSuffix)) {
    const FreshName name = ParseFreshFileName(file.name);
    const bool untagged = name.valid && name.tag.empty();
    if (!name.valid || (!untagged && name.tag != fileTag && name.tag != copyTag)) continue;  // another file's
    const std::string path = folder + file.name;
    const WrittenTime written = WrittenTimeOf(file);
    // A save in progress, here or on another computer sharing the folder;
    // another computer's writer cannot be seen on every share, so its files
    // wait a day.
    if (!name.older && !computerKnown) {
      computer = ThisComputer();
      computerKnown = true;
    }
    if (SysHeldByWriter(path) || (!name.older && name.computer != computer && now - written.second < kOneDay)) {
      survey.othersKept = true;
      continue;
    }
    Leftover leftover{path, written, name.order, name.tag == fileTag, untagged, false};
    std::string bytes;
    leftover.whole = file.size <= kLargestDirectory && ReadWhole(path, bytes) && IsWholeDirectory(bytes);
    survey.stale.push_back(leftover);
  }
  // Newest first, by the order each was made in; an older version's (no
  // order) by when it was written, after.
  std::sort(survey.stale.begin(), survey.stale.end(), [](const Leftover& a, const Leftover& b) {
    return a.order != b.order ? a.order > b.order : b.written < a.written;
  });
  return survey;
}

// An untagged leftover may have been written for any file of the folder;
// it is this file's when no other speed-dial file lies there (dated backup
// copies of this one aside).
bool OnlyThisFileAround(const std::string& folder, const std::string& fileName) {
  for (const FoundFile& file : SysListFiles(folder, "", ".kw")) {
    if (SameName(file.name, fileName)) continue;
    const std::string original = DatedCopyOriginal(file.name);
    if (original.empty() || !SameName(original, fileName)) return false;
  }
  return true;
}

// When the file was last written; 0 when it cannot be told.
WrittenTime WrittenAt(const std::string& folder, const std::string& fileName) {
  for (const FoundFile& file : SysListFiles(folder, fileName, ""))
    if (SameName(file.name, fileName)) return WrittenTimeOf(file);
  return {};
}

std::string WrittenText(DateValue written) { return FormatDateMask(kWrittenMask, written); }

bool AskToRestoreMissing(const std::string& path, const Leftover& leftover) {
  const std::string text =
      "Die Kurzwahldatei " + path + " fehlt.\n\nIm selben Ordner liegt eine vollst\xE4ndige Fassung, die "
      "Rufdepot am " + WrittenText(leftover.written.second) + " beim Speichern geschrieben hat:\n" + leftover.path +
      "\n\nSoll die Kurzwahldatei daraus wiederhergestellt werden?";
  return ShowMessage(kWindowTitle, text, kMbIconQuestion | kMbYesNo) == kIdYes;
}

bool AskToFinishSave(const std::string& path, const Leftover& leftover, bool fileWhole) {
  const std::string text =
      "Rufdepot wurde beim Speichern der Kurzwahldatei " + path + " unterbrochen." +
      (fileWhole ? "" : " Sie hat jetzt nicht die 200 Zeilen einer vollst\xE4ndigen Kurzwahldatei.") +
      "\n\nDie beim Speichern am " + WrittenText(leftover.written.second) +
      " vollst\xE4ndig geschriebene Fassung liegt noch vor:\n" + leftover.path +
      "\n\nSoll die Kurzwahldatei durch diese Fassung ersetzt werden? Ihr jetziger Inhalt wird vorher "
      "gesichert.\n" +
      (fileWhole ? "(Nein: Die Kurzwahldatei bleibt, wie sie ist, und diese Fassung wird gel\xF6scht.)"
                 : "(Nein: Beide bleiben, wie sie sind.)");
  return ShowMessage(kWindowTitle, text, kMbIconQuestion | kMbYesNo) == kIdYes;
}

void TellNotRestored(const std::string& path) {
  ShowMessage(kWindowTitle,
              "Die Kurzwahldatei " + path + " konnte nicht wiederhergestellt werden; die \xFC" "brig gebliebene "
              "Fassung bleibt erhalten.",
              kMbIconError);
}

// Removes the leftovers written for this file, except one put in place and,
// while the file is not whole, the whole ones. Untagged ones stay: they may
// be another file's. True when one written for the file is left.
bool RemoveSettled(const std::vector<Leftover>& leftovers, const Leftover* placed, bool fileWhole) {
  bool left = false;
  for (const Leftover& leftover : leftovers) {
    if (&leftover == placed || leftover.untagged) continue;
    if (leftover.whole && !fileWhole) {
      left = true;
      continue;
    }
    if (!SysDeleteFile(leftover.path)) left = true;
  }
  return left;
}

LeftoverOutcome RestoreMissing(const std::string& folder, const std::string& fileName, const Survey& survey) {
  const std::string path = folder + fileName;
  const bool untaggedAreMine = OnlyThisFileAround(folder, fileName);
  const Leftover* offered = nullptr;
  for (const Leftover& leftover : survey.stale)
    if (leftover.whole && (leftover.forThisFile || (leftover.untagged && untaggedAreMine))) {
      offered = &leftover;
      break;
    }
  LeftoverOutcome outcome = LeftoverOutcome::None;
  const Leftover* placed = nullptr;
  if (offered) {
    if (!AskToRestoreMissing(path, *offered)) {
      outcome = LeftoverOutcome::Declined;
    } else if (MoveIntoPlace(offered->path, path)) {
      outcome = LeftoverOutcome::Restored;
      placed = offered;
    } else {
      TellNotRestored(path);
      outcome = LeftoverOutcome::Declined;
    }
  }
  // Partial ones go: no save can be finished from them.
  const bool left = RemoveSettled(survey.stale, placed, outcome == LeftoverOutcome::Restored);
  if (outcome == LeftoverOutcome::None && (left || survey.othersKept)) return LeftoverOutcome::Declined;
  return outcome;
}

LeftoverOutcome FinishInterruptedSave(const std::string& folder, const std::string& fileName, const Survey& survey) {
  const std::string path = folder + fileName;
  // A read-only file: its saves were refused, and none is finished now.
  if (!SysMayReplace(path)) return LeftoverOutcome::None;
  std::string current;
  // A file that cannot be read now is left to the opening, which tells why.
  if (!ReadWhole(path, current)) return LeftoverOutcome::None;
  bool fileWhole = IsWholeDirectory(current);
  const WrittenTime fileWritten = WrittenAt(folder, fileName);
  const Leftover* offered = nullptr;
  std::string bytes;
  for (const Leftover& leftover : survey.stale) {
    if (!leftover.forThisFile || !leftover.whole) continue;
    // One older than the file is a save that the file has gone past, unless
    // the file is no longer whole (a copy into it broke off). Where the file
    // system cannot tell the two apart, the leftover is offered: Ja keeps
    // the file's bytes in a copy first.
    if (fileWhole && leftover.written < fileWritten) continue;
    if (ReadWhole(leftover.path, bytes) && bytes != current) offered = &leftover;
    break;
  }
  const Leftover* placed = nullptr;
  if (offered) {
    if (!AskToFinishSave(path, *offered, fileWhole)) {
      RemoveSettled(survey.stale, nullptr, fileWhole);
      return LeftoverOutcome::Declined;
    }
    const std::string copy = KeepCopy(folder, fileName, current, CurrentDate());
    if (copy.empty() || !MoveIntoPlace(offered->path, path)) {
      TellNotRestored(path);
      return LeftoverOutcome::Declined;
    }
    placed = offered;
    fileWhole = true;
  }
  RemoveSettled(survey.stale, placed, fileWhole);
  return placed ? LeftoverOutcome::Restored : LeftoverOutcome::None;
}
}  // namespace

bool IsWholeDirectory(const std::string& bytes) {
  size_t lines = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++lines;
      ++i;
    } else if (bytes[i] == '\r' || bytes[i] == '\n') {
      return false;
    }
  }
  return lines == kFileSlotCount && bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0;
}

LeftoverOutcome SettleLeftovers(const std::string& folder, const std::string& fileName) {
  const Survey survey = Look(folder, fileName);
  if (survey.stale.empty() && !survey.othersKept) return LeftoverOutcome::None;
  const int64_t size = FileSizeOf(folder + fileName);
  if (size == -1) return RestoreMissing(folder, fileName, survey);
  if (size < 0) return LeftoverOutcome::None;  // a folder of that name, or out of reach: the opening tells
  return FinishInterruptedSave(folder, fileName, survey);
}
