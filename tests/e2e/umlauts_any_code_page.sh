#!/usr/bin/env bash
# With UTF-8 as the system's code page (as Windows' "Beta: Unicode UTF-8"
# option sets it): clicking entries with umlauts and taking them over with
# Return changes nothing, so Ctrl+S has nothing to write; then
# a name typed with umlauts is saved as Windows-1252.
source "$(dirname "$0")/harness.sh"
e2e_folder
export LANG=hi_IN.UTF-8 LC_ALL=hi_IN.UTF-8

# Without this the run could pass on a Western code page by accident.
e2e_probe_is 65001 code-page
((E2E_FAILED == 0)) || e2e_result

e2e_speed_dial Default.kw \
  '0:100;0711 1000;Bäckerei Schön …' \
  '1:101;04083 1573;Müller Hans, Köln' \
  '2:102;0711 1002;Özdemir Praxis, Süd' \
  '3:103;0711 1003;ärztlicher Notdienst'
cp Default.kw original.kw
e2e_settings "$(e2e_windows_folder)" Default.kw

e2e_start
e2e_probe wait-rows 200 >/dev/null || fail "the rows did not appear"
# The probe runs with the same code page: its texts are UTF-8.
e2e_probe_is "Müller Hans, Köln" cell 1 2
for row in 0 1 2 3; do
  e2e_click 100 $((76 + row * 14))   # rows are 14 pixels high
  e2e_probe_is "10$row" field 1
  e2e_keys Return
done
e2e_probe_is "ärztlicher Notdienst" field 5
# Taken over unchanged, nothing differs from the file: Ctrl+S has nothing
# to write, and the file keeps its bytes.
e2e_keys ctrl+s
sleep 1
e2e_same Default.kw original.kw

e2e_click 100 90          # the second row
e2e_click 300 40          # the name field
# xdotool types an umlaut by remapping a spare key, and Wine now and then
# misses the remapping: typed again until the field shows every character.
for attempt in 1 2 3 4 5; do
  e2e_keys End shift+Home
  xdotool type --delay 100 'Grüße aus Köln'
  sleep 0.3
  [ "$(e2e_probe field 5)" = "Grüße aus Köln" ] && break
done
e2e_probe_is "Grüße aus Köln" field 5
e2e_keys Return ctrl+s
e2e_find_box || fail "no message after saving"
xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
e2e_keys Return
e2e_close

e2e_speed_dial expected.kw \
  '0:100;0711 1000;Bäckerei Schön …' \
  '1:101;04083 1573;Grüße aus Köln' \
  '2:102;0711 1002;Özdemir Praxis, Süd' \
  '3:103;0711 1003;ärztlicher Notdienst'
e2e_same Default.kw expected.kw
e2e_result
