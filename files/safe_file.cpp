#include "files/safe_file.h"

#include <cstdio>
#include "files/disk_stamp.h"
#include "files/fresh_name.h"

namespace {
constexpr int kNameAttempts = 100;

enum class InPlace { Done, Untouched, Partial };

bool ReadsBackAs(const std::string& path, std::string_view bytes) {
  SysFile file;
  if (!SysOpenForReading(path, file)) return false;
  std::string read;
  read.reserve(bytes.size());
  const bool readAll = ReadAllBytes(file, read);
  SysClose(file);
  return readAll && read == bytes;
}

// For a folder that cannot replace by a rename (some network shares): the
// bytes of the complete, flushed fresh file are written over the file from
// its start, and only then is its end cut where the new bytes end. The file
// is never emptied first: should the copy break off, it holds the new bytes
// up to there and the old ones after. Done only once the file reads back as
// the bytes: a share may have taken writes it did not keep.
InPlace CopyIntoPlace(std::string_view bytes, const std::string& path) {
  SysFile target;
  if (!SysOpenToOverwrite(path, target)) return InPlace::Untouched;
  const bool copied = SysWrite(target, bytes.data(), bytes.size()) && SysEndFileHere(target) && SysFlush(target);
  const bool closed = SysClose(target);
  return copied && closed && ReadsBackAs(path, bytes) ? InPlace::Done : InPlace::Partial;
}

void Release(SysFile* held) {
  if (!held || !IsOpen(*held)) return;
  SysClose(*held);
  *held = SysFile{};
}

// The mark that a copy into the file has begun, on the disk before the
// copy's first byte; held like the fresh file until the copy is settled.
bool PutMark(const std::string& mark, SysFile& file) {
  if (SysCreateNewFile(mark, file) != NewFile::Created) return false;
  if (SysFlush(file)) return true;
  SysClose(file);
  SysDeleteFile(mark);
  return false;
}

// The fresh file's bytes copied into path, its place. The fresh file is
// removed once the copy is whole, kept as the whole version when the copy
// broke off; the mark (marked: for the speed-dial file) goes with it.
bool CopyFreshIntoPlace(SysFile file, const std::string& fresh, const std::string& path, std::string_view bytes,
                        bool marked, std::string* keptWhole) {
  const std::string mark = marked ? PlacingMarkOf(fresh) : std::string();
  SysFile markFile;
  InPlace copy = InPlace::Untouched;
  if (!marked || PutMark(mark, markFile)) copy = CopyIntoPlace(bytes, path);
  // The fresh file stays held while its bytes are copied: a start meanwhile
  // leaves it alone.
  SysClose(file);
  const bool markPut = IsOpen(markFile);
  if (markPut) SysClose(markFile);
  if (copy == InPlace::Partial) {
    if (keptWhole) *keptWhole = fresh;  // the only whole version now: it stays
    return false;
  }
  SysDeleteFile(fresh);
  if (markPut) SysDeleteFile(mark);
  return copy == InPlace::Done;
}

// The finished fresh file, still open and held, takes path's place, or is
// removed; kept only as the whole version of a file whose copy broke off.
bool PutInPlace(SysFile file, const std::string& fresh, const std::string& path, std::string_view bytes,
                bool marked, SysFile* held, std::string* keptWhole) {
  if (!SysTakeAttributes(path, fresh)) {  // made read-only meanwhile
    SysClose(file);
    SysDeleteFile(fresh);
    return false;
  }
  RenameResult result = SysRenameOpenOver(file, fresh, path);
  if (result == RenameResult::Refused && held && IsOpen(*held)) {
    // Windows refuses to replace a file that is open, even to the one who
    // holds it: held to the last moment, it is let go for the rename.
    Release(held);
    result = SysRenameOpenOver(file, fresh, path);
  }
  if (result == RenameResult::Done) {
    SysClose(file);  // its bytes and its new name are on the disk already
    return true;
  }
  if (result == RenameResult::Unsupported) {
    Release(held);
    return CopyFreshIntoPlace(file, fresh, path, bytes, marked, keptWhole);
  }
  SysClose(file);
  SysDeleteFile(fresh);
  return false;
}
}  // namespace

std::string FreshFileTag(std::string_view fileName, FreshKind kind) {
  char tag[10];
  std::snprintf(tag, sizeof tag, "%08X%c", static_cast<unsigned>(ComputerNumber(std::string(fileName))),
                static_cast<char>(kind));
  return tag;
}

bool CreateFreshFile(const std::string& folder, const std::string& tag, std::string& path, SysFile& file) {
  const uint32_t computer = ThisComputer();
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = folder + FreshFileName(NextFreshOrder(), computer, tag);
    switch (SysCreateNewFile(name, file)) {
      case NewFile::Created:
        path = name;
        return true;
      case NewFile::NameTaken:
        continue;  // the next order is a name of its own
      case NewFile::Failed:
        return false;
    }
  }
  return false;
}

bool WriteFileSafely(const std::string& folder, const std::string& path, const std::string& tag,
                     std::string_view bytes, SysFile* held, std::string* keptWhole) {
  if (!SysMayReplace(path)) return false;  // refused before a fresh file could be left for it
  SysFile file;
  std::string fresh;
  if (!CreateFreshFile(folder, tag, fresh, file)) return false;
  if (!SysWrite(file, bytes.data(), bytes.size()) || !SysFlush(file)) {
    SysClose(file);
    SysDeleteFile(fresh);
    return false;
  }
  // Only a fresh file for the speed-dial file can stand in for it at a start.
  const bool marked = !tag.empty() && tag.back() == static_cast<char>(FreshKind::File);
  return PutInPlace(file, fresh, path, bytes, marked, held, keptWhole);
}

bool MoveIntoPlace(const std::string& fresh, const std::string& folder, const std::string& fileName) {
  const std::string path = folder + fileName;
  if (!SysMayReplace(path)) return false;
  switch (SysRenameOver(fresh, path)) {
    case RenameResult::Done: return true;
    case RenameResult::Refused: return false;
    case RenameResult::Unsupported: break;
  }
  // Copied in as a save copies: through a marked fresh file of its own, so
  // that a copy that breaks off leaves a whole version a start can offer.
  std::string bytes;
  SysFile source;
  if (!SysOpenForReading(fresh, source)) return false;
  const bool read = ReadAllBytes(source, bytes);
  SysClose(source);
  if (!read || !WriteFileSafely(folder, path, FreshFileTag(fileName, FreshKind::File), bytes)) return false;
  SysDeleteFile(fresh);
  return true;
}

std::string PlacingMarkOf(const std::string& freshPath) {
  // The tag's last letter is its kind, just before the suffix.
  const size_t suffix = sizeof kFreshSuffix - 1;
  if (freshPath.size() <= suffix) return {};
  std::string mark = freshPath;
  mark[mark.size() - suffix - 1] = static_cast<char>(FreshKind::Placing);
  return mark;
}
