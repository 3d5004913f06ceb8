#!/usr/bin/env bash
# A dated backup copy restored into its file with Ctrl+O and "Ja", one entry
# cleared and the clearing undone: the restored entries are still unsaved,
# so closing asks; "Ja" writes the copy's entries, and the file's own bytes
# before it stay in the day's backup copy.
source "$(dirname "$0")/harness.sh"
e2e_folder
e2e_one_day

e2e_speed_dial Default.kw
cp Default.kw before.kw
e2e_speed_dial 20070301_Default.kw '0:100;0711 555;Alter Stand' '5:105;;'
cp 20070301_Default.kw copy.expected
e2e_settings "$(e2e_windows_folder)" Default.kw

e2e_start
say "Ctrl+O on the dated copy, Ja: its entries as changes to Default.kw"
e2e_keys ctrl+o
e2e_find_box || fail "no open-file dialog"
xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
sleep 0.5
xdotool type --delay 20 "$(e2e_windows_folder)20070301_Default.kw"
e2e_keys Return
sleep 1
e2e_answer Return  # Ja, the default button
sleep 1
e2e_probe_is "Alter Stand" cell 0 2

say "Entf on the first row, then Strg+Z: the copy's entry is back"
e2e_click 100 80
e2e_keys Delete
e2e_probe_is "" cell 0 1
e2e_keys ctrl+z
e2e_probe_is "0711 555" cell 0 1
e2e_same Default.kw before.kw

say "closing asks, Ja saves the copy's entries"
xdotool windowfocus "$E2E_WINDOW" 2>/dev/null || true
xdotool key alt+F4
e2e_find_box || fail "closing asked nothing: the restored entries would be lost"
e2e_answer Return  # Ja, the default button
# The saved message, then the end.
e2e_find_box 25 && e2e_answer Return
e2e_wait_end
e2e_same Default.kw copy.expected
e2e_same "$(date +%Y%m%d)_Default.kw" before.kw
e2e_same 20070301_Default.kw copy.expected
e2e_result
