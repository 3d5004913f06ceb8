#!/usr/bin/env bash
# A supplier leaves: its numbers 101 to 104 (and 106) are chosen with
# Shift+click and Ctrl+click and cleared with one Delete; one Ctrl+Z brings
# all of them back. Then 102 and 103 are cleared the same way and saved: the
# file differs from the old one only in those two entries.
source "$(dirname "$0")/harness.sh"
e2e_folder
e2e_one_day

e2e_speed_dial Default.kw
cp Default.kw original.kw
e2e_settings "$(e2e_windows_folder)" Default.kw
e2e_speed_dial expected.kw '2:102;;' '3:103;;'

at() { local x y; read -r x y < <(e2e_probe "$@") || { fail "no place for $*"; return 1; }; echo "$x $y"; }
click_row() { local p; p=$(at row-centre "$2") && e2e_point $p && xdotool $1 && sleep 0.3; }

e2e_start
e2e_probe wait-rows 200 >/dev/null || fail "the rows did not appear"
click_row "click 1" 1
click_row "keydown shift click 1 keyup shift" 4
click_row "keydown ctrl click 1 keyup ctrl" 6
e2e_probe_is "" field 3
e2e_keys Delete
for row in 1 2 3 4 6; do e2e_probe_is "" cell $row 1; done
e2e_probe_is "0711 1005" cell 5 1
e2e_keys ctrl+z
for row in 1 2 3 4 5 6; do e2e_probe_is "0711 $((1000 + row))" cell $row 1; done

click_row "click 1" 2
click_row "keydown shift click 1 keyup shift" 3
e2e_keys Delete
e2e_probe_is "" cell 2 1
e2e_probe_is "" cell 3 1
e2e_keys ctrl+s
e2e_find_box || fail "no message after saving"
xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
e2e_keys Return
e2e_close

e2e_same Default.kw expected.kw
e2e_result
