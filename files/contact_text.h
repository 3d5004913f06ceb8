// The text of a contact file, whatever encoding the program that wrote it
// chose: UTF-8 (with or without byte order mark), Windows-1252, UTF-16
// (Excel's "Unicode-Text"), or lines of both UTF-8 and Windows-1252 where a
// file was put together from several.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ContactEncoding { Utf8, Windows1252, Mixed, Utf16 };

struct ContactText {
  std::string utf8;  // the whole text in UTF-8, without byte order mark
  ContactEncoding encoding = ContactEncoding::Windows1252;
  // Mixed: the lines (from 1, as the separated-values reader counts them)
  // that are no valid UTF-8 and were read as Windows-1252.
  std::vector<int64_t> windows1252Lines;
};

// False for bytes that are no text (NUL bytes outside UTF-16).
bool DecodeContactText(std::string_view bytes, ContactText& text);
// Whether a line of first..last (inclusive) was read as Windows-1252.
bool ReadAsWindows1252(const ContactText& text, int64_t first, int64_t last);
