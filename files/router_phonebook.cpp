/*
 * Reads a router's XML phone book into contact cards by plain text search. Comments are blanked
 * out first, then each contact element is cut out, and its realName, number and email elements are
 * taken through Element, Attribute and ContentText, which decode entities through Unescaped. Each
 * card gets the line where its element starts and whether any of its lines was read as
 * Windows-1252. Reading stops with a fault at an oversized element or at too many contacts.
 */
#include "files/router_phonebook.h"

#include <algorithm>

#include "text/utf8.h"
#include "text/text.h"

namespace {
// XML text with its entities (&amp; &lt; &gt; &quot; &apos; &#...;) as the
// characters they stand for; an unknown one stays as written.
std::string Unescaped(std::string_view xml) {
  struct Named {
    std::string_view name;
    char character;
  };
  constexpr Named kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  std::string text;
  for (size_t i = 0; i < xml.size(); ++i) {
    const size_t semicolon = xml[i] == '&' ? xml.find(';', i) : std::string_view::npos;
    // An entity must close within ten characters of its '&'; otherwise the '&' is copied as
    // written and the scan goes on with the next character.
    if (semicolon == std::string_view::npos || semicolon - i > 10) {
      text += xml[i];
      continue;
    }
    const std::string_view entity = xml.substr(i + 1, semicolon - i - 1);
    bool known = false;
    for (const Named& named : kNamed)
      if (entity == named.name) {
        text += named.character;
        known = true;
      }
    if (!known && entity.size() > 1 && entity[0] == '#') {
      const bool hex = entity[1] == 'x' || entity[1] == 'X';
      uint32_t c = 0;
      // A numeric reference needs at least one digit after "#" or "#x": "&#65;" and "&#x41;" both
      // give 'A', while "&#;" stays as written.
      known = entity.size() > (hex ? 2u : 1u);
      for (char d : entity.substr(hex ? 2 : 1)) {
        const int digit = hex ? HexDigitValue(d) : d >= '0' && d <= '9' ? d - '0' : -1;
        if (digit < 0 || c > 0x10FFFF) known = false;
        if (!known) break;
        c = c * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
      }
      // A reference to code point 0 becomes U+FFFD.
      if (known) AppendUtf8(text, c == 0 ? 0xFFFD : c);
    }
    if (!known) {
      text += xml[i];
      continue;
    }
    i = semicolon;
  }
  return text;
}

// The text of an element's content: CDATA sections as written, entities
// elsewhere as their characters, tags inside left out.
std::string ContentText(std::string_view content) {
  std::string text;
  for (size_t i = 0; i < content.size();) {
    if (content.compare(i, 9, "<![CDATA[") == 0) {
      const size_t end = content.find("]]>", i + 9);
      const size_t stop = end == std::string_view::npos ? content.size() : end;
      text.append(content.substr(i + 9, stop - i - 9));
      // A CDATA section that never closes takes the rest of the content.
      i = end == std::string_view::npos ? content.size() : end + 3;
      continue;
    }
    const size_t next = std::min(content.find('<', i), content.size());
    text += Unescaped(content.substr(i, next - i));
    if (next >= content.size()) break;
    const size_t close = content.find('>', next);
    // A tag with no '>' ends the content.
    i = close == std::string_view::npos ? content.size() : close + 1;
  }
  return text;
}

// The text with every comment blanked out, its line breaks kept, so that a
// contact or number commented out is not read and lines still count.
std::string WithoutComments(std::string_view xml) {
  std::string text(xml);
  for (size_t at = text.find("<!--"); at != std::string::npos; at = text.find("<!--", at)) {
    const size_t end = text.find("-->", at + 4);
    const size_t stop = end == std::string::npos ? text.size() : end + 3;
    // Blanking in place keeps every offset and line break, so the reader's line numbers match the
    // file; a comment that never closes blanks the rest of the text.
    for (size_t i = at; i < stop; ++i)
      if (text[i] != '\n' && text[i] != '\r') text[i] = ' ';
    at = stop;
  }
  return text;
}

// The text of the first <tag ...>text</tag> in element, and where its
// opening tag ends (for the attributes); npos when there is none.
size_t Element(std::string_view element, std::string_view tag, size_t from, std::string_view& attributes,
               std::string_view& content) {
  const std::string open = "<" + std::string(tag);
  for (size_t at = element.find(open, from); at != std::string_view::npos; at = element.find(open, at + 1)) {
    const size_t after = at + open.size();
    // The tag name must end here, so a search for "number" skips "<numbers" and the like.
    if (after >= element.size() || (element[after] != '>' && element[after] != ' ' && element[after] != '/' &&
                                    element[after] != '\t' && element[after] != '\r' && element[after] != '\n'))
      continue;
    const size_t close = element.find('>', after);
    if (close == std::string_view::npos) return std::string_view::npos;
    attributes = element.substr(after, close - after);
    // A self-closing element has empty content, and the search continues after it.
    if (element[close - 1] == '/') {
      content = {};
      return close + 1;
    }
    // A CDATA section may hold what looks like the closing tag.
    size_t from = close + 1;
    // Each CDATA section that starts before the next closing tag is stepped over, so a "</tag"
    // inside it does not end the element.
    for (size_t cdata; (cdata = element.find("<![CDATA[", from)) != std::string_view::npos &&
                       cdata < element.find("</" + std::string(tag), from);) {
      const size_t cdataEnd = element.find("]]>", cdata);
      if (cdataEnd == std::string_view::npos) break;
      from = cdataEnd + 3;
    }
    const size_t end = element.find("</" + std::string(tag), from);
    if (end == std::string_view::npos) return std::string_view::npos;
    content = element.substr(close + 1, end - close - 1);
    // Returning the closing tag's position lets a caller pass it back as from and find the next
    // element of the same name.
    return end;
  }
  return std::string_view::npos;
}

std::string Attribute(std::string_view attributes, std::string_view name) {
  for (size_t at = attributes.find(name); at != std::string_view::npos; at = attributes.find(name, at + 1)) {
    // The name must start the attributes or follow a blank, so "type" does not match at the end of
    // a longer name.
    if (at > 0 && attributes[at - 1] != ' ' && attributes[at - 1] != '\t' && attributes[at - 1] != '\n') continue;
    size_t i = at + name.size();
    while (i < attributes.size() && attributes[i] == ' ') ++i;
    if (i >= attributes.size() || attributes[i] != '=') continue;
    ++i;
    while (i < attributes.size() && attributes[i] == ' ') ++i;
    if (i >= attributes.size() || (attributes[i] != '"' && attributes[i] != '\'')) continue;
    const size_t end = attributes.find(attributes[i], i + 1);
    // A value whose quote never closes reads as empty.
    if (end == std::string_view::npos) return {};
    return Unescaped(attributes.substr(i + 1, end - i - 1));
  }
  return {};
}

ContactCard CardOf(std::string_view contact) {
  ContactCard card;
  std::string_view attributes, content;
  if (Element(contact, "realName", 0, attributes, content) != std::string_view::npos) card.fullName = ContentText(content);
  for (size_t at = Element(contact, "number", 0, attributes, content); at != std::string_view::npos;
       at = Element(contact, "number", at, attributes, content))
    card.phones.push_back({PhoneKindOfLabel(Attribute(attributes, "type")), ContentText(content)});
  // The loop stops at the first email that holds anything other than blanks.
  for (size_t at = Element(contact, "email", 0, attributes, content); at != std::string_view::npos && !card.hasEmail;
       at = Element(contact, "email", at, attributes, content))
    card.hasEmail = ContentText(content).find_first_not_of(" \t\r\n") != std::string::npos;
  return card;
}
}  // namespace

void ReadRouterPhoneBook(const ContactText& text, ContactFile& file) {
  file.format = ContactFormat::RouterPhoneBook;
  const std::string uncommented = WithoutComments(text.utf8);
  const std::string_view all = uncommented;
  int64_t line = 1;
  size_t counted = 0;  // line counts the breaks before this
  for (size_t at = 0;;) {
    const size_t start = all.find("<contact", at);
    if (start == std::string_view::npos) break;
    const size_t after = start + 8;
    // Only "<contact" followed by '>', a blank or a line break opens a contact, so "<contacts" is
    // skipped.
    if (after < all.size() && all[after] != '>' && all[after] != ' ' && all[after] != '\r' && all[after] != '\n') {
      at = after;
      continue;
    }
    // Counting only from the previous contact's start means the text is walked once in all.
    line += std::count(all.begin() + counted, all.begin() + start, '\n');
    counted = start;
    const size_t end = all.find("</contact>", after);
    // A contact without its closing tag runs to the end of the text.
    const size_t stop = end == std::string_view::npos ? all.size() : end + 10;
    if (stop - start > kMaxContactRecordBytes) {
      file.fault = ContactFileFault::LineTooLong;
      file.faultLine = line;
      return;
    }
    // Past kMaxContactRows, reading stops with a fault, and the cards read so far stay in file.
    if (static_cast<int64_t>(file.cards.size()) >= kMaxContactRows) {
      file.fault = ContactFileFault::TooManyRows;
      return;
    }
    ContactCard card = CardOf(all.substr(start, stop - start));
    card.line = line;
    const int64_t last = line + std::count(all.begin() + start, all.begin() + stop, '\n');
    // The card is marked when any line from its start to its end was read as Windows-1252.
    card.windows1252Line = ReadAsWindows1252(text, line, last);
    file.cards.push_back(std::move(card));
    at = stop;
  }
}
