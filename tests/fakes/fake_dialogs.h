// Scripted stand-in for the dialogs: records what was shown and answers
// as the test says.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "directory/state/dialogs.h"

struct ShownMessage {
  std::string title;
  std::string text;
  unsigned style = 0;
  // The start-up's failure message, with its choice of another file; it is
  // recorded among the messages, as an error box.
  bool offersAnotherFile = false;
};

struct OpenDialogCall {
  std::string title;
  std::string defaultName;
  std::string pattern;
  int patternPosition = 0;
};

struct FakeDialogs {
  std::vector<ShownMessage> messages;
  // Answers to the next message boxes; when none is left, OK boxes answer
  // IDOK and Yes/No and Yes/No/Cancel boxes IDNO.
  std::deque<int> answers;
  // Runs when a message is shown, before it is answered (for example to
  // change the fake file system between two attempts).
  std::function<void(const ShownMessage&)> onMessage;

  std::vector<OpenDialogCall> openCalls;
  std::deque<std::string> openAnswers;  // when none is left: cancelled

  std::vector<OpenDialogCall> saveCalls;  // pattern position: the type shown first
  std::vector<std::string> saveExtensions;
  std::deque<std::string> saveAnswers;  // when none is left: cancelled
  std::deque<int> saveTypes;            // the type chosen with each answer; none left: as shown

  // Answers to the start-up's failure messages; when none is left: End.
  std::deque<StartChoice> startChoices;
};

FakeDialogs& TheFakeDialogs();
void ResetFakeDialogs();
