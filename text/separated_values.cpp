/*
 * Splits separated-value text one record per call, with ReadRecord moving the shared
 * SeparatedReader's position and line count forward; GuessSeparator picks the separator from the
 * first record beforehand, and SeparatedField quotes a field for writing. ReadRecord runs on two
 * flags, quoted and fieldStart: a quote opens a quoted part only at a field's start, and inside
 * one a doubled quote stands for a single quote.
 */
#include "text/separated_values.h"

namespace {
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Moves past the line break at position (CR LF is one).
void PassLineBreak(SeparatedReader& reader) {
  const char c = reader.bytes[reader.position++];
  if (c == '\r' && reader.position < reader.bytes.size() && reader.bytes[reader.position] == '\n')
    ++reader.position;
  ++reader.line;
}
}  // namespace

RecordRead ReadRecord(SeparatedReader& reader, std::vector<std::string>& fields, int64_t& firstLine) {
  fields.clear();
  firstLine = reader.line;
  const std::string_view bytes = reader.bytes;
  if (reader.position >= bytes.size()) return RecordRead::End;
  const size_t start = reader.position;
  const int64_t startLine = reader.line;
  std::string field;
  bool quoted = false;      // inside a quoted part
  bool fieldStart = true;   // nothing of the field read yet
  while (reader.position < bytes.size()) {
    if (reader.position - start > reader.maxRecordBytes) {
      // A quote open over many lines is most likely one that never closes.
      const bool openOverLines = quoted && reader.line > startLine;
      reader.position = start;
      reader.line = startLine;
      return openOverLines ? RecordRead::OpenQuote : RecordRead::TooLong;
    }
    const char c = bytes[reader.position];
    if (quoted) {
      if (c == '"') {
        ++reader.position;
        if (reader.position < bytes.size() && bytes[reader.position] == '"') {
          field += '"';
          ++reader.position;
        } else {
          quoted = false;
        }
      } else if (IsLineBreak(c)) {
        const size_t from = reader.position;
        PassLineBreak(reader);
        // Line breaks inside quotes stay in the field exactly as written, CR LF included, yet each
        // one still advances line.
        field.append(bytes.substr(from, reader.position - from));
      } else {
        field += c;
        ++reader.position;
      }
      continue;
    }
    // A quote after other bytes of the field is an ordinary character: a"b reads as a"b.
    if (c == '"' && fieldStart) {
      quoted = true;
      fieldStart = false;
      ++reader.position;
    } else if (c == reader.separator) {
      fields.push_back(std::move(field));
      field.clear();
      fieldStart = true;
      ++reader.position;
    } else if (IsLineBreak(c)) {
      PassLineBreak(reader);
      break;
    } else {
      field += c;
      fieldStart = false;
      ++reader.position;
    }
  }
  // The last field is pushed even when it is empty, so a blank line gives one empty field and "a;"
  // gives two.
  fields.push_back(std::move(field));
  if (quoted) {
    reader.position = start;
    reader.line = startLine;
    return RecordRead::OpenQuote;
  }
  return RecordRead::Record;
}

char GuessSeparator(std::string_view bytes) {
  size_t tabs = 0, semicolons = 0, commas = 0;
  bool quoted = false;
  for (char c : bytes) {
    // The toggle here ignores whether a quote starts a field; a doubled quote toggles twice and
    // leaves the state as it was.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (IsLineBreak(c)) break;
    if (c == '\t') ++tabs;
    if (c == ';') ++semicolons;
    if (c == ',') ++commas;
  }
  // Example: 2 tabs and 2 semicolons give tab; 3 commas and 3 semicolons give ';'.
  if (tabs > 0 && tabs >= semicolons && tabs >= commas) return '\t';
  return commas > semicolons ? ',' : ';';
}

std::string SeparatedField(std::string_view text, char separator) {
  if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos)
    return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}
