/*
 * Measures how long each start-up step takes with the performance counter and appends the results
 * to the file that the environment variable names. All state lives in one function-local Trace.
 * StartStartupTrace must run first to turn it on, and every other call does nothing while it is
 * off. TraceStep charges the time since the previous step to the named step, while TraceAddSince
 * counts a separate span without moving that mark. WriteStartupTrace turns the trace off and
 * writes one line per step. A second record, OpenTrace, links the choice of a file to the filling
 * and painting of its rows.
 */
#include "window/startup_trace.h"

#include <windows.h>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMaxSteps = 40;

struct Step {
  const char* name;
  int64_t ticks;
};

struct Trace {
  bool on = false;
  wchar_t path[MAX_PATH] = L"";
  int64_t frequency = 1;
  int64_t last = 0;
  // -1 when the process times could not be read; the "before_entry" line is then left out.
  int64_t beforeEntry100ns = -1;  // from the process's creation until the trace started
  int64_t startedAt100ns = 0;     // system time when the trace started
  // Only name pointers are stored, so every step name must outlive the trace.
  Step steps[kMaxSteps] = {};
  int count = 0;
};

Trace& TheTrace() {
  static Trace trace;
  return trace;
}

int64_t Now() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

int64_t AsInteger(const FILETIME& time) {
  return (static_cast<int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Steps are matched by the contents of their names and add up: "closing" twice, with 3 and 4
// ticks, gives one step of 7. Once kMaxSteps different names are held, any new name is dropped.
void Add(Trace& t, const char* name, int64_t ticks) {
  for (int i = 0; i < t.count; ++i)
    if (std::strcmp(t.steps[i].name, name) == 0) {
      t.steps[i].ticks += ticks;
      return;
    }
  if (t.count < kMaxSteps) t.steps[t.count++] = {name, ticks};
}

}  // namespace

void StartStartupTrace() {
  Trace& t = TheTrace();
  DWORD length = GetEnvironmentVariableW(kStartupTraceVariable, t.path, MAX_PATH);
  // A return of 0 means the variable is absent; MAX_PATH or more is the size needed when it does
  // not fit. Either way the trace stays off.
  if (length == 0 || length >= MAX_PATH) return;
  t.on = true;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  t.frequency = frequency.QuadPart;
  // The first TraceStep counts from here; before_entry covers the time from the process's creation
  // up to this point.
  t.last = Now();
  FILETIME created, exited, kernel, user, now;
  GetSystemTimeAsFileTime(&now);
  t.startedAt100ns = AsInteger(now);
  if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
    t.beforeEntry100ns = AsInteger(now) - AsInteger(created);
}

bool StartupTraceOn() { return TheTrace().on; }

void TraceStep(const char* step) {
  Trace& t = TheTrace();
  if (!t.on) return;
  int64_t now = Now();
  Add(t, step, now - t.last);
  t.last = now;
}

int64_t TraceClock() { return TheTrace().on ? Now() : 0; }

void TraceAddSince(const char* part, int64_t begin) {
  Trace& t = TheTrace();
  if (t.on) Add(t, part, Now() - begin);
}

void WriteStartupTrace() {
  Trace& t = TheTrace();
  if (!t.on) return;
  // Turned off first, so a second call or any trace call made afterwards does nothing.
  t.on = false;
  // OPEN_ALWAYS with FILE_APPEND_DATA creates the file or adds to its end, so several runs collect
  // in one file.
  HANDLE file = CreateFileW(t.path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  char line[128];
  auto write = [&](const char* name, double ms) {
    int length = std::snprintf(line, sizeof line, "%s\t%.3f\n", name, ms);
    DWORD written = 0;
    if (length > 0) WriteFile(file, line, static_cast<DWORD>(length), &written, nullptr);
  };
  // Lets a benchmark that noted the launch time take the time from launch
  // to any step without watching the program from outside.
  constexpr int64_t kUnixEpoch100ns = 116444736000000000;  // 1970 in FILETIME
  write("started_at_unix_ms", static_cast<double>(t.startedAt100ns - kUnixEpoch100ns) / 1e4);
  // Dividing 100 ns units by 1e4 gives milliseconds.
  if (t.beforeEntry100ns >= 0) write("before_entry", t.beforeEntry100ns / 1e4);
  for (int i = 0; i < t.count; ++i)
    write(t.steps[i].name, t.steps[i].ticks * 1000.0 / static_cast<double>(t.frequency));
  write("end_of_run", 0);
  CloseHandle(file);
}

namespace {
struct OpenTrace {
  // TraceClock gives 0 while the trace is off, so the calls below then return at once.
  int64_t chosenAt = 0;  // 0: no file chosen since the last rows painted
  bool filled = false;
};
OpenTrace& TheOpenTrace() {
  static OpenTrace open;
  return open;
}
}  // namespace

void TraceFileChosen() { TheOpenTrace().chosenAt = TraceClock(); }

void TraceRowsFilled() {
  OpenTrace& open = TheOpenTrace();
  if (!open.chosenAt) return;
  open.filled = true;
  TraceAddSince("open.chosen_to_filled", open.chosenAt);
}

void TracePreviewPainted() {
  OpenTrace& open = TheOpenTrace();
  if (!open.chosenAt) return;
  TraceAddSince("import.chosen_to_painted", open.chosenAt);
  // The record is reset, so each file chosen counts once.
  open = OpenTrace{};
}

void TraceRowsPainted() {
  OpenTrace& open = TheOpenTrace();
  // Set only by TraceRowsFilled; a paint without a newly filled file adds nothing.
  if (!open.filled) return;
  TraceAddSince("open.chosen_to_painted", open.chosenAt);
  open = OpenTrace{};
}
