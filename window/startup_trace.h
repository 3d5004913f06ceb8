// The start-up trace: how long each step of the start-up takes, measured
// with the high-resolution counter. It is on only when the environment
// variable RUFDEPOT_STARTUP_TRACE names a file, and then appends one line
// "step<TAB>milliseconds" per step to that file when the program ends,
// after one with the system time at which the trace started
// ("started_at_unix_ms");
// otherwise each call returns after testing one flag.
#pragma once
#include <cstdint>

constexpr wchar_t kStartupTraceVariable[] = L"RUFDEPOT_STARTUP_TRACE";

// Reads the variable; the first step then runs from the process's creation.
void StartStartupTrace();
bool StartupTraceOn();
// The time since the previous step counts for step (a literal: it is kept).
void TraceStep(const char* step);
// Time spent inside a step of its own while another step runs; counted
// for part and also left in the surrounding step.
int64_t TraceClock();
void TraceAddSince(const char* part, int64_t begin);
// Appends the steps to the file and turns the trace off.
void WriteStartupTrace();

// Opening another file, in the same trace: from the moment the file is
// chosen until the list is filled with its rows ("open.chosen_to_filled")
// and until those rows are painted ("open.chosen_to_painted").
void TraceFileChosen();
void TraceRowsFilled();
// Called at a paint after which nothing waits for paint any more.
void TraceRowsPainted();
// The import preview of a chosen file painted and waiting for the user:
// "import.chosen_to_painted", once per file chosen.
void TracePreviewPainted();
