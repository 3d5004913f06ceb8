#!/usr/bin/env bash
# After a start no entry is chosen: Up, Entf and typing into the empty
# fields change nothing, Ctrl+S has nothing to write and closing asks
# nothing. The list has the keyboard at once (Pos1 chooses the first entry),
# Tab into a field selects its text, and typing that lacks a name is not
# dropped: another row is refused with a message, Esc puts the entry back.
source "$(dirname "$0")/harness.sh"
e2e_folder

e2e_speed_dial Default.kw
cp Default.kw expected.kw
e2e_settings "$(e2e_windows_folder)" Default.kw
cp Rufdepot.ini expected.ini

say "start, Up, Entf and typing into the empty fields, Ctrl+S, close: the file unchanged"
e2e_start
e2e_keys Up Delete
e2e_click 120 40           # the number field
xdotool type --delay 20 '0451 881527'
e2e_click 300 40           # the name field
xdotool type --delay 20 'Niemand'
e2e_probe_is "" field 1
e2e_probe_is "" field 3
e2e_probe_is "" field 5
e2e_probe_is "0" button 1037
e2e_probe_is "0" button 1082   # nothing to write
e2e_keys ctrl+s
e2e_find_box 2 && fail "Ctrl+S with nothing to write showed a message"
e2e_close                  # no question: nothing changed
e2e_same Default.kw expected.kw
e2e_same_settings Rufdepot.ini expected.ini

say "Pos1 in the list at once, Tab selects the number, typing replaces it"
e2e_start
e2e_keys Home
e2e_probe_is "100" field 1
e2e_keys Tab Tab           # the index field, then the number field
xdotool type --delay 20 '0451 99'
e2e_keys Return
e2e_probe_is "0451 99" cell 0 1

say "the name emptied, another row clicked: a message names the entry, Esc puts it back"
e2e_keys Tab BackSpace     # the name field, its text selected by Tab
e2e_click 100 120
e2e_find_box || fail "no message for the missing name"
got=$(e2e_probe box)
case "$got" in *"Eintrag 100"*"Name fehlt"*) ;; *) fail "the message reads '$got'" ;; esac
e2e_answer Return
e2e_probe_is "100" field 1
e2e_keys Escape
e2e_probe_is "Teilnehmer 0" field 5
e2e_keys ctrl+s
e2e_answer Return
e2e_close
e2e_speed_dial expected.kw '0:100;0451 99;Teilnehmer 0'
e2e_same Default.kw expected.kw
e2e_result
