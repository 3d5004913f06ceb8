/*
 * Turns a contact file's bytes into UTF-8 text, trying the encodings in a fixed order: UTF-16 by
 * its mark or NUL pattern, then the whole file as UTF-8, then line by line, where each line that
 * is not valid UTF-8 is converted from Windows-1252. The numbers of the converted lines are
 * recorded so that ReadAsWindows1252 can tell a reader whether a record's lines came from
 * Windows-1252. That list is kept only when the file also has lines proven to be UTF-8, by a byte
 * of 0x80 or above or by a byte order mark.
 */
#include "files/contact_text.h"

#include <algorithm>
#include "text/utf8.h"
#include "text/windows1252.h"

namespace {
// Valid only when the scan saw no error and no multi-byte sequence was left unfinished at the end,
// so a line cut inside a character fails.
bool IsValidUtf8(std::string_view bytes) {
  Utf8Scan scan;
  ScanUtf8(scan, bytes);
  return scan.valid && scan.pending == 0;
}

bool HasHighByte(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// UTF-16 by its byte order mark, or without one by NULs in every second
// byte of the first characters (plain text begins with Latin letters).
bool IsUtf16(std::string_view bytes, Utf16Order& order, size_t& skip) {
  // Without a mark nothing is skipped; e.g. bytes "A\0B\0" read as little-endian and "\0A\0B" as
  // big-endian, while an odd length or fewer than four bytes never counts as UTF-16.
  skip = 2;
  if (bytes.substr(0, 2) == "\xFF\xFE") order = Utf16Order::LittleEndian;
  else if (bytes.substr(0, 2) == "\xFE\xFF") order = Utf16Order::BigEndian;
  else {
    skip = 0;
    if (bytes.size() < 4 || bytes.size() % 2) return false;
    if (bytes[0] != '\0' && bytes[1] == '\0' && bytes[2] != '\0' && bytes[3] == '\0') order = Utf16Order::LittleEndian;
    else if (bytes[0] == '\0' && bytes[1] != '\0' && bytes[2] == '\0' && bytes[3] != '\0') order = Utf16Order::BigEndian;
    else return false;
  }
  return true;
}
}  // namespace

bool DecodeContactText(std::string_view bytes, ContactText& text) {
  text = ContactText{};
  Utf16Order order = Utf16Order::LittleEndian;
  size_t skip = 0;
  if (IsUtf16(bytes, order, skip)) {
    text.utf8 = Utf8FromUtf16(bytes.substr(skip), order);
    text.encoding = ContactEncoding::Utf16;
    // A NUL in the converted text means the bytes are no text, as a NUL does for the other
    // encodings.
    if (text.utf8.find('\0') != std::string::npos) return false;
    if (std::string_view(text.utf8).substr(0, 3) == kUtf8ByteOrderMark) text.utf8.erase(0, 3);
    return true;
  }
  if (bytes.find('\0') != std::string_view::npos) return false;
  const bool marked = bytes.substr(0, 3) == kUtf8ByteOrderMark;
  if (marked) bytes.remove_prefix(3);
  if (IsValidUtf8(bytes)) {
    text.utf8 = std::string(bytes);
    // Text with no byte of 0x80 or above reads the same in both encodings, so it is labelled
    // Windows-1252 unless a byte order mark says UTF-8.
    text.encoding = marked || HasHighByte(bytes) ? ContactEncoding::Utf8 : ContactEncoding::Windows1252;
    return true;
  }
  // Line by line: a line of Windows-1252 umlauts is almost never valid
  // UTF-8, so each line valid in UTF-8 is taken as UTF-8.
  bool utf8Lines = marked;
  int64_t line = 1;
  // An eighth more room for Windows-1252 bytes, which grow to several bytes each in UTF-8.
  text.utf8.reserve(bytes.size() + bytes.size() / 8);
  for (size_t start = 0; start < bytes.size();) {
    const size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    const std::string_view part = bytes.substr(start, end - start);
    if (IsValidUtf8(part)) {
      utf8Lines |= HasHighByte(part);
      text.utf8.append(part);
    } else {
      text.windows1252Lines.push_back(line);
      text.utf8 += Utf8FromWindows1252(part);
    }
    size_t next = end;
    if (next < bytes.size()) {
      text.utf8 += bytes[next];
      if (bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n') text.utf8 += bytes[++next];
      ++next;
      ++line;
    }
    start = next;
  }
  if (utf8Lines) {
    text.encoding = ContactEncoding::Mixed;
  } else {
    text.encoding = ContactEncoding::Windows1252;
    // No line proved to be UTF-8, so the whole file counts as Windows-1252 and the list of lines
    // is not needed.
    text.windows1252Lines.clear();
  }
  return true;
}

bool ReadAsWindows1252(const ContactText& text, int64_t first, int64_t last) {
  // The list is ascending because lines are pushed in reading order; e.g. with {3, 7} and the
  // range 4..6 the search finds 7, which lies past 6, so the result is false.
  const auto it = std::lower_bound(text.windows1252Lines.begin(), text.windows1252Lines.end(), first);
  return it != text.windows1252Lines.end() && *it <= last;
}
