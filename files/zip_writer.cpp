#include "files/zip_writer.h"

#include <array>

namespace {
// 1980-01-01 00:00:00, the first time MS-DOS dates hold.
constexpr uint16_t kDosTime = 0;
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr uint16_t kVersion = 10;  // 1.0: stored entries need nothing newer
constexpr uint16_t kStored = 0;

constexpr std::array<uint32_t, 256> CrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = CrcTable();

void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// The fields the local header and the central directory share, from
// "version needed" to the name's length.
void PutCommon(std::string& out, const ZipEntry& entry, uint32_t crc) {
  Put16(out, kVersion);
  Put16(out, 0);  // flags: names are ASCII, sizes known in advance
  Put16(out, kStored);
  Put16(out, kDosTime);
  Put16(out, kDosDate);
  Put32(out, crc);
  Put32(out, static_cast<uint32_t>(entry.bytes.size()));
  Put32(out, static_cast<uint32_t>(entry.bytes.size()));
  Put16(out, static_cast<uint32_t>(entry.name.size()));
}
}  // namespace

uint32_t Crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string ZipArchive(const std::vector<ZipEntry>& entries) {
  std::string out, directory;
  for (const ZipEntry& entry : entries) {
    const uint32_t crc = Crc32(entry.bytes);
    const auto offset = static_cast<uint32_t>(out.size());
    Put32(out, 0x04034B50);  // local file header
    PutCommon(out, entry, crc);
    Put16(out, 0);  // extra field
    out += entry.name;
    out += entry.bytes;

    Put32(directory, 0x02014B50);  // central directory header
    Put16(directory, kVersion);    // made by: MS-DOS, 1.0
    PutCommon(directory, entry, crc);
    Put16(directory, 0);  // extra field
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory += entry.name;
  }
  const auto directoryOffset = static_cast<uint32_t>(out.size());
  out += directory;
  Put32(out, 0x06054B50);  // end of central directory
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(directory.size()));
  Put32(out, directoryOffset);
  Put16(out, 0);  // comment
  return out;
}
