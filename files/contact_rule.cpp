#include "files/contact_rule.h"

#include <algorithm>
#include "text/dialable_number.h"
#include "text/find_match.h"
#include "text/nearest_letter.h"
#include "text/windows1252.h"
#include "text/text.h"

namespace {
// Lower-case ASCII letters only, umlauts as their base letter, so "Work
// Fax", "fax_work", "WORK,FAX" and "Büro" meet in their words.
std::string LowerWords(std::string_view label) {
  std::string text;
  if (!Windows1252FromUtf8(label, text)) text = std::string(label);
  std::string words;
  for (char c : text) {
    char lower = static_cast<char>(FoldGermanLetter(c));
    switch (static_cast<unsigned char>(lower)) {
      case 0xE4: lower = 'a'; break;
      case 0xF6: lower = 'o'; break;
      case 0xFC: lower = 'u'; break;
      case 0xDF: lower = 's'; break;
      default: break;
    }
    words += (lower >= 'a' && lower <= 'z') ? lower : ' ';
  }
  return " " + words + " ";
}

bool HasWord(const std::string& words, const char* word) {
  return words.find(std::string(" ") + word + " ") != std::string::npos;
}

bool HasPart(const std::string& words, const char* part) { return words.find(part) != std::string::npos; }

bool AnyWord(const std::string& words, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&](const char* w) { return HasWord(words, w); });
}
bool AnyPart(const std::string& words, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&](const char* p) { return HasPart(words, p); });
}


std::string_view TrimmedView(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsNoCase(std::string_view text, size_t at, std::string_view part) {
  if (at + part.size() > text.size()) return false;
  for (size_t i = 0; i < part.size(); ++i)
    if (Lower(text[at + i]) != part[i]) return false;
  return true;
}

// Several numbers in one field: Google joins them with " ::: ", other
// programs put them on lines of their own (a cell may begin with a break).
std::vector<std::string_view> NumbersOf(std::string_view text) {
  std::vector<std::string_view> numbers;
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min({text.find(":::", start), text.find_first_of("\r\n", start), text.size()});
    const std::string_view one = TrimmedView(text.substr(start, end - start));
    if (!one.empty()) numbers.push_back(one);
    if (end >= text.size()) break;
    start = end + (text[end] == ':' ? 3 : 1);
  }
  return numbers;
}

// In Windows-1252, line breaks and tabs as blanks, blanks around it gone.
struct Cell {
  std::string text;
  bool lost = false, control = false, replaced = false, dropped = false;
};

bool IsLetterOrDigit(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(static_cast<char>(c)) ||
         (c >= 0xC0 && c != 0xD7 && c != 0xF7) || c == 0x83 || c == 0x8A || c == 0x8C || c == 0x8E ||
         c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

enum class CellKind { Number, Name };

Cell CellOf(std::string_view utf8, CellKind kind) {
  Cell cell;
  std::string text;
  if (kind == CellKind::Name) {
    NearestRead read = NearestWindows1252(utf8, text, NoNearLetter::Drop);
    // A name of nothing but symbols is shown as the file has it, and refused.
    if (read.dropped && std::none_of(text.begin(), text.end(), [](char c) { return IsLetterOrDigit(c); }))
      read = NearestWindows1252(utf8, text, NoNearLetter::Question);
    cell.lost = read.lost;
    cell.replaced = read.replaced;
    cell.dropped = read.dropped;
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
    // Where a symbol between two words was left out, one blank stays.
    if (c == ' ' && cell.dropped && !cell.text.empty() && cell.text.back() == ' ') continue;
    cell.text += c;
  }
  cell.text = std::string(TrimmedView(cell.text));
  return cell;
}

void Note(Contact& contact, const Cell& cell) {
  contact.lost |= cell.lost;
  contact.control |= cell.control;
  contact.transliterated |= cell.replaced;
  contact.dropped |= cell.dropped;
}

// A '?' beside a letter or another '?': what a program writing
// Windows-1252 leaves where a letter stood ("Wi?niewska", "??????").
bool HoldsLostLetters(std::string_view name) {
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '?') continue;
    const auto near = [](char c) { return c == '?' || IsLetterOrDigit(static_cast<unsigned char>(c)); };
    if ((i > 0 && near(name[i - 1])) || (i + 1 < name.size() && near(name[i + 1]))) return true;
  }
  return false;
}

// Blanks the way phones and Outlook write them between digit groups.
constexpr std::string_view kWideBlanks[] = {
    "\xC2\xA0",      // no-break space
    "\xE2\x80\x87",  // figure space
    "\xE2\x80\x89",  // thin space
    "\xE2\x80\xAF",  // narrow no-break space
};

// Words that write an extension after the number ("App. 23").
constexpr std::string_view kExtensionWords[] = {"durchwahl", "durchw.", "apparat", "app.", "app", "dw.", "dw",
                                                "extension", "ext.", "ext", "nst.", "nebenstelle"};

// The digits of an extension written at the end of text, and where its
// word starts; npos when there is none.
size_t WrittenExtension(std::string_view text, std::string& digits) {
  for (size_t at = 1; at < text.size(); ++at) {
    if (text[at - 1] != ' ' && text[at - 1] != ',') continue;
    for (std::string_view word : kExtensionWords) {
      if (!StartsNoCase(text, at, word)) continue;
      size_t i = at + word.size();
      while (i < text.size() && (text[i] == ' ' || text[i] == ':' || text[i] == '.')) ++i;
      const size_t from = i;
      while (i < text.size() && IsDigit(text[i])) ++i;
      if (i == from || !IsBlank(text.substr(i))) continue;
      // Only after a number: "App. 23" alone is no number with an extension.
      if (std::none_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), IsDigit)) continue;
      digits = std::string(text.substr(from, i - from));
      return at;
    }
  }
  return std::string_view::npos;
}

// "+49 " or "0049 " and nothing else before at.
bool AfterCountryCode(std::string_view text, size_t at) {
  std::string_view before = TrimmedView(text.substr(0, at));
  if (!before.empty() && before[0] == '+') before.remove_prefix(1);
  else if (before.substr(0, 2) == "00") before.remove_prefix(2);
  else return false;
  return !before.empty() && before.size() <= 3 && std::all_of(before.begin(), before.end(), IsDigit);
}

}  // namespace

PhoneKind PhoneKindOfLabel(std::string_view label) {
  const std::string words = LowerWords(label);
  if (HasPart(words, "fax")) return PhoneKind::Fax;
  if (HasPart(words, "pager") || AnyWord(words, {"funkruf", "beeper"})) return PhoneKind::Pager;
  if (AnyWord(words, {"modem", "bbs", "tty", "tdd", "isdn", "intern", "memo"}) ||
      AnyPart(words, {"textphone", "texttelefon", "horbehindert"}))
    return PhoneKind::NotVoice;
  if (HasPart(words, "mobil") || AnyWord(words, {"cell", "handy", "car", "iphone"}) ||
      HasPart(words, "autotelefon"))
    return PhoneKind::Mobile;
  if (AnyWord(words, {"work", "business", "company", "main", "office"}) ||
      AnyPart(words, {"gesch", "dienst", "firma", "zentrale", "buro", "arbeit", "durchwahl", "switchboard"}))
    return PhoneKind::Business;
  if (AnyWord(words, {"home", "privat", "private"}) || HasPart(words, "zuhause")) return PhoneKind::Home;
  return PhoneKind::Other;
}

NumberNotation NotationOf(std::string_view written) {
  NumberNotation notation;
  const std::string_view original = TrimmedView(written);
  std::string text;
  bool touched = false;
  for (size_t i = 0; i < original.size();) {
    bool wide = false;
    for (std::string_view blank : kWideBlanks)
      if (original.substr(i, blank.size()) == blank) {
        text += ' ';
        i += blank.size();
        wide = true;
        break;
      }
    // A no-break space of Windows-1252 after an ASCII character.
    if (!wide && original[i] == '\xA0' && i > 0 && static_cast<unsigned char>(original[i - 1]) < 0x80) {
      text += ' ';
      ++i;
      wide = true;
    }
    if (wide) {
      touched = true;
      continue;
    }
    text += original[i] == '\t' ? ' ' : original[i];
    ++i;
  }
  // A figure a spreadsheet wrote ("1,23E+19") keeps its form: its verdict
  // says what was lost.
  if (SpreadsheetTraceOf(TrimmedView(text)) == SpreadsheetTrace::Rounded) {
    notation.number = std::string(TrimmedView(text));
    notation.changed = notation.number != original;
    return notation;
  }
  // The extension of a tel: URI, or one written after the number.
  size_t ext = std::string::npos;
  for (size_t at = 0; at + 5 <= text.size() && ext == std::string::npos; ++at)
    if (StartsNoCase(text, at, ";ext=")) ext = at;
  if (ext != std::string::npos) {
    for (size_t i = ext + 5; i < text.size() && IsDigit(text[i]); ++i) notation.extension += text[i];
    text.erase(ext);
  } else if (std::string digits; (ext = WrittenExtension(text, digits)) != std::string_view::npos) {
    notation.extension = digits;
    text.erase(ext);
    while (!text.empty() && (text.back() == ' ' || text.back() == ',')) text.pop_back();
  }
  // "(0)" after a country code is the trunk prefix no one dials from abroad.
  if (const size_t zero = text.find("(0)"); zero != std::string::npos && AfterCountryCode(text, zero)) {
    text.replace(zero, 3, " ");
    touched = true;
  }
  // Brackets around digits (an area code) only group them.
  for (size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
    const size_t close = text.find(')', open);
    if (close == std::string::npos) break;
    const std::string_view inside = std::string_view(text).substr(open + 1, close - open - 1);
    if (inside.empty() || inside.find_first_not_of("0123456789 ") != std::string_view::npos) continue;
    text[open] = ' ';
    text[close] = ' ';
    touched = true;
  }
  // Dots between digit groups ("0711.123.45").
  for (size_t i = 1; i + 1 < text.size(); ++i)
    if (text[i] == '.' && IsDigit(text[i - 1]) && IsDigit(text[i + 1])) {
      text[i] = ' ';
      touched = true;
    }
  if (touched || !notation.extension.empty()) {
    std::string single;
    for (char c : text)
      if (c != ' ' || (!single.empty() && single.back() != ' ')) single += c;
    text = std::string(TrimmedView(single));
    // A blank left before a separator that grouped the digits.
    for (size_t i; (i = text.find(" -")) != std::string::npos || (i = text.find("- ")) != std::string::npos;)
      text.erase(text[i] == ' ' ? i : i + 1, 1);
  }
  if (!notation.extension.empty()) text += "-" + notation.extension;
  notation.number = text;
  notation.changed = notation.number != original;
  return notation;
}

std::string SameNumberKey(std::string_view number) {
  const std::string written = NotationOf(number).number;
  std::string key;
  // Blanks, '/', '-' and '.' only group digits; anything else (a letter in
  // a number that cannot be dialled) keeps two numbers apart.
  for (char c : written)
    if (c != ' ' && c != '/' && c != '-' && c != '.') key += c;
  if (key.find_first_of("0123456789") == std::string::npos) return {};
  const std::string plusHome = "+" + std::string(kHomeCountryCode);
  const std::string zerosHome = "00" + std::string(kHomeCountryCode);
  size_t home = 0;
  if (key.compare(0, plusHome.size(), plusHome) == 0) home = plusHome.size();
  else if (key.compare(0, zerosHome.size(), zerosHome) == 0) home = zerosHome.size();
  if (home > 0) {
    // "+49 0711 ...": the area code's own 0 written after the country code.
    if (home < key.size() && key[home] == '0') ++home;
    key.replace(0, home, "0");
  } else if (key[0] == '+') {
    key.replace(0, 1, "00");
  }
  return key;
}

namespace {
struct Judged {
  PhoneKind kind = PhoneKind::Other;
  std::string written;  // Windows-1252, as the file wrote it
  NumberNotation notation;
  bool lost = false, control = false;
  bool Dialable() const {
    return !lost && !control && NumberFaultOf(notation.number, 0) == NumberFault::None;
  }
};

Judged Judge(PhoneKind kind, std::string_view utf8) {
  Judged judged;
  judged.kind = kind;
  judged.notation = NotationOf(utf8);
  const Cell cell = CellOf(judged.notation.number, CellKind::Number);
  judged.notation.number = cell.text;
  judged.lost = cell.lost;
  judged.control = cell.control;
  judged.written = CellOf(utf8, CellKind::Number).text;
  return judged;
}
}  // namespace

namespace {
// The number of the contact: of its voice numbers by kind, the first that
// can be dialled; where none can, the first, whose verdict says why.
void ChooseNumber(const ContactCard& card, Contact& contact) {
  std::vector<Judged> candidates;
  for (PhoneKind kind : {PhoneKind::Business, PhoneKind::Mobile, PhoneKind::Home, PhoneKind::Other})
    for (const ContactPhone& phone : card.phones)
      if (phone.kind == kind)
        for (std::string_view text : NumbersOf(phone.text)) candidates.push_back(Judge(kind, text));
  if (candidates.empty()) {
    const auto has = [&card](PhoneKind kind) {
      return std::any_of(card.phones.begin(), card.phones.end(),
                         [kind](const ContactPhone& p) { return p.kind == kind && !IsBlank(p.text); });
    };
    contact.lack = has(PhoneKind::Fax)     ? NumberLack::OnlyFax
                   : has(PhoneKind::Pager) ? NumberLack::OnlyPager
                   : card.hasEmail         ? NumberLack::OnlyEmail
                                           : NumberLack::Nothing;
    return;
  }
  const auto dialable = std::find_if(candidates.begin(), candidates.end(), [](const Judged& j) { return j.Dialable(); });
  const Judged& chosen = dialable == candidates.end() ? candidates.front() : *dialable;
  if (&chosen != &candidates.front()) {
    contact.fellBack = true;
    contact.refusedKind = candidates.front().kind;
    contact.refusedNumber = candidates.front().written;
  }
  contact.number = chosen.notation.number;
  contact.kind = chosen.kind;
  contact.extension = chosen.notation.extension;
  if (chosen.notation.changed) contact.writtenNumber = chosen.written;
  contact.lost |= chosen.lost;
  contact.control |= chosen.control;
}
}  // namespace

Contact ContactOf(const ContactCard& card) {
  Contact contact;
  contact.line = card.line;
  ChooseNumber(card, contact);
  const Cell first = CellOf(card.firstName, CellKind::Name);
  const Cell last = CellOf(card.lastName, CellKind::Name);
  const Cell full = CellOf(card.fullName, CellKind::Name);
  const Cell company = CellOf(card.company, CellKind::Name);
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
  contact.questionMarks = !contact.lost && HoldsLostLetters(contact.name);
  if (!IsBlank(card.entry)) {
    const Cell entry = CellOf(card.entry, CellKind::Number);
    contact.entry = entry.text;
    contact.lost |= entry.lost;
    contact.control |= entry.control;
  }
  return contact;
}
