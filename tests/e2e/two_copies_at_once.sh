#!/usr/bin/env bash
# Two copies of the program on the same file, each with a change of its own,
# told to save at the same moment (the command posted to both windows at
# once). One saves; the other waits for it, then asks before replacing its
# file (Ja: the first copy's file is kept in a copy) or is told the file is
# in use and keeps its change. Either way no change is lost, several times.
source "$(dirname "$0")/harness.sh"
e2e_folder
e2e_one_day

# Every box of either copy answered with its default button (Ja, OK) until
# none comes for a while; the texts go to the log.
answer_all() {
  local quiet=0 text
  while ((quiet < 8)); do
    if text=$(e2e_probe answer-box); then
      say "answered: ${text//$'\n'/ }"
      quiet=0
      sleep 0.3
    else
      quiet=$((quiet + 1))
      sleep 0.25
    fi
  done
}

start_copy() {
  "$WINE64" "$E2E_EXE" </dev/null >/dev/null 2>&1 &
  local pid=$! id
  e2e_at_exit "kill $pid 2>/dev/null || true"
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "^$E2E_TITLE\$" 2>/dev/null); do
      [ "$id" != "${FIRST:-}" ] && { NEW_WINDOW=$id; NEW_PID=$pid; return 0; }
    done
    sleep 0.2
  done
  fail "a copy showed no window"
}

# Holds a change to every row, in the file or in a copy beside it.
kept_everywhere() {
  python3 - "$@" <<'PY'
import glob, sys
files = [open(f, 'rb').read().split(b'\r\n') for f in glob.glob('*Default.kw')]
for row in map(int, sys.argv[1:]):
    if not any(len(lines) > row and lines[row] == b'%d;;' % (100 + row) for lines in files):
        sys.exit('the change to row %d is in no file' % row)
PY
}

for round in ${RUFDEPOT_ROUNDS:-1 2 3}; do
  rm -f ./*Default.kw
  e2e_speed_dial Default.kw
  e2e_settings "$(e2e_windows_folder)" Default.kw
  FIRST= SECOND=
  start_copy; FIRST=$NEW_WINDOW; FIRST_PID=$NEW_PID
  e2e_probe wait-rows 200 >/dev/null
  E2E_WINDOW=$FIRST
  e2e_click 100 80          # row 0 in the first copy
  e2e_keys Delete
  start_copy; SECOND=$NEW_WINDOW; SECOND_PID=$NEW_PID
  sleep 1
  E2E_WINDOW=$SECOND
  e2e_click 100 98          # row 1 in the second, which lies on top
  e2e_keys Delete
  [ "$(e2e_probe post-all 1082)" = 2 ] || fail "round $round: the save was not posted to both copies"
  answer_all
  kept_everywhere 0 1 || fail "round $round: a change was lost"
  # Whichever copy still holds its change saves it now.
  e2e_probe post-all 1082 >/dev/null
  answer_all
  kept_everywhere 0 1 || fail "round $round: a change was lost after saving again"
  e2e_probe close-all >/dev/null
  answer_all
  for pid in $FIRST_PID $SECOND_PID; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    if kill "$pid" 2>/dev/null; then fail "round $round: a copy did not end"; fi
  done
done
e2e_result
