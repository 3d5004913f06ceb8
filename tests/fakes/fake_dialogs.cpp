/*
 * Records each dialog call in the one shared FakeDialogs object and answers from its queues, front
 * first, falling back to a fixed reply once a queue is empty. Tests script answers and read the
 * records through TheFakeDialogs(), and call ResetFakeDialogs() between cases so that no queue or
 * record carries over.
 */
#include "tests/fakes/fake_dialogs.h"

#include "directory/state/dialogs.h"

FakeDialogs& TheFakeDialogs() {
  static FakeDialogs dialogs;
  return dialogs;
}

void ResetFakeDialogs() { TheFakeDialogs() = FakeDialogs{}; }

int ShowMessage(const std::string& title, const std::string& text, unsigned style) {
  FakeDialogs& d = TheFakeDialogs();
  d.messages.push_back({title, text, style});
  if (d.onMessage) d.onMessage(d.messages.back());
  if (!d.answers.empty()) {
    int answer = d.answers.front();
    d.answers.pop_front();
    return answer;
  }
  // The low four bits of style name the button set, so a Yes/No box with an icon added still
  // defaults to IDNO, not IDOK.
  const unsigned buttons = style & 0xF;
  return buttons == kMbYesNo || buttons == kMbYesNoCancel ? kIdNo : kIdOk;
}

std::string ShowOpenFileDialog(const std::string& title, const std::string& defaultName,
                               const std::string& pattern, int patternPosition) {
  FakeDialogs& d = TheFakeDialogs();
  d.openCalls.push_back({title, defaultName, pattern, patternPosition});
  if (d.openAnswers.empty()) return {};
  std::string answer = d.openAnswers.front();
  d.openAnswers.pop_front();
  return answer;
}

std::string ShowSaveFileDialog(const std::string& title, const std::string& defaultName,
                               const std::string& pattern, const std::string& defaultExtension,
                               int* chosenType) {
  FakeDialogs& d = TheFakeDialogs();
  // The type is recorded before any scripted type overwrites it, so saveCalls keeps the type that
  // was shown first. A saveTypes entry is used only when there is an answer and a chosenType
  // pointer.
  d.saveCalls.push_back({title, defaultName, pattern, chosenType ? *chosenType : 0});
  d.saveExtensions.push_back(defaultExtension);
  if (d.saveAnswers.empty()) return {};
  if (chosenType && !d.saveTypes.empty()) {
    *chosenType = d.saveTypes.front();
    d.saveTypes.pop_front();
  }
  std::string answer = d.saveAnswers.front();
  d.saveAnswers.pop_front();
  return answer;
}

StartChoice AskAfterStartFailure(const std::string& title, const std::string& text) {
  FakeDialogs& d = TheFakeDialogs();
  // Stored as an error box with offersAnotherFile set, so it can be told apart from ShowMessage
  // entries in the same list.
  d.messages.push_back({title, text, kMbIconError, true});
  if (d.onMessage) d.onMessage(d.messages.back());
  if (d.startChoices.empty()) return StartChoice::End;
  const StartChoice choice = d.startChoices.front();
  d.startChoices.pop_front();
  return choice;
}
