// The preview's rows as the user asks to see them: sorted by a heading (a
// second click reverses), filtered to those taken or those with a note; the
// ticks stay with their rows. And the summary's counts, each in singular or
// plural.
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "directory/contacts/import_preview.h"
#include "directory/contacts/import_preview_order.h"
#include "directory/contacts/import_texts.h"
#include "tests/core/import_fixture.h"

namespace {
using C = PreviewColumn;
// The path only feeds the preview's summary. Nothing is read from disk by these calls.
const std::string kCsv = "C:\\Daten\\Liste.csv";
// Free entries 101 and 106: Özil goes into 101, zeta into 106; Anna's
// number is the Zentrale's (100), Bert has none.
const std::string kFour = "Name;Telefon\r\n\xD6zil;0711 5\r\nAnna;0711 100\r\nzeta;0711 6\r\nBert;\r\n";

// Builds the view from the filter, column and direction. Returns indices into preview.rows in
// display order, so the rows themselves never move.
std::vector<size_t> Order(const DialTable& table, const ImportPreview& preview, C column, bool descending,
                          PreviewFilter filter = PreviewFilter::All) {
  return PreviewRowOrder(table, preview, {filter, column, descending});
}
}  // namespace

// The free entries go to rows 0 and 2. Row 1's number is already in the table, and row 3 has none.
TEST_CASE("import preview order: by each column, up and down; empty cells after the others, ties in file order") {
  UpdateFixture f;
  const ImportPreview preview = BuildImportPreview(f.state.table, 10, kFour, kCsv);
  REQUIRE(preview.rows.size() == 4);
  REQUIRE(RowCode(f.state.table, preview.rows[0]) == "101");
  REQUIRE(RowCode(f.state.table, preview.rows[2]) == "106");
  REQUIRE(RowCode(f.state.table, preview.rows[1]).empty());
  struct Case {
    C column;
    std::vector<size_t> up, down;
  };
  // Descending reverses the order, but rows with empty cells stay in file order among themselves.
  // For Code, ascending gives rows 0 and 2 and then 1 and 3; descending puts 1 and 3 first and
  // then 2 and 0. For Number the cells compare as text, so "0711 100" comes before "0711 5".
  const Case cases[] = {
      {C::File, {0, 1, 2, 3}, {3, 2, 1, 0}},
      {C::Line, {0, 1, 2, 3}, {3, 2, 1, 0}},
      // Rows that name no entry last, among themselves as the file has them.
      {C::Code, {0, 2, 1, 3}, {1, 3, 2, 0}},
      {C::Number, {1, 0, 2, 3}, {3, 2, 0, 1}},
      // German order: Özil under O, a small z after it.
      {C::Name, {1, 3, 0, 2}, {2, 0, 3, 1}},
      // "keine Rufnummer", "Rufnummer steht schon ...", "wird übernommen" twice.
      {C::Result, {3, 1, 0, 2}, {0, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    CAPTURE(static_cast<int>(c.column));
    CHECK(Order(f.state.table, preview, c.column, false) == c.up);
    CHECK(Order(f.state.table, preview, c.column, true) == c.down);
  }
}

// The first click on a heading sorts ascending, and each repeat flips the direction. Switching to
// another heading starts that heading ascending again.
TEST_CASE("import preview order: a heading clicked sorts up, again down, another heading up again") {
  PreviewView view;
  const std::pair<C, bool> clicks[] = {
      {C::Name, false}, {C::Name, true}, {C::Name, false}, {C::Code, false}, {C::Code, true}, {C::Line, false}};
  for (const auto& [column, descending] : clicks) {
    SortByColumn(view, column);
    CHECK(view.column == column);
    CHECK(view.descending == descending);
  }
}

// Taken keeps rows 0 and 2, the ones placed in free entries. WithNote keeps rows 1 and 3, which
// carry a reason.
TEST_CASE("import preview filter: only the taken, only those with a note; ticks stay with their rows") {
  UpdateFixture f;
  ImportPreview preview = BuildImportPreview(f.state.table, 10, kFour, kCsv);
  CHECK(Order(f.state.table, preview, C::File, false, PreviewFilter::Taken) == std::vector<size_t>{0, 2});
  CHECK(Order(f.state.table, preview, C::File, false, PreviewFilter::WithNote) == std::vector<size_t>{1, 3});
  // Filtered and sorted at once.
  CHECK(Order(f.state.table, preview, C::Name, true, PreviewFilter::Taken) == std::vector<size_t>{2, 0});
  std::string why;
  // Unticking row 0 drops it from the Taken filter. So that filter follows the tick rather than
  // the first placement.
  REQUIRE(TickRow(f.state.table, 10, preview, 0, false, why));
  CHECK(Order(f.state.table, preview, C::File, false, PreviewFilter::Taken) == std::vector<size_t>{2});
  // Sorting moves no tick: the row at index 0 stays unticked in any order.
  CHECK(Order(f.state.table, preview, C::Name, false) == std::vector<size_t>{1, 3, 0, 2});
  CHECK_FALSE(preview.rows[0].ticked);
  CHECK(preview.rows[2].ticked);

  // A taken row notes what was done to it; an update's plain verdicts have none.
  struct NoteCase {
    ContactVerdict verdict;
    bool transliterated;
    bool note;
  };
  // A taken row has a note only when transliterated. TickToTake, NoFreeEntry and NumberTwice
  // always have one. Changes, Unchanged and NotInTable never do.
  const NoteCase notes[] = {
      {ContactVerdict::Taken, false, false},      {ContactVerdict::Taken, true, true},
      {ContactVerdict::Changes, false, false},    {ContactVerdict::Unchanged, false, false},
      {ContactVerdict::NotInTable, false, false}, {ContactVerdict::TickToTake, false, true},
      {ContactVerdict::NoFreeEntry, false, true}, {ContactVerdict::NumberTwice, false, true},
  };
  for (const NoteCase& n : notes) {
    CAPTURE(static_cast<int>(n.verdict));
    ContactRow row;
    row.verdict = n.verdict;
    row.transliterated = n.transliterated;
    CHECK(HasNote(row) == n.note);
  }
}

TEST_CASE("import preview order: an update's entries not in the table have no line and come last by line") {
  UpdateFixture f;
  const ImportPreview preview =
      BuildImportPreview(f.state.table, 10, "Kurzwahl;Rufnummer;Name\r\n100;0711 100;Zentrale\r\n", kCsv);
  REQUIRE(preview.update);
  REQUIRE(preview.rows.size() > 2);
  const std::vector<size_t> up = Order(f.state.table, preview, C::Line, false);
  const std::vector<size_t> down = Order(f.state.table, preview, C::Line, true);
  CHECK(up.front() == 0);
  CHECK(down.back() == 0);
  CHECK(Order(f.state.table, preview, C::File, false, PreviewFilter::WithNote).empty());
}

// In these cases the rows not taken are rows minus taken minus unticked. For example, 3 − 1 − 1 =
// 1 gives the singular, 2 − 0 − 0 = 2 the plural, and 1 − 1 − 0 = 0 drops the clause. The
// empty-row clause is dropped at zero.
TEST_CASE("import preview summary: every count in singular and plural") {
  struct Case {
    int rows, taken, unticked, emptyRows;
    const char* counts;
  };
  const Case cases[] = {
      {1, 1, 0, 1, ", 1 leere Zeile.\n1 von 1 Kontakt kommt in einen freien Eintrag."},
      {2, 0, 0, 2, ", 2 leere Zeilen.\n0 von 2 Kontakten kommen in freie Eintr\xE4ge; 2 werden nicht \xFC"
                   "bernommen (Grund in der Liste)."},
      {3, 2, 0, 0, ".\n2 von 3 Kontakten kommen in freie Eintr\xE4ge; 1 wird nicht \xFC"
                   "bernommen (Grund in der Liste)."},
      {3, 1, 1, 0, ".\n1 von 3 Kontakten kommt in einen freien Eintrag; 1 ohne Haken; 1 wird nicht \xFC"
                   "bernommen (Grund in der Liste)."},
  };
  for (const Case& c : cases) {
    CAPTURE(c.counts);
    ImportPreview preview;
    preview.rows.resize(c.rows);
    preview.taken = c.taken;
    preview.unticked = c.unticked;
    preview.emptyRows = c.emptyRows;
    // A default-constructed preview always gives the same file description, so only the counts
    // vary between cases.
    CHECK(PreviewSummary(preview, kCsv) == kCsv + "\nWindows-1252, getrennt durch \x84;\x93, ohne Kopfzeile (1. Spalte "
                                                  "Name, 2. Spalte Rufnummer)" + c.counts);
  }
  struct UpdateCase {
    int rows, taken, changes, unchanged, notInTable, cleared;
    const char* counts;
  };
  // Here the rows not taken are rows minus taken, changes, unchanged and not-in-table. For
  // example, 5 − 0 − 2 − 1 − 0 = 2. The sentence about entries missing from the table, and its
  // cleared clause, appear only when those counts are above zero.
  const UpdateCase updates[] = {
      {2, 1, 1, 0, 0, 0, "1 neu, 1 \xE4ndert seinen Eintrag, 0 unver\xE4ndert."},
      {5, 0, 2, 1, 0, 0, "0 neu, 2 \xE4ndern ihren Eintrag, 1 unver\xE4ndert; 2 werden nicht \xFC"
                         "bernommen (Grund in der Liste)."},
      {2, 0, 0, 0, 1, 1, "0 neu, 0 \xE4ndern ihren Eintrag, 0 unver\xE4ndert; 1 wird nicht \xFC"
                         "bernommen (Grund in der Liste).\n1 Eintrag ist nicht in der Tabelle und bleibt (mit Haken: "
                         "wird geleert); 1 wird geleert."},
      {2, 0, 0, 0, 2, 2, "0 neu, 0 \xE4ndern ihren Eintrag, 0 unver\xE4ndert.\n2 Eintr\xE4ge sind nicht in der "
                         "Tabelle und bleiben (mit Haken: werden geleert); 2 werden geleert."},
  };
  for (const UpdateCase& u : updates) {
    CAPTURE(u.counts);
    ImportPreview preview;
    preview.update = true;
    preview.rows.resize(u.rows);
    preview.taken = u.taken;
    preview.changes = u.changes;
    preview.unchanged = u.unchanged;
    preview.notInTable = u.notInTable;
    preview.cleared = u.cleared;
    CHECK(UpdateCounts(preview) == u.counts);
  }
}
