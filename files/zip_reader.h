// Reading a zip package, the container of Office and OpenDocument workbooks,
// within limits: a hostile or damaged package is refused by what it
// declares before anything is inflated, and again by what inflating
// delivers, so that no package costs more than kMaxInflatedBytes of memory.
// Deflate comes from zlib.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// No workbook a contact list fits in comes near these.
constexpr size_t kMaxPackageEntries = 1000;
constexpr int64_t kMaxInflatedBytes = 64 * 1024 * 1024;  // all parts read from one package

enum class PackageFault {
  None,
  NotZip,         // no end record of a zip archive
  TooManyEntries, // more than kMaxPackageEntries
  Encrypted,
  UnknownMethod,  // neither stored nor deflated (or zip64)
  BadName,        // an absolute path, a drive, a ".." step or a NUL in an entry's name
  Truncated,      // an entry's header or data reaches past the end of the file
  TooLarge,       // the parts read would inflate beyond kMaxInflatedBytes
  Damaged,        // the deflated data is broken or inflates to another size than declared
  BadCrc,         // the data is not what its checksum says
};

struct PackageEntry {
  std::string name;
  uint16_t flags = 0, method = 0;
  uint32_t crc = 0;
  uint64_t packedSize = 0, size = 0;
  uint64_t localHeader = 0;
};

struct ZipPackage {
  std::string_view bytes;             // the whole file; must outlive the package
  std::vector<PackageEntry> entries;  // in the order of the central directory
  int64_t inflated = 0;               // bytes handed out so far, against the limit
};

// Reads the central directory; every entry's name is checked here.
PackageFault OpenZipPackage(std::string_view bytes, ZipPackage& package);
// The entry of that name, or nullptr.
const PackageEntry* FindPackageEntry(const ZipPackage& package, std::string_view name);
// The entry's bytes, inflated and checked against its size and CRC.
PackageFault ReadPackageEntry(ZipPackage& package, const PackageEntry& entry, std::string& bytes);
