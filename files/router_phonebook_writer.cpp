/*
 * Builds the router's phone book XML from the dial table: RouterPhoneBookBytes walks every slot,
 * Contact wraps each slot that IsContactEntry accepts, and Escaped makes name and number text
 * XML-safe.
 */
#include "files/router_phonebook_writer.h"

#include "files/contact_entries.h"
#include "text/windows1252.h"

namespace {
// Works byte by byte: bytes of multi-byte UTF-8 sequences are never ASCII, so they pass unchanged.
// Example: "A&B" becomes "A&amp;B".
std::string Escaped(const std::string& utf8) {
  std::string text;
  for (char c : utf8) {
    switch (c) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      case '"': text += "&quot;"; break;
      case '\'': text += "&apos;"; break;
      default: text += c;
    }
  }
  return text;
}

std::string Contact(const DialEntry& entry) {
  // Name and number are converted from Windows-1252 before escaping, to match the declared utf-8
  // encoding.
  return "<contact>\n<category>0</category>\n<person>\n<realName>" + Escaped(Utf8FromWindows1252(entry.name)) +
         "</realName>\n</person>\n<telephony nid=\"1\">\n<number type=\"work\" prio=\"1\" id=\"0\">" +
         Escaped(Utf8FromWindows1252(entry.number)) + "</number>\n</telephony>\n<services />\n<setup />\n</contact>\n";
}
}  // namespace

std::string RouterPhoneBookBytes(const DialTable& table) {
  std::string bytes = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<phonebooks>\n<phonebook name=\"Kurzwahl\">\n";
  for (int slot = 0; slot < kFileSlotCount; ++slot)
    if (IsContactEntry(table.slots[slot])) bytes += Contact(table.slots[slot]);
  return bytes + "</phonebook>\n</phonebooks>\n";
}
