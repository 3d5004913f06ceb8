// The preview's rows as the user asks to see them: all, only those taken,
// or only those with a note or reason; sorted by a column heading, a second
// click reversing it. Only the order changes: the rows and their ticks stay
// in the preview as the file brought them.
#pragma once
#include <cstddef>
#include <vector>
#include "directory/contacts/import_preview.h"

// The preview's columns, left to right; File: the order of the file, no
// heading sorted.
enum class PreviewColumn { Line, Code, Number, Name, Result, File };
enum class PreviewFilter { All, Taken, WithNote };

struct PreviewView {
  PreviewFilter filter = PreviewFilter::All;
  PreviewColumn column = PreviewColumn::File;
  bool descending = false;
};

// A click on the heading of column: sorted by it upwards; a second click on
// the same heading reverses it.
void SortByColumn(PreviewView& view, PreviewColumn column);

// Whether the row's result says more than where it goes: a reason it is not
// taken (or only with a tick), or a note on how it was read.
bool HasNote(const ContactRow& row);
bool ShowsRow(const ContactRow& row, PreviewFilter filter);

// The indices into preview.rows that the view shows, in its order; rows
// that sort alike keep the file's order.
std::vector<size_t> PreviewRowOrder(const DialTable& table, const ImportPreview& preview, const PreviewView& view);
