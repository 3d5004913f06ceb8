// Scripted stand-in for the speed-dial question and the letters typed into
// the list.
#pragma once
#include <deque>
#include <string>
#include <vector>

struct FakeNavigation {
  // Texts typed into the question, one after the other while it refuses
  // them; when none is left, the question is cancelled.
  std::deque<std::string> typedNumbers;
  std::vector<std::string> refusals;  // shown while the question stayed open
  int questionsAsked = 0;
  std::string lastTitle;  // of the last question, empty for Ctrl+G's
  std::string typedInList;  // what TypedListText answers
};

FakeNavigation& TheFakeNavigation();
void ResetFakeNavigation();
