/*
 * Turns each contact slot of a dial table into one vCard 3.0 text and joins the cards in slot
 * order. VCardBytes hands every slot that IsContactEntry accepts to Card. Card converts the stored
 * Windows-1252 name and number to UTF-8, escapes each value with Escaped and only then folds the
 * whole content line with Folded. Folding after escaping means the added backslashes count toward
 * the 75 octets.
 */
#include "files/vcard_writer.h"

#include "files/contact_entries.h"
#include "text/windows1252.h"

namespace {
// Counts UTF-8 octets, not characters, and excludes the CR LF that Folded appends after each
// piece.
constexpr size_t kLineOctets = 75;

// A text value with the characters vCard 3.0 gives a meaning escaped.
std::string Escaped(const std::string& utf8) {
  std::string text;
  for (char c : utf8) {
    // A backslash gets a backslash too, so a literal "\" becomes two and "a,b" becomes "a\,b".
    if (c == '\\' || c == ',' || c == ';') text += '\\';
    if (c == '\n') {
      text += "\\n";
      continue;
    }
    text += c;
  }
  return text;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The content line folded: at most 75 octets a line, a break never inside a
// character, each continuation starting with a blank.
std::string Folded(const std::string& line) {
  std::string out;
  size_t start = 0;
  size_t room = kLineOctets;
  while (line.size() - start > room) {
    // Backs off over UTF-8 continuation bytes so the cut falls before a lead byte: an "é" (two
    // octets) straddling octet 75 moves whole to the next line, leaving 74 on this one.
    size_t end = start + room;
    while (end > start && IsContinuationByte(line[end])) --end;
    out += line.substr(start, end - start) + "\r\n ";
    start = end;
    room = kLineOctets - 1;  // the blank counts
  }
  return out + line.substr(start) + "\r\n";
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "Nachname, Vorname": one comma with words on both sides.
bool SplitPerson(const std::string& name, std::string& last, std::string& first) {
  const size_t comma = name.find(',');
  // A second comma, as in "Müller, Hans, Dr.", makes the name an organisation instead.
  if (comma == std::string::npos || name.find(',', comma + 1) != std::string::npos) return false;
  last = Trimmed(name.substr(0, comma));
  first = Trimmed(name.substr(comma + 1));
  return !last.empty() && !first.empty();
}

std::string Card(const DialEntry& entry) {
  const std::string name = Utf8FromWindows1252(entry.name);
  std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
  std::string last, first;
  if (SplitPerson(name, last, first)) {
    card += Folded("N:" + Escaped(last) + ";" + Escaped(first) + ";;;");
    card += Folded("FN:" + Escaped(first + " " + last));
  } else {
    // The N property keeps its five components, all empty, because the name goes into FN and ORG
    // instead.
    card += "N:;;;;\r\n";
    card += Folded("FN:" + Escaped(Trimmed(name)));
    // A name of only blanks gives an empty FN and no ORG.
    if (!Trimmed(name).empty()) card += Folded("ORG:" + Escaped(Trimmed(name)));
  }
  card += Folded("TEL;TYPE=WORK,VOICE:" + Escaped(Utf8FromWindows1252(entry.number)));
  card += Folded("NOTE:" + Escaped(SpeedDialNote(DialledCode(entry))));
  return card + "END:VCARD\r\n";
}
}  // namespace

std::string SpeedDialNote(const std::string& code) { return "Kurzwahl " + code; }

std::string VCardBytes(const DialTable& table) {
  std::string bytes;
  for (int slot = 0; slot < kFileSlotCount; ++slot)
    if (IsContactEntry(table.slots[slot])) bytes += Card(table.slots[slot]);
  return bytes;
}
