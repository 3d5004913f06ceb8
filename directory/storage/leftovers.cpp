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
  uint32_t computer = 0;
  bool forThisFile = false;  // tagged as the speed-dial file itself
  bool untagged = false;     // an older version's, for any file of the folder
  bool whole = false;        // holds a whole speed-dial file
  bool copyBegun = false;    // its bytes began to be copied into the file (a mark lies beside it)
};

// The mark that a fresh file's copy into the file began.
struct PlacingMark {
  std::string path;
  uint64_t order = 0;
  uint32_t computer = 0;
};

// What lies in the folder for the file.
struct Survey {
  std::vector<Leftover> stale;     // no writer holds them; newest first
  std::vector<PlacingMark> marks;  // of stale ones, or left without theirs
  bool othersKept = false;         // some are still being written, or are another computer's
};

bool MarksLeftover(const PlacingMark& mark, const Leftover& leftover) {
  return !leftover.untagged && mark.order == leftover.order && mark.computer == leftover.computer;
}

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
  const std::string markTag = FreshFileTag(fileName, FreshKind::Placing);
  // The computer's name is asked for only when a fresh file is there.
  uint32_t computer = 0;
  bool computerKnown = false;
  const DateValue now = DateFromCivil(SysLocalClock());
  Survey survey;
  for (const FoundFile& file : SysListFiles(folder, kFreshPrefix, kFreshSuffix)) {
    const FreshName name = ParseFreshFileName(file.name);
    const bool untagged = name.valid && name.tag.empty();
    const bool mark = name.valid && !name.older && name.tag == markTag;
    if (!name.valid || (!untagged && !mark && name.tag != fileTag && name.tag != copyTag)) continue;  // another file's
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
    if (mark) {
      survey.marks.push_back({path, name.order, name.computer});
      continue;
    }
    Leftover leftover{path, written, name.order, name.computer, name.tag == fileTag, untagged, false, false};
    std::string bytes;
    leftover.whole = file.size <= kLargestDirectory && ReadWhole(path, bytes) && IsWholeDirectory(bytes);
    survey.stale.push_back(leftover);
  }
  for (Leftover& leftover : survey.stale)
    for (const PlacingMark& mark : survey.marks)
      if (MarksLeftover(mark, leftover)) leftover.copyBegun = true;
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

// Why the file is not taken for a complete save: it lacks the 200 lines of
// one, or a copy into it began and was never seen through.
enum class FileTrust { Complete, NotWhole, CopyBroken };

bool AskToFinishSave(const std::string& path, const Leftover& leftover, FileTrust trust) {
  const char* why = trust == FileTrust::NotWhole
                        ? " Sie hat jetzt nicht die 200 Zeilen einer vollst\xE4ndigen Kurzwahldatei."
                    : trust == FileTrust::CopyBroken
                        ? " Das Kopieren in die Datei wurde nicht abgeschlossen: Sie ist jetzt m\xF6glicherweise "
                          "unvollst\xE4ndig."
                        : "";
  const std::string text =
      "Rufdepot wurde beim Speichern der Kurzwahldatei " + path + " unterbrochen." + why +
      "\n\nDie beim Speichern am " + WrittenText(leftover.written.second) +
      " vollst\xE4ndig geschriebene Fassung liegt noch vor:\n" + leftover.path +
      "\n\nSoll die Kurzwahldatei durch diese Fassung ersetzt werden? Ihr jetziger Inhalt wird vorher "
      "gesichert.\n" +
      (trust == FileTrust::Complete
           ? "(Nein: Die Kurzwahldatei bleibt, wie sie ist, und diese Fassung wird gel\xF6scht.)"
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
// while the file is not known to hold a complete save, the whole ones.
// Untagged ones stay: they may be another file's. A mark goes once its fresh
// file is gone. True when one written for the file is left.
bool RemoveSettled(const Survey& survey, const Leftover* placed, bool fileComplete) {
  bool left = false;
  std::vector<const Leftover*> kept;
  for (const Leftover& leftover : survey.stale) {
    if (&leftover == placed) continue;
    if (leftover.untagged || (leftover.whole && !fileComplete) || !SysDeleteFile(leftover.path)) {
      kept.push_back(&leftover);
      left = left || !leftover.untagged;
    }
  }
  for (const PlacingMark& mark : survey.marks)
    if (std::none_of(kept.begin(), kept.end(), [&mark](const Leftover* l) { return MarksLeftover(mark, *l); }))
      SysDeleteFile(mark.path);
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
    } else if (MoveIntoPlace(offered->path, folder, fileName)) {
      outcome = LeftoverOutcome::Restored;
      placed = offered;
    } else {
      TellNotRestored(path);
      outcome = LeftoverOutcome::Declined;
    }
  }
  // Partial ones go: no save can be finished from them.
  const bool left = RemoveSettled(survey, placed, outcome == LeftoverOutcome::Restored);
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
  // Only the newest whole one is judged: the saves before it were followed
  // by its own, and the time one of them was last written to tells nothing.
  const auto newest = std::find_if(survey.stale.begin(), survey.stale.end(),
                                   [](const Leftover& leftover) { return leftover.forThisFile && leftover.whole; });
  std::string bytes;
  const bool judged = newest != survey.stale.end() && ReadWhole(newest->path, bytes);
  const bool same = judged && bytes == current;
  const bool differs = judged && !same;
  // The file's own time tells when it was last saved complete, unless a
  // copy of the newest into it began and the file is not that copy: a copy
  // that broke off may have written any part of it, whatever its lines.
  FileTrust trust = FileTrust::Complete;
  if (!IsWholeDirectory(current))
    trust = FileTrust::NotWhole;
  else if (newest != survey.stale.end() && newest->copyBegun && !same)
    trust = FileTrust::CopyBroken;
  // One older than a complete file is a save that the file has gone past.
  // Where the file system cannot tell the two apart, the leftover is
  // offered: Ja keeps the file's bytes in a copy first.
  const bool offered =
      differs && (trust != FileTrust::Complete || !(newest->written < WrittenAt(folder, fileName)));
  if (!offered) {
    RemoveSettled(survey, nullptr, trust == FileTrust::Complete);
    return LeftoverOutcome::None;
  }
  if (!AskToFinishSave(path, *newest, trust)) {
    RemoveSettled(survey, nullptr, trust == FileTrust::Complete);
    return LeftoverOutcome::Declined;
  }
  const std::string copy = KeepCopy(folder, fileName, current, CurrentDate());
  if (copy.empty() || !MoveIntoPlace(newest->path, folder, fileName)) {
    TellNotRestored(path);
    return LeftoverOutcome::Declined;
  }
  RemoveSettled(survey, &*newest, true);
  return LeftoverOutcome::Restored;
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
  if (survey.stale.empty() && survey.marks.empty() && !survey.othersKept) return LeftoverOutcome::None;
  const int64_t size = FileSizeOf(folder + fileName);
  if (size == -1) return RestoreMissing(folder, fileName, survey);
  if (size < 0) return LeftoverOutcome::None;  // a folder of that name, or out of reach: the opening tells
  return FinishInterruptedSave(folder, fileName, survey);
}

void ForgetBrokenCopies(const std::string& folder, const std::string& fileName) {
  for (const PlacingMark& mark : Look(folder, fileName).marks) SysDeleteFile(mark.path);
}
