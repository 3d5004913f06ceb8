// The main window opens with the size, place and maximised state it was
// closed with, read from Rufdepot.ini, whose first two lines stay.
#include "tests/window/window_fixture.h"

#include <string>
#include "tests/files/scratch_folder.h"
#include "window/window_place.h"

namespace {
const std::string kHead = "C:\\Daten\\\r\nDefault.kw\r\n";

// The working folder of the start, with its settings file.
struct WorkingFolder {
  ScratchFolder scratch{"rufdepot-place"};
  char previous[MAX_PATH] = {};
  WorkingFolder() {
    GetCurrentDirectoryA(MAX_PATH, previous);
    scratch.Write("Rufdepot.ini", kHead);
    SetCurrentDirectoryA(scratch.folder.string().c_str());
  }
  ~WorkingFolder() { SetCurrentDirectoryA(previous); }
  std::string Ini() const { return scratch.Read("Rufdepot.ini"); }
};

RECT NormalRect(HWND window) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  return placement.rcNormalPosition;
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
}  // namespace

TEST_CASE("the window opens where it was closed, maximised or not, across a restart") {
  WorkingFolder folder;
  RECT designed = {};
  {
    WindowFixture first;
    designed = NormalRect(first.w.window);
    SetWindowPos(first.w.window, nullptr, 40, 30, 700, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    KeepPlaceOf(first.w.window);
  }
  CHECK(folder.Ini().rfind(kHead, 0) == 0);
  {
    WindowFixture second;
    CHECK(Same(NormalRect(second.w.window), RECT{40, 30, 740, 630}));
    CHECK_FALSE(IsZoomed(second.w.window));
    ShowWindow(second.w.window, SW_MAXIMIZE);
    Pump();
    KeepPlaceOf(second.w.window);
  }
  {
    WindowFixture third;
    CHECK(IsZoomed(third.w.window));
    // Restored, it takes the size it had before it was maximised.
    CHECK(Same(NormalRect(third.w.window), RECT{40, 30, 740, 630}));
  }
  CHECK(folder.Ini() == kHead + "Fenster=40,30,740,630,1\r\n");

  // A place no screen shows any more (a monitor unplugged): as built.
  folder.scratch.Write("Rufdepot.ini", kHead + "Fenster=-9000,-9000,-8300,-8400,0\r\n");
  {
    WindowFixture fourth;
    CHECK(Same(NormalRect(fourth.w.window), designed));
  }
  // Smaller than the design: the design's size at that place.
  folder.scratch.Write("Rufdepot.ini", kHead + "Fenster=10,10,110,110,0\r\n");
  {
    WindowFixture fifth;
    const RECT r = NormalRect(fifth.w.window);
    CHECK(r.left == 10);
    CHECK(r.right - r.left == designed.right - designed.left);
    CHECK(r.bottom - r.top == designed.bottom - designed.top);
  }
}
