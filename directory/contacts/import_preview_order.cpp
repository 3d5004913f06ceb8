#include "directory/contacts/import_preview_order.h"

#include <algorithm>
#include <string>
#include "directory/contacts/contact_notes.h"
#include "directory/contacts/import_texts.h"
#include "text/german_order.h"

namespace {
// What a row sorts by in a column: rows with an empty cell (no line, no
// code) after the others, numbers by their value, texts in German order.
struct SortKey {
  bool empty = false;
  int64_t value = 0;
  std::string text;
};

SortKey KeyOf(const DialTable& table, const ContactRow& row, PreviewColumn column) {
  switch (column) {
    case PreviewColumn::Line:
      if (row.line <= 0) return {true, 0, {}};
      return {false, row.byOrder ? row.order : row.line, {}};
    case PreviewColumn::Code:
      // By the entry's place in the table, as the list shows the entries.
      if (RowCode(table, row).empty()) return {true, 0, {}};
      return {false, row.slot, {}};
    case PreviewColumn::Number: return {row.number.empty(), 0, GermanOrderKey(row.number)};
    case PreviewColumn::Name: return {row.name.empty(), 0, GermanOrderKey(row.name)};
    case PreviewColumn::Result: {
      std::string text;
      for (const std::string& piece : VerdictPieces(table, row)) text += (text.empty() ? "" : " ") + piece;
      return {false, 0, GermanOrderKey(text)};
    }
    case PreviewColumn::File: break;
  }
  return {};
}

// Negative, zero or positive as a sorts before, with or after b.
int Compare(const SortKey& a, const SortKey& b) {
  if (a.empty != b.empty) return a.empty ? 1 : -1;
  if (a.value != b.value) return a.value < b.value ? -1 : 1;
  return a.text.compare(b.text);
}
}  // namespace

void SortByColumn(PreviewView& view, PreviewColumn column) {
  view.descending = view.column == column && !view.descending;
  view.column = column;
}

bool HasNote(const ContactRow& row) {
  switch (row.verdict) {
    case ContactVerdict::Taken:
    case ContactVerdict::Changes:
    case ContactVerdict::Unchanged:
    case ContactVerdict::NotInTable: break;
    default: return true;
  }
  return !ContactNotes(row.rule).empty() || row.rule.questionMarks || row.transliterated || row.windows1252Line;
}

bool ShowsRow(const ContactRow& row, PreviewFilter filter) {
  switch (filter) {
    case PreviewFilter::All: return true;
    case PreviewFilter::Taken: return TakesRow(row);
    case PreviewFilter::WithNote: return HasNote(row);
  }
  return true;
}

std::vector<size_t> PreviewRowOrder(const DialTable& table, const ImportPreview& preview, const PreviewView& view) {
  std::vector<size_t> order;
  for (size_t i = 0; i < preview.rows.size(); ++i)
    if (ShowsRow(preview.rows[i], view.filter)) order.push_back(i);
  if (view.column == PreviewColumn::File) {
    if (view.descending) std::reverse(order.begin(), order.end());
    return order;
  }
  // Each key once: a result's text takes a while to build.
  std::vector<SortKey> keys(preview.rows.size());
  for (size_t i : order) keys[i] = KeyOf(table, preview.rows[i], view.column);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const int c = Compare(keys[a], keys[b]);
    return view.descending ? c > 0 : c < 0;
  });
  return order;
}
