#!/usr/bin/env bash
# Log-off or shut-down with an unsaved change (Wine's end-of-session
# messages, as Windows sends them): the program asks as closing does. Ja
# saves and lets the session end; Abbrechen keeps the program and its
# change; without changes it ends without a word. With the save's own
# question open, the session's Ja makes that save.
source "$(dirname "$0")/harness.sh"
e2e_folder
e2e_one_day

e2e_speed_dial Default.kw
cp Default.kw original.kw
e2e_settings "$(e2e_windows_folder)" Default.kw
backup=$(date +%Y%m%d)_Default.kw

end_session() { "$WINE64" wineboot --end-session </dev/null >/dev/null 2>&1 & SESSION_END=$!; }

# Abbrechen: the program stays, with its change unsaved.
e2e_start
e2e_probe wait-rows 200 >/dev/null || fail "the rows did not appear"
e2e_click 100 80          # row 0
e2e_keys Delete
end_session
e2e_find_box 100 || fail "no question at the end of the session"
e2e_probe_starts "$(printf '\xc4nderungen speichern')" box
e2e_answer Escape
wait "$SESSION_END" || true
sleep 1
kill -0 "$E2E_PID" 2>/dev/null || fail "Abbrechen ended the program"
e2e_same Default.kw original.kw
e2e_probe_is 1 button 1082   # the change is still there to save

# Ja: saved, then the program ends with the session.
end_session
e2e_find_box 100 || fail "no question at the second end of the session"
e2e_answer Return         # Ja
e2e_answer Return         # the saved message
wait "$SESSION_END" || true
e2e_wait_end
e2e_speed_dial expected.kw "0:100;;"
e2e_same Default.kw expected.kw
e2e_same "$backup" original.kw

# Nothing unsaved: it ends at once.
e2e_start
e2e_probe wait-rows 200 >/dev/null || fail "the rows did not appear"
end_session
wait "$SESSION_END" || true
e2e_wait_end
e2e_same Default.kw expected.kw

# The save's own question open ("… überschreiben?", another program wrote
# the file): the session's Ja makes that save with the file still held by
# Rufdepot, keeping the other program's version in a dated copy.
e2e_start
e2e_probe wait-rows 200 >/dev/null || fail "the rows did not appear"
e2e_click 100 94          # row 1 (rows are 14 pixels high)
e2e_keys Delete
sleep 1
e2e_speed_dial Default.kw '0:100;;' '5:105;0711 9;Anderes Programm'
cp Default.kw other.kw
e2e_keys ctrl+s
e2e_find_box 100 || fail "no overwrite question"
case "$(e2e_probe box | iconv -f windows-1252 -t utf-8)" in
  *"überschrieben werden?"*) ;;
  *) fail "the save asks '$(e2e_probe box)'" ;;
esac
end_session
sleep 2
e2e_probe_starts "$(printf '\xc4nderungen speichern')" box
e2e_probe answer-box >/dev/null    # Ja, to the session's question on top
sleep 2
case "$(e2e_probe box)" in
  *" neu angelegt"*) ;;
  *) fail "after the session's Ja: '$(e2e_probe box)'" ;;
esac
e2e_probe answer-box >/dev/null    # OK
wait "$SESSION_END" || true
e2e_wait_end
e2e_speed_dial expected.kw "0:100;;" "1:101;;"
e2e_same Default.kw expected.kw
kept=$(ls [0-9]*_[0-9]*_Default.kw 2>/dev/null | head -1)
[ -n "$kept" ] && e2e_same "$kept" other.kw || fail "no copy of the other program's version"
e2e_same "$backup" original.kw
e2e_result
