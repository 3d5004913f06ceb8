/*
 * Reads a zip archive held in memory in two steps. OpenZipPackage finds the end record, walks the
 * central directory and records each entry's flags, method, sizes, CRC, name and local header
 * offset. ReadPackageEntry later finds one entry's data through its local header, copies or
 * inflates it and checks it against the CRC. The ZipPackage carries the file's view and a running
 * total of bytes handed out, tested against kMaxInflatedBytes before each read and raised after
 * it; entries must be read through the package they came from, since their offsets point into its
 * bytes.
 */
#include "files/zip_reader.h"

#include <zlib.h>

#include <algorithm>
#include "files/zip_writer.h"

namespace {
constexpr uint32_t kEndRecord = 0x06054B50;
constexpr uint32_t kCentralHeader = 0x02014B50;
constexpr uint32_t kLocalHeader = 0x04034B50;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kMaxComment = 0xFFFF;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kEncryptedFlag = 1;

// Little-endian, as zip fields are; callers check the range before reading.
uint32_t Get16(std::string_view bytes, size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}
uint32_t Get32(std::string_view bytes, size_t at) { return Get16(bytes, at) | Get16(bytes, at + 2) << 16; }

// The end record is the last thing in the file but for a comment of up to
// 64 KB; searched from the back, so that a comment holding its signature
// does not mislead.
bool FindEndRecord(std::string_view bytes, size_t& at) {
  if (bytes.size() < kEndRecordSize) return false;
  // The lowest start that still leaves room for a comment of at most kMaxComment bytes; for a
  // 100-byte file it is 0, so positions 78 down to 0 are tried.
  const size_t lowest = bytes.size() - kEndRecordSize > kMaxComment ? bytes.size() - kEndRecordSize - kMaxComment : 0;
  for (size_t candidate = bytes.size() - kEndRecordSize + 1; candidate-- > lowest;)
    if (Get32(bytes, candidate) == kEndRecord && candidate + kEndRecordSize + Get16(bytes, candidate + 20) == bytes.size()) {
      at = candidate;
      return true;
    }
  return false;
}

// Nothing is ever written out from a package, but a name that climbs out of
// its folder or starts at a root is a sign of a crafted file.
bool SafeName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  // Refuses a leading '/' or '\' and a ':' as second character, as in "C:".
  if (name[0] == '/' || name[0] == '\\' || (name.size() >= 2 && name[1] == ':')) return false;
  size_t start = 0;
  for (;;) {
    // Each segment between '/' or '\' is compared with ".." alone, so "a/../b" is refused while
    // "a..b" and "..a" pass.
    const size_t end = name.find_first_of("/\\", start);
    if (name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start) == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

PackageFault Inflate(std::string_view packed, uint64_t size, std::string& out) {
  z_stream stream = {};
  // Negative window bits make zlib read raw deflate data with no zlib header, as zip stores it.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return PackageFault::Damaged;
  // One byte more than declared tells a stream that runs on.
  out.resize(static_cast<size_t>(size) + 1);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // All input and output are given at once, so anything short of Z_STREAM_END means broken data or
  // output beyond size + 1 bytes.
  const int result = inflate(&stream, Z_FINISH);
  const uint64_t produced = stream.total_out;
  inflateEnd(&stream);
  // The count must equal the declared size exactly: a longer stream fills the extra byte and a
  // shorter one stops early, both Damaged.
  if (result != Z_STREAM_END || produced != size) {
    out.clear();
    return PackageFault::Damaged;
  }
  out.resize(static_cast<size_t>(size));
  return PackageFault::None;
}
}  // namespace

PackageFault OpenZipPackage(std::string_view bytes, ZipPackage& package) {
  package = ZipPackage{};
  package.bytes = bytes;
  size_t end = 0;
  if (!FindEndRecord(bytes, end)) return PackageFault::NotZip;
  // The entry count, directory size and directory offset, read from their fixed places in the end
  // record.
  const uint32_t count = Get16(bytes, end + 10);
  const uint32_t directorySize = Get32(bytes, end + 12);
  const uint32_t directoryAt = Get32(bytes, end + 16);
  // All-ones values in these fields are how zip64 archives point elsewhere, which this reader does
  // not follow.
  if (count == 0xFFFF || directoryAt == 0xFFFFFFFFu) return PackageFault::UnknownMethod;  // zip64
  if (count > kMaxPackageEntries) return PackageFault::TooManyEntries;
  // The directory must lie wholly before the end record; the sum is taken in 64 bits so it cannot
  // wrap.
  if (static_cast<uint64_t>(directoryAt) + directorySize > end) return PackageFault::Truncated;
  size_t at = directoryAt;
  for (uint32_t n = 0; n < count; ++n) {
    // Each header must start inside the directory area and carry its signature before any of its
    // fields is read.
    if (at + kCentralHeaderSize > end || Get32(bytes, at) != kCentralHeader) return PackageFault::Truncated;
    PackageEntry entry;
    entry.flags = static_cast<uint16_t>(Get16(bytes, at + 8));
    entry.method = static_cast<uint16_t>(Get16(bytes, at + 10));
    entry.crc = Get32(bytes, at + 16);
    entry.packedSize = Get32(bytes, at + 20);
    entry.size = Get32(bytes, at + 24);
    const size_t nameLength = Get16(bytes, at + 28);
    // The extra field and the comment are skipped together; only the name is kept.
    const size_t extra = Get16(bytes, at + 30) + Get16(bytes, at + 32);
    entry.localHeader = Get32(bytes, at + 42);
    if (at + kCentralHeaderSize + nameLength + extra > end) return PackageFault::Truncated;
    entry.name = std::string(bytes.substr(at + kCentralHeaderSize, nameLength));
    // One bad name refuses the whole package, not only that entry.
    if (!SafeName(entry.name)) return PackageFault::BadName;
    package.entries.push_back(std::move(entry));
    at += kCentralHeaderSize + nameLength + extra;
  }
  return PackageFault::None;
}

// An exact, case-sensitive match; with duplicate names the first in directory order is found.
const PackageEntry* FindPackageEntry(const ZipPackage& package, std::string_view name) {
  for (const PackageEntry& entry : package.entries)
    if (entry.name == name) return &entry;
  return nullptr;
}

PackageFault ReadPackageEntry(ZipPackage& package, const PackageEntry& entry, std::string& bytes) {
  bytes.clear();
  if (entry.flags & kEncryptedFlag) return PackageFault::Encrypted;
  if (entry.method != kStored && entry.method != kDeflated) return PackageFault::UnknownMethod;
  if (entry.size == 0xFFFFFFFFu || entry.packedSize == 0xFFFFFFFFu) return PackageFault::UnknownMethod;
  // Tested on the declared size before anything is read, e.g. with 60 MB already handed out, an
  // entry declaring 5 MB is TooLarge.
  if (entry.size > static_cast<uint64_t>(kMaxInflatedBytes - package.inflated)) return PackageFault::TooLarge;
  const std::string_view all = package.bytes;
  const uint64_t local = entry.localHeader;
  // The local header's offset comes from the directory and is checked against the file here, since
  // OpenZipPackage did not read it.
  if (local + kLocalHeaderSize > all.size() || Get32(all, local) != kLocalHeader) return PackageFault::Truncated;
  // The local header's own lengths say where the data starts; its sizes
  // may be zero when a data descriptor follows, so the directory's count.
  const uint64_t data = local + kLocalHeaderSize + Get16(all, local + 26) + Get16(all, local + 28);
  if (data + entry.packedSize > all.size()) return PackageFault::Truncated;
  const std::string_view packed = all.substr(data, entry.packedSize);
  if (entry.method == kStored) {
    // A stored entry must have equal packed and unpacked sizes, since it is copied as it is.
    if (entry.packedSize != entry.size) return PackageFault::Damaged;
    bytes.assign(packed);
  } else if (const PackageFault fault = Inflate(packed, entry.size, bytes); fault != PackageFault::None) {
    return fault;
  }
  // Stored and inflated data alike are checked against the directory's CRC.
  if (Crc32(bytes) != entry.crc) {
    bytes.clear();
    return PackageFault::BadCrc;
  }
  package.inflated += static_cast<int64_t>(bytes.size());
  return PackageFault::None;
}
