// The import preview's list: a virtual list that asks only for the rows it
// shows, in the order and choice the user set (directory/contacts/
// import_preview_order.h), with a box to tick on each row that can be
// taken. Ticks live in the preview's rows, never in the list.
#pragma once
#include <windows.h>
#include <cstddef>
#include <string>
#include <vector>
#include "directory/contacts/import_preview.h"
#include "directory/contacts/import_preview_order.h"
#include "window/list_dialog.h"

struct PreviewShown {
  ImportPreview* preview;
  const DialTable* table;
  std::string path;  // the file, as the summary names it
  PreviewView view;
  std::vector<size_t> order;  // the list's rows: indices into preview->rows
  HWND dialog = nullptr, list = nullptr;
  int resultWidth = 0;  // the widest result: the last column is never narrower
  void (*ticked)(PreviewShown& shown) = nullptr;  // after a tick set or taken away
};

// The list at place, its columns fitted to the widest text each holds.
HWND AddPreviewList(HWND dialog, const DialogPlace& place, int id, PreviewShown& shown);
// The outer size the list needs to show every column and rows rows.
SIZE PreviewListRoom(const PreviewShown& shown, int rows);
// The last column takes the room the others leave, never less than its text.
void FitResultColumn(const PreviewShown& shown);
// The view changed (a heading clicked, another choice): the rows again, the
// focused one kept where still shown, the heading's arrow.
void ShowPreviewOrder(PreviewShown& shown);
// The list's notifications: its cells, a heading clicked, the rows' colour.
bool OnPreviewListNotify(PreviewShown& shown, const NMHDR& header, LRESULT& result);
