// Records of separated values as spreadsheet and mail programs write them:
// a field in double quotes may hold the separator, line breaks and quotes
// (doubled); a record ends at CR LF, LF or CR outside quotes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SeparatedReader {
  std::string_view bytes;
  char separator = ';';
  size_t maxRecordBytes = 0;  // a longer record is not read
  size_t position = 0;        // of the next unread byte
  int64_t line = 1;           // the line that byte stands in
};

// OpenQuote: a quote that starts a field never closes (the text ends inside
// it, or it runs past the longest record over line breaks).
enum class RecordRead { Record, End, TooLong, OpenQuote };

// The next record's fields and the line it starts in. TooLong and OpenQuote
// leave the reader where that record starts.
RecordRead ReadRecord(SeparatedReader& reader, std::vector<std::string>& fields, int64_t& firstLine);
// Of tab, ';' and ',' the one the first record holds most often outside
// quotes, in that order on a tie; ';' when it holds none.
char GuessSeparator(std::string_view bytes);
// The field as it goes into a record: in double quotes, its quotes doubled,
// when it holds the separator, a quote or a line break.
std::string SeparatedField(std::string_view text, char separator);
