#!/usr/bin/env bash
# Start, load, show and close without changes: nothing is written, the old
# listing file is gone; a file with lines that cannot be placed warns once.
# With the start-up trace asked for, the steps up to the first paint are
# recorded after the time the trace started, and nothing else changes.
source "$(dirname "$0")/harness.sh"
e2e_folder

e2e_speed_dial Default.kw '5:1105;0711 555;Zentrale'
cp Default.kw expected.kw
e2e_settings "$(e2e_windows_folder)" Default.kw
cp Rufdepot.ini expected.ini
echo "alte Liste" > _Rufdepot.tmp

say "a file of the expected form: window, no message, close"
e2e_start
[ -e _Rufdepot.tmp ] && fail "the old listing file is still there"
e2e_find_box 5 && fail "a message box appeared"
e2e_close
e2e_same Default.kw expected.kw
e2e_same_settings Rufdepot.ini expected.ini
[ "$(ls)" = "$(printf 'Default.kw\nRufdepot.ini\nexpected.ini\nexpected.kw')" ] || fail "files appeared: $(ls | tr '\n' ' ')"

say "start-up trace: entry time and the steps up to the first paint"
launched_ms=$(date +%s%3N)
RUFDEPOT_STARTUP_TRACE="$(e2e_windows_folder)trace.txt" e2e_start
sleep 1
e2e_close
e2e_same Default.kw expected.kw
e2e_same_settings Rufdepot.ini expected.ini
awk -F'\t' -v launched="$launched_ms" '
  NF != 2 || $2 !~ /^[0-9]+[.][0-9][0-9][0-9]$/ { bad = "a line that is not step<TAB>ms: " $0 }
  NR == 1 && ($1 != "started_at_unix_ms" || $2 < launched || $2 > launched + 10000) { bad = "start time " $2 " for a launch at " launched }
  { seen[$1] = NR }
  END {
    if (!bad && !(seen["first_paint"] > seen["show_window"] && seen["show_window"] > seen["load_and_rows"] && seen["load_and_rows"] > seen["common_controls"]))
      bad = "steps missing or out of order"
    if (!bad && seen["end_of_run"] != NR) bad = "no end of run at the end"
    if (bad) { print bad; exit 1 } }' trace.txt || fail "trace: $(cat trace.txt | tr '\t\n' ' ')"
rm -f trace.txt

say "a line that cannot be placed: one warning, then the window as usual"
e2e_speed_dial Default.kw 3:Kopfzeile
cp Default.kw expected.kw
e2e_start
e2e_find_box || fail "no warning"
xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
e2e_keys Return
sleep 0.5
e2e_find_box 3 && fail "the warning is still open"
e2e_close
e2e_same Default.kw expected.kw
e2e_result
