// A small reader of the XML that workbooks are made of: start and end tags
// with their attributes, and character data with the predefined and numeric
// entities resolved. Namespace prefixes are dropped (Excel's parts come with
// and without "x:", OpenDocument's always with theirs). A document type's
// own entities are never expanded, so no entity can grow a part.
#pragma once
#include <string>
#include <string_view>

enum class XmlToken { Start, End, Text, Finish };

struct XmlScan {
  std::string_view xml;
  size_t at = 0;
  // The token just read.
  std::string_view name;        // Start, End: the local name
  std::string_view attributes;  // Start: as written, for XmlAttribute
  bool empty = false;           // Start: "<.../>": no End follows
  std::string text;             // Text: the characters, in UTF-8
};

// The next token; Finish at the end, also at an unclosed tag or comment.
XmlToken NextXmlToken(XmlScan& scan);
// The value of the attribute with that local name, entities resolved;
// empty when it is absent.
std::string XmlAttribute(std::string_view attributes, std::string_view localName);
// Whether the attribute is present at all.
bool HasXmlAttribute(std::string_view attributes, std::string_view localName);
