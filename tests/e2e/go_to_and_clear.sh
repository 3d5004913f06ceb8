#!/usr/bin/env bash
# A keyboard user goes to speed-dial number 150 with Ctrl+G, clears it with
# Delete and saves with Ctrl+S: the file differs from the old one only in
# entry 150, which is empty.
source "$(dirname "$0")/harness.sh"
e2e_folder
e2e_one_day

e2e_speed_dial Default.kw
e2e_settings "$(e2e_windows_folder)" Default.kw
e2e_speed_dial expected.kw '50:150;;'

e2e_start
e2e_probe wait-rows 200 >/dev/null || fail "the rows did not appear"
e2e_keys ctrl+g
dialog=
for _ in $(seq 50); do
  dialog=$(xdotool search --onlyvisible --name '^Gehe zu Kurzwahl$' 2>/dev/null | head -1)
  [ -n "$dialog" ] && break
  sleep 0.2
done
[ -n "$dialog" ] || fail "Ctrl+G showed no dialog"
xdotool windowfocus "$dialog" 2>/dev/null || true
xdotool type --delay 50 '150'
e2e_keys Return
e2e_probe_is 150 field 1
e2e_probe_is "0711 1050" field 3
e2e_keys Delete
e2e_probe_is "" cell 50 1
e2e_keys ctrl+s
e2e_find_box || fail "no message after saving"
xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
e2e_keys Return
e2e_close

e2e_same Default.kw expected.kw
e2e_result
