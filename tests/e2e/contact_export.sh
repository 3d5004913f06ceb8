#!/usr/bin/env bash
# Ctrl+E with a typed ending: "Kontakte.vcf", "Telefonbuch.xml" and
# "export.csv" typed while the dialog shows the workbook type each appear
# under exactly that name, in their form. The vCards are read by an
# independent reader (python3-vobject), the router's phone book by Python's
# XML parser: every entry with a number once, with its name and number;
# 110, 112 and entries without a number are left out.
source "$(dirname "$0")/harness.sh"
e2e_folder

e2e_speed_dial Default.kw '0:100;0711 1000;Müller, Hans' '1:1101;0711 555;Zentrale & Empfang <Nord>' \
  '2:102;;' '3:103;;Nur ein Name' '10:110;110;Polizei' '12:112;112;Feuerwehr' \
  "196:296;$(printf '%0100d' 7);Langer Anschluss, mit einem Namen, der über 75 Zeichen hinausgeht: äöüß"
e2e_settings "$(e2e_windows_folder)" Default.kw
cp Default.kw loaded.kw

export_as() {
  e2e_keys ctrl+e
  e2e_find_box || { fail "no save dialog for $1"; return; }
  xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
  sleep 0.5
  e2e_keys End shift+Home
  xdotool type --delay 20 "$(e2e_windows_folder)$1"
  e2e_keys Return
  sleep 1
  got=$(e2e_probe box)
  case "$got" in *"$1 gespeichert"*) ;; *) fail "after exporting $1 the box reads '$got'" ;; esac
  e2e_answer Return
}

say "Ctrl+E: Kontakte.vcf, Telefonbuch.xml and export.csv typed while the workbook type is shown"
e2e_start
export_as Kontakte.vcf
export_as Telefonbuch.xml
export_as export.csv
e2e_close
for f in Kontakte.vcf Telefonbuch.xml export.csv; do [ -f "$f" ] || fail "$f did not appear"; done
ls *.xlsx >/dev/null 2>&1 && fail "a workbook was written: $(ls *.xlsx)"
head -c 3 export.csv | cmp -s - <(printf '\xef\xbb\xbf') || fail "export.csv is not the CSV form"
e2e_same Default.kw loaded.kw

# Debian's python3-vobject belongs to its own Python, whatever else is on PATH.
/usr/bin/python3 - <<'PY' || fail "the vCards or the phone book differ from the directory"
import sys, vobject, xml.etree.ElementTree as ET
entries = {}
for raw in open("Default.kw", "rb").read().decode("cp1252").split("\r\n")[:-1]:
    index, number, name = (raw.split(";") + ["", ""])[:3]
    if number and number not in ("110", "112"):
        entries[number] = (name, index[-3:])
faults = []
data = open("Kontakte.vcf", "rb").read()
if any(len(line) > 75 for line in data.split(b"\r\n")):
    faults.append("a vCard line over 75 octets")
if b"\n" in data.replace(b"\r\n", b""):
    faults.append("a line not ended by CR LF")
cards = {}
for card in vobject.readComponents(data.decode("utf-8")):
    if card.version.value != "3.0":
        faults.append("not version 3.0")
    n = card.n.value
    name = f"{n.family}, {n.given}" if n.family and n.given else card.fn.value
    cards[card.tel.value] = (name, card.note.value)
for number, (name, code) in entries.items():
    if cards.get(number) != (name, "Kurzwahl " + code):
        faults.append(f"vCard of {number}: {cards.get(number)!r}, expected {(name, 'Kurzwahl ' + code)!r}")
if len(cards) != len(entries):
    faults.append(f"{len(cards)} vCards for {len(entries)} entries")
root = ET.parse("Telefonbuch.xml").getroot()
book = root.find("phonebook")
if root.tag != "phonebooks" or book is None or book.get("name") != "Kurzwahl":
    faults.append("not <phonebooks><phonebook name=\"Kurzwahl\">")
contacts = [(c.findtext("telephony/number"), c.findtext("person/realName")) for c in book.iter("contact")]
if sorted(contacts) != sorted((number, name) for number, (name, _) in entries.items()):
    faults.append(f"phone book contacts: {contacts!r}")
for f in faults:
    print(f)
sys.exit(1 if faults else 0)
PY
e2e_result
