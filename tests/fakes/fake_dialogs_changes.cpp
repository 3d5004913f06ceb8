/*
 * Records each changes view the core offers with a question, or shows outright, in one
 * FakeChangesWindow for the whole process; ShowMessage answers the question itself.
 */
#include "tests/fakes/fake_dialogs_changes.h"

#include "directory/state/dialogs.h"

FakeChangesWindow& TheFakeChangesWindow() {
  static FakeChangesWindow window;
  return window;
}

void ResetFakeChangesWindow() { TheFakeChangesWindow() = FakeChangesWindow{}; }

int AskShowingChanges(const std::string& text, unsigned style, const ChangesView& view) {
  TheFakeChangesWindow().offered.push_back(view);
  return ShowMessage(kWindowTitle, text, style);
}

void ShowChangesWindow(const ChangesView& view) { TheFakeChangesWindow().shown.push_back(view); }
