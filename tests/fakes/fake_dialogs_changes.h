// Recording stand-in for the changes window.
#pragma once
#include <vector>
#include "directory/change_list.h"

struct FakeChangesWindow {
  std::vector<ChangesView> shown;
};

FakeChangesWindow& TheFakeChangesWindow();
void ResetFakeChangesWindow();
