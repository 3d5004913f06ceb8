#include "files/vcard.h"

#include <algorithm>
#include <map>
#include "text/utf8.h"
#include "text/windows1252.h"
#include "text/text.h"

namespace {
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// The properties read; every other one (PHOTO, LOGO, SOUND and KEY may be
// large) is passed over without being copied. AGENT only marks where a card
// inside the card begins.
bool IsRead(const std::string& name) {
  return name == "BEGIN" || name == "END" || name == "N" || name == "FN" || name == "ORG" || name == "TEL" ||
         name == "X-ABLABEL" || name == "EMAIL" || name == "AGENT" || name == "NOTE";
}

// The name of a content line's property, upper case, without its group.
std::string PropertyName(std::string_view line, std::string& group) {
  const size_t end = std::min(line.find_first_of(";:"), line.size());
  std::string_view name = line.substr(0, end);
  group.clear();
  if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    group = Upper(name.substr(0, dot));
    name.remove_prefix(dot + 1);
  }
  return Upper(name);
}

struct Property {
  std::string name, group;
  std::vector<std::string> params;  // upper case, as written ("TYPE=WORK,VOICE", "CELL")
  std::string value;
};

// Splits "group.NAME;param;param:value"; the value's colon is the first
// outside quotes.
Property Parse(std::string_view line) {
  Property p;
  p.name = PropertyName(line, p.group);
  size_t i = std::min(line.find_first_of(";:"), line.size());
  while (i < line.size() && line[i] == ';') {
    size_t end = i + 1;
    bool quoted = false;
    for (; end < line.size(); ++end) {
      if (line[end] == '"') quoted = !quoted;
      if (!quoted && (line[end] == ';' || line[end] == ':')) break;
    }
    p.params.push_back(Upper(line.substr(i + 1, end - i - 1)));
    i = end;
  }
  if (i < line.size()) p.value = std::string(line.substr(i + 1));
  return p;
}

bool HasParam(const Property& p, std::string_view param) {
  for (const std::string& q : p.params)
    if (q == param || q == "ENCODING=" + std::string(param)) return true;
  return false;
}

std::string ParamValue(const Property& p, std::string_view key) {
  for (const std::string& q : p.params)
    if (q.size() > key.size() && q.compare(0, key.size(), key) == 0 && q[key.size()] == '=')
      return q.substr(key.size() + 1);
  return {};
}

std::string QuotedPrintable(std::string_view value) {
  std::string bytes;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '=' && i + 2 < value.size() && HexDigitValue(value[i + 1]) >= 0 && HexDigitValue(value[i + 2]) >= 0) {
      bytes += static_cast<char>(HexDigitValue(value[i + 1]) * 16 + HexDigitValue(value[i + 2]));
      i += 2;
    } else if (value[i] != '=') {
      bytes += value[i];
    }
  }
  return bytes;
}

// The value as UTF-8: quoted-printable decoded, and its bytes read in the
// CHARSET it names (without one: UTF-8 where valid, else Windows-1252).
std::string TextValue(const Property& p) {
  if (!HasParam(p, "QUOTED-PRINTABLE")) return p.value;
  const std::string bytes = QuotedPrintable(p.value);
  const std::string charset = ParamValue(p, "CHARSET");
  Utf8Scan scan;
  ScanUtf8(scan, bytes);
  const bool utf8 = charset.empty() ? scan.valid && scan.pending == 0 : charset.find("UTF-8") != std::string::npos;
  if (utf8) return bytes;
  // Latin-1 and Windows-1252 differ only in characters no name holds.
  return Utf8FromWindows1252(bytes);
}

// The components of a structured value (N, ORG): split at ';' not escaped,
// each unescaped (\, \; \\ \n).
std::vector<std::string> Components(std::string_view value) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\' && i + 1 < value.size()) {
      const char next = value[++i];
      parts.back() += (next == 'n' || next == 'N') ? '\n' : next;
    } else if (c == ';') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

std::string Unescaped(std::string_view value) {
  std::vector<std::string> parts = Components(value);
  std::string text = parts[0];
  for (size_t i = 1; i < parts.size(); ++i) text += ";" + parts[i];
  return text;
}

// A number as a tel: URI (vCard 4.0) without its scheme and parameters,
// but for its extension, which the rule appends.
std::string NumberOf(std::string value) {
  if (Upper(value.substr(0, 4)) == "TEL:") {
    value.erase(0, 4);
    const size_t parameters = value.find(';');
    const size_t ext = Upper(value).find(";EXT=");
    std::string extension;
    if (ext != std::string::npos) extension = value.substr(ext, value.find(';', ext + 1) - ext);
    value = value.substr(0, parameters) + extension;
    return value;
  }
  return Unescaped(value);
}

// The words of TYPE= and of the bare types of 2.1 ("WORK", "CELL").
std::string TypeWords(const Property& p) {
  std::string words;
  for (const std::string& q : p.params) {
    const size_t equals = q.find('=');
    if (equals == std::string::npos) words += " " + q;
    else if (q.compare(0, equals, "TYPE") == 0) words += " " + q.substr(equals + 1);
  }
  return words;
}

// Our own export names the speed-dial code in a note ("Kurzwahl 150"), so
// that reading the cards back puts each under its code again; any other
// note is no code.
std::string SpeedDialCodeOfNote(const std::string& note) {
  constexpr std::string_view kWord = "Kurzwahl ";
  if (note.size() != kWord.size() + 3 || note.compare(0, kWord.size(), kWord) != 0) return {};
  const std::string code = note.substr(kWord.size());
  for (char c : code)
    if (c < '0' || c > '9') return {};
  return code;
}

struct Card {
  ContactCard contact;
  struct Tel {
    std::string group, types, number;
  };
  std::vector<Tel> tels;
  std::map<std::string, std::string> labels;  // group -> X-ABLabel
};

void Take(Card& card, const Property& p) {
  if (p.name == "N") {
    const std::vector<std::string> n = Components(TextValue(p));
    card.contact.lastName = n[0];
    if (n.size() > 1) card.contact.firstName = n[1];
  } else if (p.name == "FN") {
    card.contact.fullName = Unescaped(TextValue(p));
  } else if (p.name == "ORG") {
    card.contact.company = Components(TextValue(p))[0];
  } else if (p.name == "TEL") {
    card.tels.push_back({p.group, TypeWords(p), NumberOf(TextValue(p))});
  } else if (p.name == "EMAIL") {
    card.contact.hasEmail |= p.value.find_first_not_of(" \t") != std::string::npos;
  } else if (p.name == "NOTE") {
    card.contact.entry = SpeedDialCodeOfNote(Unescaped(TextValue(p)));
  } else if (p.name == "X-ABLABEL" && !p.group.empty()) {
    card.labels[p.group] = TextValue(p);
  }
}

ContactCard Finished(Card& card) {
  for (const Card::Tel& tel : card.tels) {
    std::string label = tel.types;
    if (const auto l = card.labels.find(tel.group); !tel.group.empty() && l != card.labels.end())
      label += " " + l->second;
    card.contact.phones.push_back({PhoneKindOfLabel(label), tel.number});
  }
  return std::move(card.contact);
}

bool IsQuotedPrintable(std::string_view line) {
  const size_t colon = line.find(':');
  return Upper(line.substr(0, colon == std::string_view::npos ? line.size() : colon)).find("QUOTED-PRINTABLE") !=
         std::string::npos;
}
}  // namespace

namespace {
bool StartsUpper(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && Upper(text.substr(0, start.size())) == start;
}

// A line that begins or ends a card: a quoted-printable soft break before
// it ends the value there (a phone's last line often ends in '=').
bool IsCardBoundary(std::string_view line) { return StartsUpper(line, "BEGIN:VCARD") || StartsUpper(line, "END:VCARD"); }


bool IsValidUtf8(std::string_view bytes) {
  Utf8Scan scan;
  ScanUtf8(scan, bytes);
  return scan.valid && scan.pending == 0;
}
}  // namespace

void ReadVCards(std::string_view all, ContactFile& file) {
  file.format = ContactFormat::VCard;
  Card card;
  int depth = 0;           // 1 in a card, more in a card inside it (AGENT)
  bool afterAgent = false; // the property before was AGENT: a card inside begins
  size_t cardStart = 0;    // byte where the card began
  std::string logical;     // the content line being put together, its bytes as the file has them
  int64_t logicalLine = 0;
  size_t logicalStart = 0;  // its first byte
  bool reading = false;    // its property is one of those read
  bool quotedPrintable = false;  // the content line's value is QUOTED-PRINTABLE
  bool softBreak = false;  // such a line ended in '=': the next line goes on
  bool utf8Lines = false;  // lines with letters in UTF-8
  int64_t line = 1;
  const auto addCard = [&](int64_t lastLine, bool cut) {
    if (static_cast<int64_t>(file.cards.size()) >= kMaxContactRows) {
      file.fault = ContactFileFault::TooManyRows;
      return false;
    }
    ContactCard done = Finished(card);
    done.cut = cut;
    const auto w = std::lower_bound(file.windows1252Lines.begin(), file.windows1252Lines.end(), done.line);
    done.windows1252Line = w != file.windows1252Lines.end() && *w <= lastLine;
    file.cards.push_back(std::move(done));
    return true;
  };
  const auto finish = [&](int64_t lastLine) {
    if (!reading) return true;
    reading = false;
    // Folded lines joined on the bytes, then read: a fold may split a letter.
    std::string text;
    if (IsValidUtf8(logical)) {
      utf8Lines |= std::any_of(logical.begin(), logical.end(), [](char c) { return c & 0x80; });
      text = std::move(logical);
    } else {
      if (file.windows1252Lines.empty() || file.windows1252Lines.back() != logicalLine)
        file.windows1252Lines.push_back(logicalLine);
      text = Utf8FromWindows1252(logical);
    }
    const Property p = Parse(text);
    const bool agent = afterAgent;
    afterAgent = p.name == "AGENT" && IsBlank(p.value);
    if (p.name == "BEGIN" && Upper(p.value).find("VCARD") != std::string::npos) {
      if (depth > 0 && agent) {
        ++depth;
        return true;
      }
      // A card begun before this one's END: the one before was cut off.
      if (depth > 0 && !addCard(logicalLine - 1, true)) return false;
      card = Card{};
      card.contact.line = logicalLine;
      cardStart = logicalStart;
      depth = 1;
    } else if (p.name == "END" && depth > 1) {
      --depth;
    } else if (p.name == "END" && depth == 1) {
      depth = 0;
      return addCard(lastLine, false);
    } else if (depth == 1) {
      Take(card, p);
    }
    return true;
  };
  size_t start = 0;
  for (; start <= all.size();) {
    size_t end = all.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view physical = all.substr(start, end - start);
    const bool folded = !physical.empty() && (physical[0] == ' ' || physical[0] == '\t');
    if (softBreak && !IsCardBoundary(physical)) {
      if (reading) logical.append(physical);
    } else if (folded && logicalLine > 0 && !softBreak) {
      if (reading) logical.append(physical.substr(1));
    } else {
      if (!finish(line - 1)) return;
      logical.clear();
      logicalLine = line;
      logicalStart = start;
      std::string group;
      reading = IsRead(PropertyName(physical, group));
      quotedPrintable = IsQuotedPrintable(physical);
      if (reading) logical.assign(physical);
    }
    if (reading && logical.size() > kMaxContactRecordBytes) {
      file.fault = ContactFileFault::LineTooLong;
      file.faultLine = logicalLine;
      return;
    }
    if (depth > 0 && start - cardStart > static_cast<size_t>(kMaxVCardBytesPerContact)) {
      file.fault = ContactFileFault::CardTooLarge;
      file.faultLine = card.contact.line;
      return;
    }
    softBreak = quotedPrintable && !physical.empty() && physical.back() == '=';
    if (softBreak && reading) logical.pop_back();
    if (end >= all.size()) break;
    if (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n') ++end;
    start = end + 1;
    ++line;
  }
  if (!finish(line)) return;
  // A card the file ends in before its END:VCARD is shown with its reason.
  if (depth > 0) addCard(line, true);
  if (file.windows1252Lines.empty()) file.encoding = utf8Lines ? ContactEncoding::Utf8 : ContactEncoding::Windows1252;
  else if (utf8Lines) file.encoding = ContactEncoding::Mixed;
  else {
    // Read in Windows-1252 throughout: no line is told apart.
    file.encoding = ContactEncoding::Windows1252;
    file.windows1252Lines.clear();
    for (ContactCard& c : file.cards) c.windows1252Line = false;
  }
}
