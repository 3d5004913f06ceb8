// What finding an entry needs of the window: the speed-dial question and
// the letters typed into the list. Implemented by window/ on Win32 and by
// scripted stand-ins in the tests.
#pragma once
#include <string>

// Judges a text typed into the speed-dial question: the message for a text
// it refuses, empty for one it takes. Title and prompt are Ctrl+G's where
// empty; another question (where to move an entry) says its own.
struct SpeedDialCheck {
  std::string (*refusal)(const void* context, const std::string& typed);
  const void* context;
  std::string title = {};
  std::string prompt = {};
};

// Asks for a speed-dial number; over a refused text the question stays open
// with the refusal shown. The text taken, or empty when cancelled.
std::string AskSpeedDialNumber(const SpeedDialCheck& check);
// What was typed into the list since the last short pause.
std::string TypedListText();
