/*
 * Answers the speed-dial question from a scripted queue of typed texts. Each text is checked by
 * the caller's refusal callback, and each refusal is kept. The first text accepted is returned.
 * When the queue runs out, an empty string is returned, which means cancel.
 */
#include "tests/fakes/fake_dialogs_navigation.h"

#include "directory/state/navigation_ops.h"

FakeNavigation& TheFakeNavigation() {
  static FakeNavigation navigation;
  return navigation;
}

void ResetFakeNavigation() { TheFakeNavigation() = FakeNavigation{}; }

std::string AskSpeedDialNumber(const SpeedDialCheck& check) {
  FakeNavigation& n = TheFakeNavigation();
  ++n.questionsAsked;
  n.lastTitle = check.title;
  while (!n.typedNumbers.empty()) {
    const std::string typed = n.typedNumbers.front();
    n.typedNumbers.pop_front();
    const std::string refusal = check.refusal(check.context, typed);
    if (refusal.empty()) return typed;
    n.refusals.push_back(refusal);
  }
  return {};
}

std::string TypedListText() { return TheFakeNavigation().typedInList; }
