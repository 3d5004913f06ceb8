/*
 * Finds the fresh files that copies of the program which no longer run left in the speed-dial
 * file's folder, and settles them before the file is opened. SettleLeftovers lists the stale ones
 * newest first and then branches on whether the speed-dial file exists. A missing file may be
 * restored from the newest whole leftover, tagged or untagged. An existing file is compared with
 * the newest whole leftover tagged for it, and is replaced only after its current bytes are kept
 * in a copy. Tagged leftovers are removed once that is settled; untagged ones are never deleted
 * here.
 */
#include "directory/leftovers.h"

#include <algorithm>
#include <cstdint>
#include <vector>
#include "directory/dialogs.h"
#include "directory/program_state.h"
#include "directory/save_guard.h"
#include "files/disk_stamp.h"
#include "files/safe_file.h"
#include "system/system.h"
#include "text/date.h"

namespace {
constexpr char kFreshPrefix[] = "~Rufdepot-";
constexpr char kFreshSuffix[] = ".tmp";
constexpr char kWrittenMask[] = "%dd.%mm.%yyyy um %hh:%ii Uhr";
// NewestWhole skips leftovers larger than this without reading them.
constexpr int64_t kLargestDirectory = 16 * 1024 * 1024;

// "~Rufdepot-<process>-<number>[-<tag>].tmp"; older versions wrote no tag.
struct FreshName {
  uint32_t process = 0;
  std::string tag;
  bool valid = false;
};

// Reads at most ten decimal digits from at onwards and leaves at past them; true when at least one
// digit was read. Ten digits can exceed 32 bits (9999999999), which ParseFreshName checks
// afterwards.
bool ReadDigits(const std::string& text, size_t& at, uint64_t& value) {
  const size_t start = at;
  value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 10)
    value = value * 10 + static_cast<uint64_t>(text[at++] - '0');
  return at > start;
}

// Expects a name that carries the prefix and the suffix. For "~Rufdepot-1234-7.tmp", at starts at
// 10, reads 1234, the dash and 7, and then stands at end, so there is no tag. Any further text
// must follow a second dash and becomes the tag. The second number is checked only for its form.
FreshName ParseFreshName(const std::string& name) {
  FreshName parsed;
  const size_t end = name.size() - (sizeof kFreshSuffix - 1);
  size_t at = sizeof kFreshPrefix - 1;
  uint64_t process = 0, number = 0;
  if (!ReadDigits(name, at, process) || at >= end || name[at++] != '-' || !ReadDigits(name, at, number)) return parsed;
  if (at < end) {
    if (name[at++] != '-') return parsed;
    parsed.tag = name.substr(at, end - at);
  }
  parsed.process = static_cast<uint32_t>(process);
  // A process number wider than 32 bits marks the name invalid, so that leftover is skipped
  // entirely.
  parsed.valid = process <= UINT32_MAX;
  return parsed;
}

struct Leftover {
  std::string path;
  DateValue written = 0;
  int64_t size = 0;
  bool forThisFile = false;  // tagged for it; untagged ones may be
  // Written with no tag, so it may belong to any speed-dial file in the folder.
  bool untagged = false;
};

bool ReadWhole(const std::string& path, std::string& bytes) {
  SysFile file;
  if (!SysOpenForReading(path, file)) return false;
  const bool read = ReadAllBytes(file, bytes);
  SysClose(file);
  return read;
}

std::string WrittenText(DateValue written) { return FormatDateMask(kWrittenMask, written); }

bool AskToRestoreMissing(const std::string& path, const Leftover& leftover) {
  const std::string text =
      "Die Kurzwahldatei " + path + " fehlt.\n\nIm selben Ordner liegt eine vollst\xE4ndige Fassung, die "
      "Rufdepot am " + WrittenText(leftover.written) + " beim Speichern geschrieben hat:\n" + leftover.path +
      "\n\nSoll die Kurzwahldatei daraus wiederhergestellt werden?";
  return ShowMessage(kWindowTitle, text, kMbIconQuestion | kMbYesNo) == kIdYes;
}

bool AskToFinishSave(const std::string& path, const Leftover& leftover) {
  const std::string text =
      "Rufdepot wurde beim Speichern der Kurzwahldatei " + path + " unterbrochen.\n\nDie beim Speichern am " +
      WrittenText(leftover.written) + " vollst\xE4ndig geschriebene Fassung liegt noch vor:\n" + leftover.path +
      "\n\nSoll die Kurzwahldatei durch diese Fassung ersetzt werden? Ihr jetziger Inhalt wird vorher "
      "gesichert.\n(Nein: Die Kurzwahldatei bleibt, wie sie ist, und diese Fassung wird gel\xF6scht.)";
  return ShowMessage(kWindowTitle, text, kMbIconQuestion | kMbYesNo) == kIdYes;
}

void TellNotRestored(const std::string& path) {
  ShowMessage(kWindowTitle,
              "Die Kurzwahldatei " + path + " konnte nicht wiederhergestellt werden; die \xFC" "brig gebliebene "
              "Fassung bleibt erhalten.",
              kMbIconError);
}

// The leftovers of copies of the program that no longer run, newest first.
std::vector<Leftover> StaleLeftovers(const std::string& folder, const std::string& fileName) {
  // Leftovers tagged for the file or for its copy count as this file's. Only those with the file's
  // own tag are offered; those tagged for the copy are only removed.
  const std::string fileTag = FreshFileTag(fileName, FreshKind::File);
  const std::string copyTag = FreshFileTag(fileName, FreshKind::Copy);
  std::vector<Leftover> found;
  for (const FoundFile& file : SysListFiles(folder, kFreshPrefix, kFreshSuffix)) {
    const FreshName name = ParseFreshName(file.name);
    // A leftover whose process still runs belongs to a save in progress and is left alone.
    if (!name.valid || SysProcessRuns(name.process)) continue;
    const bool untagged = name.tag.empty();
    if (!untagged && name.tag != fileTag && name.tag != copyTag) continue;  // another file's
    found.push_back({folder + file.name, DateFromCivil(file.written), file.size, name.tag == fileTag, untagged});
  }
  // Newest first, so NewestWhole takes the latest whole leftover it finds.
  std::sort(found.begin(), found.end(), [](const Leftover& a, const Leftover& b) { return a.written > b.written; });
  return found;
}

// The newest leftover that holds a whole speed-dial file written for this
// one (or by an older version, which did not say for which).
const Leftover* NewestWhole(const std::vector<Leftover>& leftovers, bool takeUntagged, std::string& bytes) {
  for (const Leftover& leftover : leftovers) {
    // takeUntagged lets a missing file be restored from a leftover of unknown origin. An existing
    // file is replaced only from one tagged for it.
    if (!leftover.forThisFile && !(takeUntagged && leftover.untagged)) continue;
    if (leftover.size > kLargestDirectory) continue;  // no whole speed-dial file is that large
    // Cleared so that the bytes of a leftover that failed the check do not linger. The returned
    // pointer points into leftovers and lives only as long as that vector.
    bytes.clear();
    if (ReadWhole(leftover.path, bytes) && IsWholeDirectory(bytes)) return &leftover;
  }
  return nullptr;
}

void RemoveOwnLeftovers(const std::vector<Leftover>& leftovers) {
  // Untagged leftovers may belong to another speed-dial file in the same folder, so only tagged
  // ones are deleted.
  for (const Leftover& leftover : leftovers)
    if (!leftover.untagged) SysDeleteFile(leftover.path);
}

LeftoverOutcome RestoreMissing(const std::string& path, const std::vector<Leftover>& leftovers) {
  std::string bytes;
  const Leftover* whole = NewestWhole(leftovers, true, bytes);
  if (!whole) return LeftoverOutcome::None;
  if (!AskToRestoreMissing(path, *whole)) return LeftoverOutcome::Declined;
  // When the move fails, every leftover stays and Declined is returned, so the missing file can
  // still be restored later.
  if (!MoveIntoPlace(whole->path, path)) {
    TellNotRestored(path);
    return LeftoverOutcome::Declined;
  }
  RemoveOwnLeftovers(leftovers);
  return LeftoverOutcome::Restored;
}

LeftoverOutcome FinishInterruptedSave(const std::string& folder, const std::string& fileName,
                                      const std::vector<Leftover>& leftovers) {
  const std::string path = folder + fileName;
  std::string current;
  // A file that cannot be read now is left to the opening, which tells why.
  if (!ReadWhole(path, current)) return LeftoverOutcome::None;
  std::string bytes;
  const Leftover* whole = NewestWhole(leftovers, false, bytes);
  LeftoverOutcome outcome = LeftoverOutcome::None;
  // Nothing is asked when the newest whole leftover already equals the file's bytes; the tagged
  // leftovers are then just removed.
  if (whole && bytes != current) {
    if (AskToFinishSave(path, *whole)) {
      // The current bytes are kept first. An empty name means no copy was made, and then nothing
      // is moved and no leftover is removed.
      const std::string copy = KeepCopy(folder, fileName, current, CurrentDate());
      if (copy.empty() || !MoveIntoPlace(whole->path, path)) {
        TellNotRestored(path);
        return LeftoverOutcome::Declined;
      }
      outcome = LeftoverOutcome::Restored;
    } else {
      outcome = LeftoverOutcome::Declined;
    }
  }
  // Reached after a replace, after a refusal, or when nothing needed asking; in each case the
  // tagged leftovers go.
  RemoveOwnLeftovers(leftovers);
  return outcome;
}
}  // namespace

// Counts CR LF pairs and rejects any lone CR or LF. The bytes pass only with exactly
// kFileSlotCount lines and a final CR LF, so text after the last CR LF, or one line fewer, fails.
// Empty bytes give zero lines.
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
  const std::vector<Leftover> leftovers = StaleLeftovers(folder, fileName);
  if (leftovers.empty()) return LeftoverOutcome::None;
  const std::string path = folder + fileName;
  // A size of -1 marks the file as absent.
  if (FileSizeOf(path) == -1) return RestoreMissing(path, leftovers);
  return FinishInterruptedSave(folder, fileName, leftovers);
}
