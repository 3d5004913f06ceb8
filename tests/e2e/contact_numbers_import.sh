#!/usr/bin/env bash
# Ctrl+I with numbers as address books really write them: Outlook's German
# export with its own notation "+49 (711) ...", users' "(0)" and brackets, a
# no-break space, a number the directory holds in another notation and a
# fax-only contact; then a vCard folded in the middle of a UTF-8 letter, with
# an accent written as a separate mark and a tel: extension. The preview says
# what comes; the saved file holds the numbers as the rows showed them.
source "$(dirname "$0")/harness.sh"
e2e_folder

e2e_speed_dial Default.kw '5:105;;' '6:106;;' '7:107;;' '8:108;;' '9:109;;' '10:110;;'
e2e_settings "$(e2e_windows_folder)" Default.kw

python3 - <<'PY'
header = ("Anrede,Vorname,Weitere Vornamen,Nachname,Suffix,Firma,Abteilung,Position,Straße geschäftlich,"
    "Ort geschäftlich,Postleitzahl geschäftlich,Telefon Assistent,Fax geschäftlich,Telefon geschäftlich,"
    "Telefon geschäftlich 2,Rückmeldung,Autotelefon,Telefon Firma,Fax privat,Telefon privat,Telefon privat 2,"
    "ISDN,Mobiltelefon,Weiteres Fax,Weiteres Telefon,Pager,Haupttelefon,Mobiltelefon 2,"
    "Telefon für Hörbehinderte,E-Mail-Adresse,E-Mail-Typ,Geburtstag,Geschlecht,Kategorien,Notizen,"
    "Priorität,Privat,Vertraulichkeit").split(",")
always = {"Geburtstag": "0.0.00", "Geschlecht": "Nicht angegeben", "Priorität": "Normal", "Privat": "Aus",
          "Vertraulichkeit": "Normal"}
contacts = [
    {"Vorname": "Hans", "Nachname": "Müller", "Telefon geschäftlich": "+49 (711) 1234567",
     "Mobiltelefon": "0170 1"},
    {"Vorname": "Eva", "Nachname": "Schmidt", "Telefon geschäftlich": "+49 (0)711 123-45"},
    {"Vorname": "Karl", "Nachname": "Klein", "Telefon privat": "(0711) 98 76 5"},
    {"Vorname": "Anna", "Nachname": "Weiß", "Mobiltelefon": "0170\u00a01234567"},
    {"Vorname": "Jörg", "Nachname": "Berg", "Telefon geschäftlich": "+49 711 1003"},
    {"Vorname": "Nur", "Nachname": "Fax", "Fax geschäftlich": "0711 9", "E-Mail-Adresse": "fax@firma.de"},
]
line = lambda values: ",".join('"' + v + '"' for v in values) + "\r\n"
text = line(header) + "".join(line(c.get(h, always.get(h, "")) for h in header) for c in contacts)
open("Outlook.CSV", "wb").write(text.encode("cp1252"))
# Folded at 75 octets as the vCard standard says, which may split a letter.
card = lambda *lines: "".join(l + "\r\n" for l in lines).encode("utf-8")
open("Adressen.vcf", "wb").write(
    b"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Sch\xc3\r\n \xa4uble;J\xc3\xb6rg;;;\r\n"
    b"FN:J\xc3\xb6rg Sch\xc3\xa4\r\n uble\r\nTEL;TYPE=WORK,VOICE:+49 (711) 55\r\n 5-0\r\nEND:VCARD\r\n" +
    card("BEGIN:VCARD", "VERSION:4.0", "N:Roth;Rene\u0301;;;", "FN:Rene\u0301 Roth",
         "TEL;VALUE=uri;TYPE=cell:tel:+49-170-1000",
         "TEL;VALUE=uri;TYPE=work:tel:+49-711-4567;ext=23", "END:VCARD"))
PY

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

expect_preview() {
  local got
  got=$(e2e_probe box)
  case "$got" in *"$1"*) ;; *) fail "the preview reads '$got', expected '$1'" ;; esac
}

e2e_start

say "Outlook: its notation and users' are taken as the telephone system dials them; a number held already is not"
preview_of Outlook.CSV
expect_preview "mit Kopfzeile von Outlook (deutsch)"
expect_preview "4 von 6 Kontakten kommen in freie Eintr"
expect_preview "2 werden nicht"
e2e_answer Return
e2e_probe_is "+49 711 1234567" cell 5 1
e2e_probe_is "+49 711 123-45" cell 6 1
e2e_probe_is "0711 98 76 5" cell 7 1
e2e_probe_is "0170 1234567" cell 8 1
e2e_probe_is "" cell 9 1

say "vCard: a fold inside a letter, a separate accent, the office line with its extension"
preview_of Adressen.vcf
expect_preview "vCard"
expect_preview "2 von 2 Kontakten kommen in freie Eintr"
e2e_answer Return
e2e_probe_is "+49 711 555-0" cell 9 1
e2e_probe_is "+49-711-4567-23" cell 10 1

e2e_keys ctrl+s
e2e_find_box || fail "no message after saving"
e2e_answer Return
e2e_close
e2e_speed_dial expected.kw '5:105;+49 711 1234567;Müller, Hans' '6:106;+49 711 123-45;Schmidt, Eva' \
  '7:107;0711 98 76 5;Klein, Karl' '8:108;0170 1234567;Weiß, Anna' '9:109;+49 711 555-0;Schäuble, Jörg' \
  '10:110;+49-711-4567-23;Roth, René'
e2e_same Default.kw expected.kw
e2e_result
