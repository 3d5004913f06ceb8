#!/usr/bin/env bash
# Log-off or shut-down with an unsaved change (Wine's end-of-session
# messages, as Windows sends them): the program asks as closing does. Ja
# saves and lets the session end; Abbrechen keeps the program and its
# change; without changes it ends without a word.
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
e2e_probe_is "$(printf '\xc4nderungen speichern')" box
e2e_answer Escape
wait "$SESSION_END" || true
sleep 1
kill -0 "$E2E_PID" 2>/dev/null || fail "Abbrechen ended the program"
e2e_same Default.kw original.kw
e2e_probe_is 1 button 5   # the change is still there to save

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
e2e_result
