#include "files/safe_file.h"

#include <cstdio>
#include "files/disk_stamp.h"
#include "files/fresh_name.h"

namespace {
constexpr int kNameAttempts = 100;

enum class InPlace { Done, Untouched, Partial };

// For a folder that cannot replace by a rename (some network shares): the
// bytes of the complete, flushed fresh file are written over the file from
// its start, and only then is its end cut where the new bytes end. The file
// is never emptied first: should the copy break off, it holds the new bytes
// up to there and the old ones after.
InPlace CopyIntoPlace(std::string_view bytes, const std::string& path) {
  SysFile target;
  if (!SysOpenToOverwrite(path, target)) return InPlace::Untouched;
  const bool copied = SysWrite(target, bytes.data(), bytes.size()) && SysEndFileHere(target) && SysFlush(target);
  const bool closed = SysClose(target);
  return copied && closed ? InPlace::Done : InPlace::Partial;
}

void Release(SysFile* held) {
  if (!held || !IsOpen(*held)) return;
  SysClose(*held);
  *held = SysFile{};
}

// The finished fresh file, still open and held, takes path's place, or is
// removed; kept only as the whole version of a file whose copy broke off.
bool PutInPlace(SysFile file, const std::string& fresh, const std::string& path, std::string_view bytes,
                SysFile* held, std::string* keptWhole) {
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
    // The fresh file stays held while its bytes are copied: a start meanwhile
    // leaves it alone.
    switch (CopyIntoPlace(bytes, path)) {
      case InPlace::Done:
        SysClose(file);
        SysDeleteFile(fresh);
        return true;
      case InPlace::Partial:
        SysClose(file);  // the only whole version now: it stays
        if (keptWhole) *keptWhole = fresh;
        return false;
      case InPlace::Untouched:
        break;
    }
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
  return PutInPlace(file, fresh, path, bytes, held, keptWhole);
}

bool MoveIntoPlace(const std::string& fresh, const std::string& path) {
  if (!SysMayReplace(path)) return false;
  switch (SysRenameOver(fresh, path)) {
    case RenameResult::Done: return true;
    case RenameResult::Refused: return false;
    case RenameResult::Unsupported: break;
  }
  std::string bytes;
  SysFile source;
  if (!SysOpenForReading(fresh, source)) return false;
  const bool read = ReadAllBytes(source, bytes);
  SysClose(source);
  if (!read || CopyIntoPlace(bytes, path) != InPlace::Done) return false;
  SysDeleteFile(fresh);
  return true;
}
