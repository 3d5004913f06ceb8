// A zip archive of stored (uncompressed) entries, the container of an Office
// workbook. Every entry carries the same fixed time, so the same contents
// always give the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ZipEntry {
  std::string name;   // ASCII path inside the archive, '/' between folders
  std::string bytes;  // stored as they are
};

// The CRC-32 of zip (and PNG, Ethernet): reflected polynomial EDB88320.
uint32_t Crc32(std::string_view bytes);
// The archive's bytes: each entry in the given order, then the central
// directory. Entries over 4 GB or more than 65535 of them are not provided for.
std::string ZipArchive(const std::vector<ZipEntry>& entries);
