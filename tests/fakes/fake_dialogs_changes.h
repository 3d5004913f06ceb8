// Recording stand-in for the changes window.
#pragma once
#include <vector>
#include "directory/changes/change_list.h"

struct FakeChangesWindow {
  std::vector<ChangesView> shown;
  std::vector<ChangesView> offered;  // with a question, which the fake dialogs answer
};

FakeChangesWindow& TheFakeChangesWindow();
void ResetFakeChangesWindow();
