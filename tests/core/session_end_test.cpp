// The end of the session (log-off, shut-down) answers from the state the
// program is in: a question of our own that is open is settled by the
// session's answer, and with nothing unsaved nothing is asked.
#include <doctest/doctest.h>

#include <functional>
#include <string>
#include "directory/commands/event_loop.h"
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/startup/program_flow.h"
#include "directory/storage/closing.h"
#include "directory/storage/saving.h"
#include "tests/core/expected_file.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_system.h"
#include "tests/fakes/fake_window.h"

namespace {
const std::string kPath = "C:\\Daten\\Default.kw";
const std::string kBackup = "C:\\Daten\\20070309_Default.kw";
const std::string kCopy = "C:\\Daten\\20070309_140507_Default.kw";
const std::string kClosing = "\xC4nderungen speichern";
// The closing question: its text, then below it the count of what a save writes.
bool IsClosingQuestion(const std::string& text) { return text.rfind(kClosing, 0) == 0; }

std::string Whole(const std::string& name) {
  std::string bytes;
  for (int k = 0; k < 200; ++k) bytes += std::to_string(100 + k) + ";0711 " + std::to_string(k) + ";" + name + "\r\n";
  return bytes;
}
const std::string kOld = Whole("Alt");
const std::string kOther = Whole("Anderes Programm");
const std::string& Disk(const std::string& path) { return TheFakeSystem().files.at(path); }

// Where the program is when the session ends.
enum class State { NothingUnsaved, Unsaved, OverwriteQuestionOpen, SavedMessageOpen, ClosingQuestionOpen };
const char* Name(State s) {
  switch (s) {
    case State::NothingUnsaved: return "nothing unsaved";
    case State::Unsaved: return "unsaved";
    case State::OverwriteQuestionOpen: return "the save's overwrite question open";
    case State::SavedMessageOpen: return "the save's \"neu angelegt\" message open";
    case State::ClosingQuestionOpen: return "the closing question open";
  }
  return "";
}
bool IsQuestion(const ShownMessage& m) { return (m.style & 0xF) != kMbOk; }

struct Run {
  ProgramState state;
  bool sessionAsked = false;  // the session's end came
  bool mayEnd = false;

  Run() {
    ResetFakeWindow();
    ResetFakeSystem();
    ResetFakeDialogs();
    state.speedDialFolder = "C:\\Daten\\";
    state.speedDialFileName = "Default.kw";
    TheFakeSystem().files[kPath] = kOld;
    TheFakeSystem().files[kBackup] = "fr\xFCher";  // an earlier save of the day
    TextFile file;
    REQUIRE(OpenForReading(kPath, file));
    ShowDirectory(state, file);
  }
  void Edit() {
    state.table.slots[7].name = "Neu";
    state.modified = true;
  }
  void EndSession() {
    sessionAsked = true;
    mayEnd = MaySessionEnd(state);
  }
  // The session ends when the first message matching when shows.
  void EndSessionAt(std::function<bool(const ShownMessage&)> when) {
    TheFakeDialogs().onMessage = [this, when](const ShownMessage& m) {
      if (!sessionAsked && when(m)) EndSession();
    };
  }
};
}  // namespace

TEST_CASE("The end of the session answers from the state it is in: each state x the session's answer") {
  const State states[] = {State::NothingUnsaved, State::Unsaved, State::OverwriteQuestionOpen,
                          State::SavedMessageOpen, State::ClosingQuestionOpen};
  for (State s : states) {
    for (int answer : {kIdYes, kIdNo, kIdCancel}) {
      const std::string what = Name(s);
      CAPTURE(what);
      CAPTURE(answer);
      Run run;
      FakeDialogs& d = TheFakeDialogs();
      std::string saved;  // the bytes a save writes
      switch (s) {
        case State::NothingUnsaved:
          run.EndSession();
          // Nothing asked, whatever would have been answered.
          CHECK(run.mayEnd);
          CHECK(d.messages.empty());
          CHECK(Disk(kPath) == kOld);
          continue;
        case State::Unsaved:
          run.Edit();
          saved = ExpectedFile(run.state);
          d.answers = {answer, kIdOk};
          run.EndSession();
          CHECK(run.mayEnd == (answer != kIdCancel));
          REQUIRE(!d.messages.empty());
          CHECK(IsClosingQuestion(d.messages[0].text));
          CHECK(Disk(kPath) == (answer == kIdYes ? saved : kOld));
          CHECK(run.state.modified == (answer != kIdYes));
          continue;
        case State::OverwriteQuestionOpen: {
          // Another program wrote the file since it was loaded: Ctrl+S asks
          // before replacing it, holding it meanwhile.
          run.Edit();
          saved = ExpectedFile(run.state);
          TheFakeSystem().files[kPath] = kOther;
          run.EndSessionAt(IsQuestion);
          // The session's answer, the saved message; then the save's own
          // question is answered Ja where it is still open (after Abbrechen).
          d.answers = {answer, kIdOk, kIdYes, kIdOk};
          if (answer != kIdYes) d.answers = {answer, kIdYes, kIdOk};
          RunCommand(run.state, kKeySave);
          REQUIRE(run.sessionAsked);
          REQUIRE(d.messages.size() >= 2u);
          CHECK(d.messages[0].text.find(" wurde seit dem \xD6" "ffnen von einem anderen Programm ge\xE4ndert.") !=
                std::string::npos);
          CHECK(IsClosingQuestion(d.messages[1].text));
          CHECK(run.mayEnd == (answer != kIdCancel));
          if (answer == kIdYes) {
            // Made by the session with the file still held: no "another
            // program" message, the other program's version kept in a copy.
            REQUIRE(d.messages.size() == 3u);
            CHECK(d.messages[2].text.find(" neu angelegt\n") != std::string::npos);
            CHECK(d.messages[2].text.find("gesichert in : " + kCopy) != std::string::npos);
            CHECK(Disk(kPath) == saved);
            CHECK(Disk(kCopy) == kOther);
            CHECK_FALSE(run.state.modified);
          } else if (answer == kIdNo) {
            // The session ends without the save; should it go on after
            // all, the save's own question still decides.
            CHECK(Disk(kCopy) == kOther);
            CHECK(Disk(kPath) == saved);
          } else {
            // Abbrechen: the session waits, the save's question is answered as before.
            REQUIRE(d.messages.size() == 3u);
            CHECK(d.messages[2].text.find(" neu angelegt\n") != std::string::npos);
            CHECK(Disk(kPath) == saved);
            CHECK(Disk(kCopy) == kOther);
          }
          CHECK(Disk(kBackup) == "fr\xFCher");
          CHECK(FakeTemporaryFiles().empty());
          continue;
        }
        case State::SavedMessageOpen:
          run.Edit();
          saved = ExpectedFile(run.state);
          run.EndSessionAt([](const ShownMessage& m) { return m.text.find(" neu angelegt\n") != std::string::npos; });
          d.answers = {answer, kIdOk};
          RunCommand(run.state, kKeySave);
          REQUIRE(run.sessionAsked);
          // All is saved: nothing asked, the session may end.
          CHECK(run.mayEnd);
          REQUIRE(d.messages.size() == 1u);
          CHECK(Disk(kPath) == saved);
          CHECK_FALSE(run.state.modified);
          continue;
        case State::ClosingQuestionOpen: {
          run.Edit();
          saved = ExpectedFile(run.state);
          run.EndSessionAt([](const ShownMessage& m) { return IsClosingQuestion(m.text); });
          // The session's answer (and its saved message), then the closing
          // question's own answer: Nein, which after the session's Ja must
          // not count as dropping saved changes.
          d.answers = {answer, kIdOk, kIdNo};
          if (answer != kIdYes) d.answers = {answer, kIdNo};
          const ClosingOutcome outcome = AskToSave(run.state);
          REQUIRE(run.sessionAsked);
          CHECK(run.mayEnd == (answer != kIdCancel));
          CHECK(outcome == ClosingOutcome::End);
          CHECK(Disk(kPath) == (answer == kIdYes ? saved : kOld));
          // One save at most, one saved message at most.
          int savedMessages = 0;
          for (const ShownMessage& m : d.messages) savedMessages += m.text.find(" neu angelegt\n") != std::string::npos;
          CHECK(savedMessages == (answer == kIdYes ? 1 : 0));
          CHECK(d.messages.size() == (answer == kIdYes ? 3u : 2u));
          continue;
        }
      }
    }
  }
}
