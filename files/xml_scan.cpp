/*
 * Reads XML as a pull scanner: each NextXmlToken call moves scan.at past one start tag, end tag or
 * run of character data and leaves that token's name, raw attributes, empty flag or decoded text
 * in the XmlScan. Comments, processing instructions and document types are skipped within the same
 * call, and CDATA comes back as text exactly as written. Attributes stay raw until XmlAttribute or
 * HasXmlAttribute finds one by local name. name and attributes are views into scan.xml, so they
 * are valid only while the text it views lives.
 */
#include "files/xml_scan.h"

#include <charconv>
#include "text/utf8.h"

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Everything after the last colon, e.g. "x:row" gives "row"; a name without a colon is returned
// whole.
std::string_view LocalName(std::string_view name) {
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// One entity at text[at] == '&': appended, and the position after it; an
// unknown or broken one stays as written.
size_t AppendEntity(std::string_view text, size_t at, std::string& out) {
  // A ';' more than 12 characters past the '&', or none at all, counts as no entity: the '&' is
  // copied and decoding resumes at the next character.
  const size_t semicolon = text.find(';', at);
  if (semicolon == std::string_view::npos || semicolon - at > 12) {
    out += '&';
    return at + 1;
  }
  const std::string_view entity = text.substr(at + 1, semicolon - at - 1);
  if (entity == "amp") out += '&';
  else if (entity == "lt") out += '<';
  else if (entity == "gt") out += '>';
  else if (entity == "quot") out += '"';
  else if (entity == "apos") out += '\'';
  else if (entity.size() > 1 && entity[0] == '#') {
    // "#65" is read as decimal and "#x41" as hexadecimal; from_chars must consume every digit, so
    // "#12a", "#x" alone or a value too large for 32 bits is copied as text.
    const bool hex = entity[1] == 'x' || entity[1] == 'X';
    const std::string_view digits = entity.substr(hex ? 2 : 1);
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
      out += '&';
      return at + 1;
    }
    // A NUL is no character of XML.
    AppendUtf8(out, value == 0 ? U'\uFFFD' : static_cast<char32_t>(value));
  } else {
    out += '&';
    return at + 1;
  }
  return semicolon + 1;
}

// Runs between ampersands are copied whole and each '&' goes to AppendEntity, which says where to
// continue, e.g. "a &amp; b" appends "a ", then "&", then " b".
void AppendDecoded(std::string_view text, std::string& out) {
  for (size_t at = 0; at < text.size();) {
    const size_t amp = text.find('&', at);
    if (amp == std::string_view::npos) {
      out.append(text.substr(at));
      return;
    }
    out.append(text.substr(at, amp - at));
    at = AppendEntity(text, amp, out);
  }
}

// Skips what is no element: declarations, comments, processing
// instructions, a document type; false at an unclosed one.
bool SkipMarkup(XmlScan& scan) {
  // rest starts with "<!" or "<?" here, since NextXmlToken calls this only then.
  const std::string_view rest = scan.xml.substr(scan.at);
  size_t end = std::string_view::npos;
  if (rest.starts_with("<!--")) {
    end = rest.find("-->");
    if (end != std::string_view::npos) end += 3;
  } else if (rest.starts_with("<?")) {
    end = rest.find("?>");
    if (end != std::string_view::npos) end += 2;
  } else {  // "<!DOCTYPE ...>": its internal subset in brackets
    const size_t bracket = rest.find('[');
    const size_t close = rest.find('>');
    // A '[' before the first '>' opens an internal subset whose declarations carry '>' of their
    // own, so the end is the first "]>" after it; the subset is passed over, never read.
    if (bracket != std::string_view::npos && bracket < close) {
      end = rest.find("]>", bracket);
      if (end != std::string_view::npos) end += 2;
    } else if (close != std::string_view::npos) {
      end = close + 1;
    }
  }
  if (end == std::string_view::npos) return false;
  scan.at += end;
  return true;
}
}  // namespace

XmlToken NextXmlToken(XmlScan& scan) {
  for (;;) {
    // Once at reaches the end, every further call returns Finish as well.
    if (scan.at >= scan.xml.size()) return XmlToken::Finish;
    const std::string_view rest = scan.xml.substr(scan.at);
    // Text runs up to the next '<' or the end of input, and at stops on that '<' so the next call
    // reads the tag.
    if (rest[0] != '<') {
      const size_t end = rest.find('<');
      scan.text.clear();
      AppendDecoded(rest.substr(0, end), scan.text);
      scan.at = end == std::string_view::npos ? scan.xml.size() : scan.at + end;
      return XmlToken::Text;
    }
    if (rest.starts_with("<![CDATA[")) {
      const size_t end = rest.find("]]>");
      if (end == std::string_view::npos) return XmlToken::Finish;
      // CDATA is copied without entity decoding, skipping the nine characters of "<![CDATA[".
      scan.text = std::string(rest.substr(9, end - 9));
      scan.at += end + 3;
      return XmlToken::Text;
    }
    // Comments, declarations and instructions yield no token; the loop goes on to what follows
    // them.
    if (rest.starts_with("<!") || rest.starts_with("<?")) {
      if (!SkipMarkup(scan)) return XmlToken::Finish;
      continue;
    }
    // A '>' inside a quoted attribute value does not end the tag.
    size_t end = 1;
    char quote = 0;
    while (end < rest.size() && (quote || rest[end] != '>')) {
      // quote holds the opening quote until the same character recurs, so a '"' inside a '...'
      // value counts as text.
      if (quote && rest[end] == quote) quote = 0;
      else if (!quote && (rest[end] == '"' || rest[end] == '\'')) quote = rest[end];
      ++end;
    }
    if (end >= rest.size()) return XmlToken::Finish;
    scan.at += end + 1;
    // The tag without its angle brackets, e.g. <x:c r="A1"/> gives name "c", attributes " r="A1""
    // and empty true.
    std::string_view inside = rest.substr(1, end - 1);
    const bool closing = !inside.empty() && inside[0] == '/';
    if (closing) inside.remove_prefix(1);
    // Set on every tag, false for each end tag, so no earlier value carries over.
    scan.empty = !closing && !inside.empty() && inside.back() == '/';
    if (scan.empty) inside.remove_suffix(1);
    size_t nameEnd = 0;
    while (nameEnd < inside.size() && !IsSpace(inside[nameEnd])) ++nameEnd;
    scan.name = LocalName(inside.substr(0, nameEnd));
    scan.attributes = inside.substr(nameEnd);
    return closing ? XmlToken::End : XmlToken::Start;
  }
}

namespace {
// The raw value of the attribute, or false when absent.
bool FindAttribute(std::string_view attributes, std::string_view localName, std::string_view& value) {
  // Walks name=value pairs in order and returns the first whose local name matches, so "x:r" and
  // "r" both match "r"; a pair without a quoted value ends the search with false.
  size_t at = 0;
  for (;;) {
    while (at < attributes.size() && IsSpace(attributes[at])) ++at;
    const size_t equals = attributes.find('=', at);
    if (equals == std::string_view::npos) return false;
    std::string_view name = attributes.substr(at, equals - at);
    while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
    size_t open = equals + 1;
    while (open < attributes.size() && IsSpace(attributes[open])) ++open;
    if (open >= attributes.size() || (attributes[open] != '"' && attributes[open] != '\'')) return false;
    // The value ends at the same quote that opened it, so the other quote character may occur
    // inside.
    const size_t close = attributes.find(attributes[open], open + 1);
    if (close == std::string_view::npos) return false;
    if (LocalName(name) == localName) {
      value = attributes.substr(open + 1, close - open - 1);
      return true;
    }
    at = close + 1;
  }
}
}  // namespace

std::string XmlAttribute(std::string_view attributes, std::string_view localName) {
  std::string_view raw;
  std::string value;
  // Absent and empty both give an empty string; HasXmlAttribute tells them apart.
  if (FindAttribute(attributes, localName, raw)) AppendDecoded(raw, value);
  return value;
}

bool HasXmlAttribute(std::string_view attributes, std::string_view localName) {
  std::string_view raw;
  return FindAttribute(attributes, localName, raw);
}
