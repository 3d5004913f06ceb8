// A dialog the user can size: each control keeps its distance to the edges
// its anchor names, and the one that stretches takes the room.
#pragma once
#include <windows.h>
#include <cstddef>
#include "window/list_dialog.h"

enum Anchor : unsigned {
  kAnchorTopLeft = 0,
  kStretchWidth = 1,   // the right edge follows the dialog's
  kStretchHeight = 2,  // the bottom edge follows the dialog's
  kFollowRight = 4,    // moves with the right edge, its width kept
  kFollowBottom = 8,   // moves with the bottom edge, its height kept
};

struct AnchoredControl {
  int id;
  DialogPlace place;  // dialog units, at the design's client size
  unsigned anchor;
};

// Places the controls for the dialog's client size; design is the client
// size, in dialog units, their places were drawn for.
void PlaceAnchored(HWND dialog, const AnchoredControl* controls, size_t count, SIZE design);
// The smallest outer size the user can drag the dialog to: a client area of
// minimum dialog units.
void LimitDialogTrack(HWND dialog, SIZE minimum, MINMAXINFO& limits);
// Gives the dialog an outer size that holds a client area grown by extra
// pixels beyond its present one, as far as its monitor's work area allows,
// and centres it there.
void GrowDialog(HWND dialog, SIZE extra);
