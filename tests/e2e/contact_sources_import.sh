#!/usr/bin/env bash
# Ctrl+I with the files address books really write: Outlook's German export
# (Windows-1252, every field quoted, its "Privat" flag and a note over two
# lines) and a vCard file (2.1 with quoted-printable UTF-8, 3.0 with groups
# and folded lines). The preview says what comes and why a row does not;
# Ctrl+Z takes a whole import back; the saved file holds exactly what the
# previews promised. With E2E_SHOT set, the vCard preview is photographed.
source "$(dirname "$0")/harness.sh"
e2e_folder

e2e_speed_dial Default.kw '0:100;0711 1000;Müller Hans, Köln' '1:1101;110;Notruf' \
  '5:105;;' '6:106;;' '7:107;;' '8:108;;'
e2e_settings "$(e2e_windows_folder)" Default.kw

python3 - <<'PY'
header = ("Anrede,Vorname,Weitere Vornamen,Nachname,Suffix,Firma,Abteilung,Position,Straße geschäftlich,"
    "Straße geschäftlich 2,Straße geschäftlich 3,Ort geschäftlich,Region geschäftlich,Postleitzahl geschäftlich,"
    "Land/Region geschäftlich,Straße privat,Straße privat 2,Straße privat 3,Ort privat,Bundesland/Kanton privat,"
    "Postleitzahl privat,Land/Region privat,Weitere Straße,Weitere Straße 2,Weitere Straße 3,Weiterer Ort,"
    "Weiteres/r Bundesland/Kanton,Weitere Postleitzahl,Weiteres/e Land/Region,Telefon Assistent,Fax geschäftlich,"
    "Telefon geschäftlich,Telefon geschäftlich 2,Rückmeldung,Autotelefon,Telefon Firma,Fax privat,Telefon privat,"
    "Telefon privat 2,ISDN,Mobiltelefon,Weiteres Fax,Weiteres Telefon,Pager,Haupttelefon,Mobiltelefon 2,"
    "Telefon für Hörbehinderte,Telex,Abrechnungsinformationen,Benutzer 1,Benutzer 2,Benutzer 3,Benutzer 4,Beruf,"
    "Büro,E-Mail-Adresse,E-Mail-Typ,E-Mail: Angezeigter Name,E-Mail 2: Adresse,E-Mail 2: Typ,"
    "E-Mail 2: Angezeigter Name,E-Mail 3: Adresse,E-Mail 3: Typ,E-Mail 3: Angezeigter Name,Geburtstag,Geschlecht,"
    "Hobby,Initialen,Internet-Frei/Gebucht,Jahrestag,Kategorien,Kinder,Konto,Name des/der Vorgesetzten,Notizen,"
    "Organisations-Nr.,Ort,Partner,Postfach geschäftlich,Postfach privat,Priorität,Privat,Regierungs-Nr.,"
    "Reisekilometer,Sprache,Stichwörter,Vertraulichkeit,Verzeichnisserver,Webseite,Weiteres Postfach").split(",")
always = {"Geburtstag": "0.0.00", "Jahrestag": "0.0.00", "Geschlecht": "Nicht angegeben",
          "Priorität": "Normal", "Privat": "Aus", "Vertraulichkeit": "Normal"}
contacts = [
    {"Vorname": "Jürgen", "Nachname": "Weiß", "Firma": "Acme GmbH", "Telefon Firma": "0711 2000",
     "Mobiltelefon": "0170 1234567", "Notizen": "Bitte nur\r\nvormittags anrufen"},
    {"Vorname": "Eva", "Nachname": "Schmidt", "Haupttelefon": "0711 3000"},
    {"Vorname": "Nur", "Nachname": "Fax", "Fax geschäftlich": "0711 9"},
]
line = lambda values: ",".join('"' + v + '"' for v in values) + "\r\n"
text = line(header) + "".join(line(c.get(h, always.get(h, "")) for h in header) for c in contacts)
open("Outlook.CSV", "wb").write(text.encode("cp1252"))
open("Telefon.vcf", "wb").write((
    "BEGIN:VCARD\r\nVERSION:2.1\r\n"
    "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=59=C4=B1=6C=6D=61=7A;=41=79=C5=9F=65;;;\r\n"
    "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=41=79=C5=9F=65=20=59=C4=B1=6C=6D=61=7A=20=28=42=C3=BC=72=\r\n"
    "=6F=29\r\n"
    "TEL;CELL:0170 5550001\r\nTEL;WORK;FAX:0711 5550009\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Kopierer;;;;\r\nTEL;FAX:0711 5550010\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Schäuble;Jörg;;;\r\nFN:Jörg Schäuble\r\nORG:Stadtwerke;Vertr\r\n ieb\r\n"
    "item1.TEL;type=pref:+49 711 55\r\n 5 0002\r\nitem1.X-ABLabel:_$!<Mobile>!$_\r\n"
    "TEL;type=HOME;type=VOICE:07031 1\r\nEND:VCARD\r\n").encode("utf-8"))
PY

# Opens the file through the open dialog and waits for the preview.
preview_of() {
  e2e_keys ctrl+i
  e2e_find_box || { fail "no open dialog"; return 1; }
  xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
  sleep 0.5
  xdotool type --delay 20 "$(e2e_windows_folder)$1"
  e2e_keys Return
  sleep 1
  E2E_BOX=
}

# A cell's text; the probe writes it in Wine's ANSI code page, Windows-1252
# or UTF-8 as the locale makes it.
cell_is() {
  local expected=$1 got; shift
  got=$(e2e_probe cell "$@")
  [ "$got" = "$expected" ] || [ "$got" = "$(printf '%s' "$expected" | iconv -f utf-8 -t cp1252)" ] ||
    fail "cell $*: '$got', expected '$expected'"
}

expect_preview() {
  local got
  got=$(e2e_probe box)
  case "$got" in *"$1"*) ;; *) fail "the preview reads '$got', expected '$1'" ;; esac
}

e2e_start

say "Outlook: the company's number, not the flag; a fax-only contact stays out"
preview_of Outlook.CSV
expect_preview "mit Kopfzeile von Outlook (deutsch)"
expect_preview "2 von 3 Kontakten kommen in freie Eintr"
e2e_answer Return
e2e_probe_is "0711 2000" cell 5 1
cell_is "Weiß, Jürgen" 5 2
e2e_probe_is "0711 3000" cell 6 1
e2e_probe_is "Schmidt, Eva" cell 6 2
e2e_probe_is "" cell 7 1

say "Ctrl+Z takes the whole import back"
e2e_keys ctrl+z
for row in 5 6; do e2e_probe_is "" cell $row 1; e2e_probe_is "" cell $row 2; done

say "vCard: quoted-printable and folded lines, a name written in Latin letters, a fax-only card refused"
preview_of Telefon.vcf
expect_preview "vCard"
expect_preview "2 von 3 Kontakten kommen in freie Eintr"
if [ -n "${E2E_SHOT:-}" ]; then sleep 1; /usr/bin/import -window root "$E2E_SHOT"; fi
e2e_answer Return
e2e_probe_is "0170 5550001" cell 5 1
e2e_probe_is "Yilmaz, Ayse" cell 5 2
e2e_probe_is "+49 711 555 0002" cell 6 1
cell_is "Schäuble, Jörg" 6 2

say "Outlook again into what is left; Ctrl+S"
preview_of Outlook.CSV
expect_preview "2 von 3 Kontakten kommen in freie Eintr"
e2e_answer Return
e2e_keys ctrl+s
e2e_find_box || fail "no message after saving"
e2e_answer Return
e2e_close
e2e_speed_dial expected.kw '0:100;0711 1000;Müller Hans, Köln' '1:1101;110;Notruf' \
  '5:105;0170 5550001;Yilmaz, Ayse' '6:106;+49 711 555 0002;Schäuble, Jörg' \
  '7:107;0711 2000;Weiß, Jürgen' '8:108;0711 3000;Schmidt, Eva'
e2e_same Default.kw expected.kw
e2e_result
