#include "files/contact_rule.h"

#include <algorithm>
#include "text/find_match.h"
#include "text/nearest_letter.h"
#include "text/windows1252.h"

namespace {
// Lower-case ASCII letters only, so "Work Fax", "fax_work" and "WORK,FAX"
// meet in their words.
std::string LowerWords(std::string_view text) {
  std::string words;
  for (char c : text) {
    const char lower = static_cast<char>(FoldGermanLetter(c));
    words += (lower >= 'a' && lower <= 'z') ? lower : ' ';
  }
  return " " + words + " ";
}

bool HasWord(const std::string& words, const char* word) {
  return words.find(std::string(" ") + word + " ") != std::string::npos;
}

bool HasPart(const std::string& words, const char* part) { return words.find(part) != std::string::npos; }

// Several numbers in one field: Google joins them with " ::: ", other
// programs put them on lines of their own.
std::string_view FirstOfSeveral(std::string_view text) {
  const size_t joined = text.find(":::");
  if (joined != std::string_view::npos) text = text.substr(0, joined);
  const size_t lineBreak = text.find_first_of("\r\n");
  if (lineBreak != std::string_view::npos && text.find_first_not_of(" \t\r\n") < lineBreak)
    text = text.substr(0, lineBreak);
  return text;
}

// In Windows-1252, line breaks and tabs as blanks, blanks around it gone.
struct Cell {
  std::string text;
  bool lost = false, control = false, replaced = false;
};

Cell CellOf(std::string_view utf8, bool nearestLetters) {
  Cell cell;
  std::string text;
  if (nearestLetters) {
    const NearestRead read = NearestWindows1252(utf8, text);
    cell.lost = read == NearestRead::Lost;
    cell.replaced = read == NearestRead::Replaced;
  } else {
    cell.lost = !Windows1252FromUtf8(utf8, text);
  }
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' && i > 0 && text[i - 1] == '\r') continue;  // CR LF is one break
    if (c == '\r' || c == '\n' || c == '\t') {
      cell.text += ' ';
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) cell.control = true;
    cell.text += c;
  }
  const size_t first = cell.text.find_first_not_of(' ');
  cell.text = first == std::string::npos ? std::string()
                                         : cell.text.substr(first, cell.text.find_last_not_of(' ') - first + 1);
  return cell;
}

void Note(Contact& contact, const Cell& cell) {
  contact.lost |= cell.lost;
  contact.control |= cell.control;
  contact.transliterated |= cell.replaced;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }
}  // namespace

PhoneKind PhoneKindOfLabel(std::string_view label) {
  const std::string words = LowerWords(label);
  if (HasPart(words, "fax")) return PhoneKind::Fax;
  if (HasPart(words, "pager") || HasWord(words, "funkruf")) return PhoneKind::Pager;
  if (HasPart(words, "mobil") || HasWord(words, "cell") || HasWord(words, "handy") || HasWord(words, "car") ||
      HasPart(words, "autotelefon") || HasWord(words, "iphone"))
    return PhoneKind::Mobile;
  if (HasWord(words, "work") || HasWord(words, "business") || HasPart(words, "gesch") ||
      HasPart(words, "dienst") || HasPart(words, "firma") || HasWord(words, "company"))
    return PhoneKind::Business;
  if (HasWord(words, "home") || HasWord(words, "privat") || HasWord(words, "private")) return PhoneKind::Home;
  return PhoneKind::Other;
}

Contact ContactOf(const ContactCard& card) {
  Contact contact;
  contact.line = card.line;
  for (PhoneKind kind : {PhoneKind::Business, PhoneKind::Mobile, PhoneKind::Home, PhoneKind::Other}) {
    const auto phone = std::find_if(card.phones.begin(), card.phones.end(), [kind](const ContactPhone& p) {
      return p.kind == kind && !IsBlank(p.text);
    });
    if (phone == card.phones.end()) continue;
    // A number with a letter outside Windows-1252 is refused, never guessed.
    const Cell number = CellOf(FirstOfSeveral(phone->text), false);
    contact.number = number.text;
    Note(contact, number);
    break;
  }
  const Cell first = CellOf(card.firstName, true);
  const Cell last = CellOf(card.lastName, true);
  const Cell full = CellOf(card.fullName, true);
  const Cell company = CellOf(card.company, true);
  // So the listing, sorted by name, finds people by their last name.
  if (!first.text.empty() && !last.text.empty()) {
    contact.name = last.text + ", " + first.text;
    Note(contact, first);
    Note(contact, last);
  } else if (const Cell* one = !last.text.empty() ? &last : !first.text.empty() ? &first : nullptr;
             one && full.text.empty()) {
    contact.name = one->text;
    Note(contact, *one);
  } else if (!full.text.empty()) {
    contact.name = full.text;
    Note(contact, full);
  } else if (!company.text.empty()) {
    contact.name = company.text;
    Note(contact, company);
  }
  if (!IsBlank(card.entry)) {
    const Cell entry = CellOf(card.entry, false);
    contact.entry = entry.text;
    Note(contact, entry);
  }
  return contact;
}
