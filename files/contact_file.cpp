/*
 * Recognises a contact file by its first non-blank text and hands it to the table, vCard or router
 * phone-book reader. vCards without NUL bytes are read straight from their bytes; everything else
 * must first stay within kMaxContactFileBytes and pass DecodeContactText. Checked then refuses the
 * whole result on a fault, on no cards, or on more than kMaxContactRows.
 */
#include "files/contact_file.h"

#include "files/contact_csv.h"
#include "files/router_phonebook.h"
#include "files/vcard.h"

namespace {
// Only text is upper-cased, so start must already be upper-case ASCII.
bool StartsNoCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (size_t i = 0; i < start.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != start[i]) return false;
  }
  return true;
}

ContactFormat FormatOf(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return ContactFormat::Table;
  text.remove_prefix(first);
  if (StartsNoCase(text, "BEGIN:VCARD")) return ContactFormat::VCard;
  // Within the first 4096 characters after a leading '<', so a declaration or comment before
  // <phonebook> still matches.
  if (text[0] == '<' && text.substr(0, 4096).find("<phonebook") != std::string_view::npos)
    return ContactFormat::RouterPhoneBook;
  return ContactFormat::Table;
}
// A file that gave no contacts or too many is refused whole.
ContactFile Checked(ContactFile& file) {
  if (file.fault == ContactFileFault::None && file.cards.empty()) file.fault = ContactFileFault::NoContacts;
  if (file.fault == ContactFileFault::None && static_cast<int64_t>(file.cards.size()) > kMaxContactRows)
    file.fault = ContactFileFault::TooManyRows;
  // Any fault clears the cards, so a caller never gets a partial list.
  if (file.fault != ContactFileFault::None) file.cards.clear();
  return file;
}
}  // namespace

int64_t ContactFileLimit(std::string_view firstBytes) {
  // A UTF-8 byte order mark is skipped so that BEGIN:VCARD is seen at the start.
  if (firstBytes.substr(0, 3) == "\xEF\xBB\xBF") firstBytes.remove_prefix(3);
  return FormatOf(firstBytes) == ContactFormat::VCard ? kMaxVCardFileBytes : kMaxContactFileBytes;
}

ContactFile ReadContactFileBytes(std::string_view bytes) {
  ContactFile file;
  // vCards in a byte encoding are read from their bytes: a folded line is
  // joined before it is decoded.
  if (const std::string_view unmarked = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes;
      FormatOf(unmarked.substr(0, 4096)) == ContactFormat::VCard && unmarked.find('\0') == std::string_view::npos) {
    ReadVCards(unmarked, file);
    // Where a byte order mark was present, an encoding of Windows-1252 left by ReadVCards becomes
    // UTF-8.
    if (unmarked.size() != bytes.size() && file.encoding == ContactEncoding::Windows1252)
      file.encoding = ContactEncoding::Utf8;
    return Checked(file);
  }
  if (static_cast<int64_t>(bytes.size()) > kMaxContactFileBytes) {
    file.fault = ContactFileFault::TooLarge;
    return file;
  }
  ContactText text;
  if (!DecodeContactText(bytes, text)) {
    file.fault = ContactFileFault::NotText;
    return file;
  }
  file.encoding = text.encoding;
  file.windows1252Lines = text.windows1252Lines;
  file.format = FormatOf(text.utf8);
  switch (file.format) {
    case ContactFormat::Table: ReadContactTable(text, file); break;
    case ContactFormat::VCard:
      ReadVCards(text.utf8, file);
      // The decoder's encoding replaces whatever ReadVCards set.
      file.encoding = text.encoding;
      break;
    case ContactFormat::RouterPhoneBook: ReadRouterPhoneBook(text, file); break;
  }
  return Checked(file);
}
