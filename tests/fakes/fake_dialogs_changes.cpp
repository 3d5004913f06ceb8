#include "tests/fakes/fake_dialogs_changes.h"

FakeChangesWindow& TheFakeChangesWindow() {
  static FakeChangesWindow window;
  return window;
}

void ResetFakeChangesWindow() { TheFakeChangesWindow() = FakeChangesWindow{}; }

void ShowChangesWindow(const ChangesView& view) { TheFakeChangesWindow().shown.push_back(view); }
