#!/usr/bin/env bash
# Entry 250 moved far with Ctrl+M to 105, then Delete on 107 (the entry that
# stood at 106 in the file, one place on since the move): F8 lists every
# code that differs from the file with one word each, and the cleared entry
# is there as replaced, not lost among the moves. Closing with Nein leaves
# the file as it was.
source "$(dirname "$0")/harness.sh"
e2e_folder

e2e_speed_dial Default.kw
cp Default.kw before.kw
e2e_settings "$(e2e_windows_folder)" Default.kw

# Ctrl+G to a code, as a keyboard user chooses an entry.
go_to() {
  e2e_keys ctrl+g
  local dialog=
  for _ in $(seq 50); do
    dialog=$(xdotool search --onlyvisible --name '^Gehe zu Kurzwahl$' 2>/dev/null | head -1)
    [ -n "$dialog" ] && break
    sleep 0.2
  done
  [ -n "$dialog" ] || { fail "Ctrl+G showed no dialog"; return; }
  xdotool windowfocus "$dialog" 2>/dev/null || true
  xdotool type --delay 50 "$1"
  e2e_keys Return
  e2e_probe_is "$1" field 1
}

e2e_start
e2e_probe wait-rows 200 >/dev/null || fail "the rows did not appear"

say "Ctrl+M on 250, to 105"
go_to 250
e2e_keys ctrl+m
dialog=
for _ in $(seq 50); do
  dialog=$(xdotool search --onlyvisible --name '^Eintrag 250 verschieben$' 2>/dev/null | head -1)
  [ -n "$dialog" ] && break
  sleep 0.2
done
[ -n "$dialog" ] || fail "Ctrl+M showed no dialog"
xdotool windowfocus "$dialog" 2>/dev/null || true
xdotool type --delay 50 '105'
e2e_keys Return
e2e_probe_is "Teilnehmer 150" cell 5 2
e2e_probe_is "Teilnehmer 5" cell 6 2

say "Delete on 107, which holds the file's entry of 106"
go_to 107
e2e_probe_is "Teilnehmer 6" field 5
e2e_keys Delete
e2e_probe_is "" cell 7 2

say "F8: one row per code that differs, the entry that left among them"
xdotool windowfocus "$E2E_WINDOW" 2>/dev/null || true
e2e_keys F8
rows=
for _ in $(seq 50); do
  rows=$(e2e_probe dialog-rows 2>/dev/null) && [ -n "$rows" ] && break
  sleep 0.2
done
[ "$(printf '%s\n' "$rows" | wc -l)" = 146 ] || fail "F8 listed $(printf '%s\n' "$rows" | wc -l) rows, not 146 (105 to 250)"
row() { printf '%s\n' "$rows" | grep "^$1 | " ; }
[ "$(row 105)" = "105 | 0711 1005  Teilnehmer 5 | 0711 1150  Teilnehmer 150 | verschoben von 250" ] || fail "105: $(row 105)"
[ "$(row 106)" = "106 | 0711 1006  Teilnehmer 6 | 0711 1005  Teilnehmer 5 | ersetzt durch den Eintrag von 105" ] ||
  fail "106: $(row 106)"
[ "$(row 107)" = "107 | 0711 1007  Teilnehmer 7 |  | verschoben nach 108" ] || fail "107: $(row 107)"
[ "$(row 250)" = "250 | 0711 1150  Teilnehmer 150 | 0711 1149  Teilnehmer 149 | verschoben von 249" ] || fail "250: $(row 250)"
[ "$(printf '%s\n' "$rows" | grep -c ' | ersetzt')" = 1 ] || fail "not exactly one entry replaced"
printf '%s\n' "$rows" | LC_ALL=C grep -q 'ge.ndert$' && fail "an entry reads as changed"
e2e_keys Escape
sleep 0.5

say "closing asks; Nein leaves the file as it was"
xdotool windowfocus "$E2E_WINDOW" 2>/dev/null || true
xdotool key alt+F4
e2e_find_box || fail "closing asked nothing"
e2e_probe_starts "$(printf '\xC4nderungen speichern\n\n145 Eintr\xE4ge verschoben, 1 ersetzt')" box
e2e_answer n
e2e_wait_end
e2e_same Default.kw before.kw
e2e_result
