// Records as spreadsheet programs write them: quotes, separators and line
// breaks inside fields, every line end, and a bound on a record's length.
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "text/separated_values.h"

namespace {
// One record as the reader yields it: the line it starts on and its fields with the quotes taken
// off.
struct Record {
  int64_t line;
  std::vector<std::string> fields;
  // The defaulted comparison checks line and fields together, so a wrong line number fails a case
  // just as a wrong field does.
  bool operator==(const Record&) const = default;
};

// Collects records until ReadRecord returns anything but RecordRead::Record, so a TooLong or
// OpenQuote result just ends the list; the default bound of 1000 is far above every case in the
// table below, so only the records themselves are compared.
std::vector<Record> ReadAll(const std::string& bytes, char separator, size_t limit = 1000) {
  SeparatedReader reader{bytes, separator, limit};
  std::vector<Record> records;
  // One Record is reused for every call, and push_back stores a copy of it at each step.
  Record r;
  while (ReadRecord(reader, r.fields, r.line) == RecordRead::Record) records.push_back(r);
  return records;
}
}  // namespace

TEST_CASE("separated values: fields, quotes and line ends") {
  // Each case names its input bytes, the separator to read them with and the records expected in
  // order; what is captured so that a failing check shows which case failed.
  struct Case {
    const char* what;
    std::string bytes;
    char separator;
    std::vector<Record> records;
  } cases[] = {
      {"plain, CR LF", "a;b\r\nc;d\r\n", ';', {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"LF, CR and no final line end", "a\nb\rc", ';', {{1, {"a"}}, {2, {"b"}}, {3, {"c"}}}},
      {"empty fields and an empty line", ";;\r\n\r\nx", ';', {{1, {"", "", ""}}, {2, {""}}, {3, {"x"}}}},
      {"separator and doubled quote in quotes", "\"M\xFCller; Hans\";\"Sagt \"\"Hallo\"\"\"\n", ';',
       {{1, {"M\xFCller; Hans", "Sagt \"Hallo\""}}}},
      {"line break inside quotes counts its line", "\"Stra\xDF" "e 1\r\n7000 Stuttgart\";x\r\ny;z\r\n", ';',
       {{1, {"Stra\xDF" "e 1\r\n7000 Stuttgart", "x"}}, {3, {"y", "z"}}}},
      {"a quote inside a field is a character", "12\" Zoll;a\"b\n", ';', {{1, {"12\" Zoll", "a\"b"}}}},
      {"text after a closing quote stays", "\"ab\"cd;e", ';', {{1, {"abcd", "e"}}}},
      {"commas", "Name,Phone\n\"Doe, John\",555\n", ',', {{1, {"Name", "Phone"}}, {2, {"Doe, John", "555"}}}},
      {"tabs, as Excel's text files", "Name\tTelefon\r\n\"a\tb\"\t1\r\n", '\t',
       {{1, {"Name", "Telefon"}}, {2, {"a\tb", "1"}}}},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    CHECK(ReadAll(c.bytes, c.separator) == c.records);
  }
}

TEST_CASE("separated values: a record longer than the bound is not read") {
  // The 100 'x' bytes with their CR LF come to 102 bytes, past the bound of 50, while "kurz;1"
  // fits; the record after them is never asked for.
  const std::string bytes = "kurz;1\r\n" + std::string(100, 'x') + "\r\nnie;2\r\n";
  SeparatedReader reader{bytes, ';', 50};
  std::vector<std::string> fields;
  int64_t line = 0;
  CHECK(ReadRecord(reader, fields, line) == RecordRead::Record);
  CHECK(ReadRecord(reader, fields, line) == RecordRead::TooLong);
  // line still reports 2, the line where the record that is too long starts.
  CHECK(line == 2);
  // An open quote cannot hide a long record either.
  const std::string open = "\"" + std::string(100, ';');
  SeparatedReader quoted{open, ';', 50};
  CHECK(ReadRecord(quoted, fields, line) == RecordRead::TooLong);
}

TEST_CASE("separated values: a quote that never closes stops the reading where it opens") {
  std::vector<std::string> fields;
  int64_t line = 0;
  // To the end of the text, and past the bound over many lines.
  for (const std::string& rest : {std::string("\r\nd;2\r\n"), "\r\n" + std::string(100, 'z') + "\r\nq\r\n"}) {
    const std::string bytes = "a;1\r\n\"b;c" + rest;
    SeparatedReader reader{bytes, ';', 50};
    CHECK(ReadRecord(reader, fields, line) == RecordRead::Record);
    CHECK(ReadRecord(reader, fields, line) == RecordRead::OpenQuote);
    CHECK(line == 2);
    CHECK(reader.position == 5);
    CHECK(reader.line == 2);
  }
}

// Cases 84 and 86 show that a separator inside quotes is not counted, so the quoted comma or
// semicolon loses to the one outside.
TEST_CASE("separated values: the separator is guessed from the first record") {
  CHECK(GuessSeparator("Name;Telefon\r\n") == ';');
  CHECK(GuessSeparator("Name,Telefon,Mobil\r\n") == ',');
  CHECK(GuessSeparator("\"M\xFCller, Hans\";0711\r\n") == ';');
  CHECK(GuessSeparator("M\xFCller, Hans;0711\r\n") == ';');  // a tie goes to ';'
  CHECK(GuessSeparator("\"a;b\",c\n") == ',');
  CHECK(GuessSeparator("Name\r\na,b,c\r\n") == ';');  // only the first record counts
  // An empty text has no record, so it falls back to ';'.
  CHECK(GuessSeparator("") == ';');
  CHECK(GuessSeparator("Name\tTelefon\r\n") == '\t');
  CHECK(GuessSeparator("Name\tM\xFCller, Hans;x\r\n") == '\t');  // a tie goes to the tab
  CHECK(GuessSeparator("\"a\tb\";c\n") == ';');
}

TEST_CASE("separated values: a field is quoted only where it needs to be") {
  CHECK(SeparatedField("0711 1234", ';') == "0711 1234");
  CHECK(SeparatedField("M\xFCller, Hans", ';') == "M\xFCller, Hans");
  CHECK(SeparatedField("a;b", ';') == "\"a;b\"");
  // The quote in the field forces quoting, and the quote itself is doubled inside.
  CHECK(SeparatedField("12\" Zoll", ';') == "\"12\"\" Zoll\"");
  CHECK(SeparatedField("a\r\nb", ';') == "\"a\r\nb\"");
  CHECK(SeparatedField("a,b", ',') == "\"a,b\"");
}
