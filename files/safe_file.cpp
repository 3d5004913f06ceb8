#include "files/safe_file.h"

#include <cstdio>
#include <vector>

namespace {
constexpr size_t kCopyBufferSize = 64 * 1024;

bool CopyBytes(SysFile from, SysFile to) {
  std::vector<char> buffer(kCopyBufferSize);
  for (;;) {
    const int64_t got = SysRead(from, buffer.data(), buffer.size());
    if (got == 0) return true;
    if (got < 0 || !SysWrite(to, buffer.data(), static_cast<size_t>(got))) return false;
  }
}

enum class InPlace { Done, Untouched, Partial };

// For a folder that cannot replace by a rename (some network shares): the
// complete fresh file is copied into the file, which keeps its name all
// along. Only once that is done is the fresh file removed; should the
// program end during the copy, it is found at the next start.
InPlace WriteInPlace(const std::string& fresh, const std::string& path) {
  SysFile source, target;
  if (!SysOpenForReading(fresh, source)) return InPlace::Untouched;
  if (!SysOpenForWriting(path, target)) {
    SysClose(source);
    return InPlace::Untouched;
  }
  const bool copied = CopyBytes(source, target) && SysFlush(target);
  SysClose(source);
  const bool closed = SysClose(target);
  if (!copied || !closed) return InPlace::Partial;
  SysDeleteFile(fresh);
  return InPlace::Done;
}

void Release(SysFile* held) {
  if (!held || !IsOpen(*held)) return;
  SysClose(*held);
  *held = SysFile{};
}

// The finished fresh file takes path's place, or is removed.
bool PutInPlace(const std::string& fresh, const std::string& path, SysFile* held) {
  if (!SysTakeAttributes(path, fresh)) {  // a read-only file is not replaced
    SysDeleteFile(fresh);
    return false;
  }
  RenameResult result = SysRenameOver(fresh, path);
  if (result == RenameResult::Refused && held && IsOpen(*held)) {
    // Windows refuses to replace a file that is open, even to the one who
    // holds it: held to the last moment, it is let go for the rename.
    Release(held);
    result = SysRenameOver(fresh, path);
  }
  switch (result) {
    case RenameResult::Done:
      return true;
    case RenameResult::Unsupported:
      Release(held);
      switch (WriteInPlace(fresh, path)) {
        case InPlace::Done: return true;
        case InPlace::Partial: return false;  // the fresh file is the only whole one now
        case InPlace::Untouched: break;
      }
      break;
    case RenameResult::Refused:
      break;
  }
  SysDeleteFile(fresh);
  return false;
}
}  // namespace

std::string FreshFileTag(std::string_view fileName, FreshKind kind) {
  // FNV-1a over the name with its letters folded, as Windows compares names.
  uint32_t hash = 0x811C9DC5u;
  for (char c : fileName) {
    const unsigned char byte = static_cast<unsigned char>(c);
    hash = (hash ^ (byte >= 'a' && byte <= 'z' ? byte - 32 : byte)) * 0x01000193u;
  }
  char tag[10];
  std::snprintf(tag, sizeof tag, "%08X%c", hash, static_cast<char>(kind));
  return tag;
}

bool WriteFileSafely(const std::string& folder, const std::string& path, const std::string& tag,
                     std::string_view bytes, SysFile* held) {
  SysFile file;
  std::string fresh;
  if (!SysCreateTemporaryFile(folder, tag, fresh, file)) return false;
  const bool written = SysWrite(file, bytes.data(), bytes.size()) && SysFlush(file);
  const bool closed = SysClose(file);  // always, so the handle is not left open
  if (!written || !closed) {
    SysDeleteFile(fresh);
    return false;
  }
  return PutInPlace(fresh, path, held);
}

bool MoveIntoPlace(const std::string& fresh, const std::string& path) {
  switch (SysRenameOver(fresh, path)) {
    case RenameResult::Done: return true;
    case RenameResult::Unsupported: return WriteInPlace(fresh, path) == InPlace::Done;
    case RenameResult::Refused: return false;
  }
  return false;
}
