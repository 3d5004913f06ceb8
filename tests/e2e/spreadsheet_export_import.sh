#!/usr/bin/env bash
# Ctrl+E writes every filled entry for a spreadsheet (here as CSV, the
# second type of the save dialog), and the speed-dial file stays as it was. Ctrl+I fills free entries from a contact list after a
# preview; Ctrl+Z takes the whole import back, a second import and Ctrl+S
# leave each contact in the file once, and no filled entry changed.
source "$(dirname "$0")/harness.sh"
e2e_folder

e2e_speed_dial Default.kw '0:100;0711 1000;Müller Hans, Köln' '1:1101;110;Notruf' \
  '5:105;;' '6:106;;' '7:107;;' '9:109;0711 "9";Bäcker, Weg'
cp Default.kw loaded.kw
e2e_settings "$(e2e_windows_folder)" Default.kw

# What the export must hold: the same entries, UTF-8 with byte order mark, CR LF.
python3 - <<'PY'
lines = ["Kurzwahl;Rufnummer;Name"]
for raw in open("Default.kw", "rb").read().decode("cp1252").split("\r\n")[:-1]:
    index, number, name = (raw.split(";") + ["", ""])[:3]
    if not number and not name:
        continue
    quote = lambda f: '"' + f.replace('"', '""') + '"' if any(c in f for c in ';"') else f
    lines.append(";".join(quote(f) for f in (index, number, name)))
open("expected.csv", "wb").write(b"\xef\xbb\xbf" + "".join(l + "\r\n" for l in lines).encode("utf-8"))
# A German mail program's export: one contact already in the directory.
open("Kontakte.csv", "wb").write("\ufeffVorname;Nachname;Firma;Telefon geschäftlich;Mobiltelefon\r\n"
    "Jürgen;Weiß;;0711 555;\r\n;;Bäckerei Groß;;0170 666\r\nHans;Müller;;0711 1000;\r\n".encode("utf-8"))
PY

say "Ctrl+E: the suggested name in the speed-dial file's folder, the CSV type chosen, Return"
e2e_start
e2e_keys ctrl+e
e2e_find_box || fail "no save dialog"
xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
sleep 0.5
# From the file name to the list of types, its second entry, back, Return.
e2e_keys Tab Down shift+Tab Return
sleep 1
got=$(e2e_probe box)
case "$got" in *"Default.csv gespeichert"*) ;; *) fail "after the export the box reads '$got'" ;; esac
e2e_answer Return
e2e_same Default.csv expected.csv
e2e_same Default.kw loaded.kw

say "Ctrl+I: the contact list, the preview, Übernehmen"
import_contacts() {
  e2e_keys ctrl+i
  e2e_find_box || { fail "no open dialog"; return; }
  xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
  sleep 0.5
  xdotool type --delay 20 "$(e2e_windows_folder)Kontakte.csv"
  e2e_keys Return
  sleep 1
  got=$(e2e_probe box)
  case "$got" in *"2 von 3 Kontakten kommen in freie Eintr"*) ;; *) fail "the preview reads '$got'" ;; esac
  e2e_answer Return
}
import_contacts
e2e_probe_is "0711 555" cell 5 1
e2e_probe_is "0170 666" cell 6 1
e2e_probe_is "" cell 7 1

say "Ctrl+Z takes the whole import back; importing again and Ctrl+S"
e2e_keys ctrl+z
e2e_probe_is "" cell 5 1
e2e_probe_is "" cell 6 1
import_contacts
e2e_keys ctrl+s
e2e_find_box || fail "no message after saving"
e2e_answer Return
e2e_close
e2e_speed_dial expected.kw '0:100;0711 1000;Müller Hans, Köln' '1:1101;110;Notruf' \
  '5:105;0711 555;Weiß, Jürgen' '6:106;0170 666;Bäckerei Groß' '7:107;;' '9:109;0711 "9";Bäcker, Weg'
e2e_same Default.kw expected.kw
e2e_result
