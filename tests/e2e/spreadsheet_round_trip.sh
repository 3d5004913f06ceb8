#!/usr/bin/env bash
# The round trip through a real spreadsheet program: Ctrl+E writes the
# workbook (first choice) and the CSV file (second); LibreOffice Calc opens
# each as a double click would and saves it as CSV ("Speichern unter");
# Ctrl+I takes that file into an emptied copy of the directory and Ctrl+S
# saves it. Through the workbook every entry comes back at its own code,
# byte for byte, pinned and emergency entries included; through the CSV
# file the spreadsheet has changed numbers: the preview leaves each of them
# for a tick, so that their entries stay empty and no entry comes back
# changed (none of the names turned into a formula either). The
# workbook's cells, read back by LibreOffice, are all text, each exactly as
# in the directory. Prints the round-trip figure of both forms.
source "$(dirname "$0")/harness.sh"
e2e_folder

command -v soffice >/dev/null || { fail "LibreOffice (soffice) is missing: scripts/lib.sh installs libreoffice-calc-nogui"; e2e_result; }

# Leading zeros, +49, 0049, 20 digits, umlauts, names a spreadsheet would
# take for formulas, pinned entries (1100 ...) and the emergency numbers.
e2e_speed_dial Default.kw \
  '0:100;07111234567;Müller, Jörg' '1:1101;110;Polizei' '2:1102;112;Feuerwehr' \
  '3:103;+4930123456789;Schäuble, Jürgen' '4:104;004971112345678;Weiß & Söhne' \
  '5:105;12345678901234567890;Zwanzig Ziffern' '6:106;0711 555;=Zentrale' \
  '7:107;0711 556;-Notdienst' '8:108;0711 557;@Büro' '9:109;0711 558;+49 Empfang' \
  '10:110;;' '11:111;;' '12:1112;**21;Fest "gepinnt"' '13:113;0170 1234567;Straße, Hof' \
  '14:114;030/123-45;Öztürk' '15:115;0049 711 1;' '16:116;;Nur Name' '17:117;+49 711/123-45;Schrägstrich' \
  '150:1250;0800 1234567;Service fest' '199:1299;112;Notruf'
cp Default.kw original.kw
# The emptied copy: every index kept, no number, no name.
python3 - <<'PY'
lines = open("original.kw", "rb").read().split(b"\r\n")[:-1]
open("emptied.kw", "wb").write(b"".join(l.split(b";")[0] + b";;\r\n" for l in lines))
PY
e2e_settings "$(e2e_windows_folder)" Default.kw

# LibreOffice headless, with a profile of its own, a time limit and one
# retry (its first start in a fresh profile sometimes ends without a file).
soffice_convert() {
  local target=$1 outdir=$2 file=$3 try; shift 3
  for try in 1 2; do
    rm -rf "$outdir"
    timeout 180 soffice --headless --norestore --nolockcheck -env:UserInstallation="file://$E2E_DIR/lo-profile" \
      "$@" --convert-to "$target" --outdir "$outdir" "$file" >soffice.log 2>&1 || true
    [ -n "$(ls "$outdir" 2>/dev/null)" ] && return 0
    say "LibreOffice gave no file (try $try): $(tail -c 300 soffice.log)"
  done
  return 1
}
# As "Speichern unter", "Text CSV": ';', '"', UTF-8.
readonly SAVE_CSV='csv:Text - txt - csv (StarCalc):59,34,76,1'

export_as() {  # export_as xlsx|csv: Ctrl+E, the type chosen in the dialog, Return
  e2e_keys ctrl+e
  e2e_find_box || { fail "no save dialog"; return; }
  xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
  sleep 0.5
  # The file name field has the focus, the type list is the next control:
  # the name typed without its ending, the type chosen, Return.
  if [ "$1" = csv ]; then
    e2e_keys ctrl+a
    xdotool type --delay 20 Default
    e2e_keys Tab Down shift+Tab
  fi
  e2e_keys Return
  sleep 1
  local got
  got=$(e2e_probe box)
  case "$got" in *"Default.$1 gespeichert"*) ;; *) fail "after the export the box reads '$got'" ;; esac
  e2e_answer Return
}

say "Ctrl+E: the workbook, then the CSV file"
e2e_start
export_as xlsx
export_as csv
e2e_close
e2e_same Default.kw original.kw
[ -f Default.xlsx ] && [ -f Default.csv ] || { fail "the export wrote no workbook or no CSV file"; e2e_result; }

say "LibreOffice reads the workbook's cells: every one text, each as in the directory"
soffice_convert fods cells Default.xlsx || fail "LibreOffice did not read the workbook"
python3 - cells/Default.fods original.kw <<'PY' || fail "the workbook's cells differ from the directory"
import sys, xml.etree.ElementTree as ET
T = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
O = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
X = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
expected = [["Kurzwahl", "Rufnummer", "Name"]]
for line in open(sys.argv[2], "rb").read().decode("cp1252").split("\r\n")[:-1]:
    index, number, name = line.split(";", 2)
    if number or name:
        expected.append([index, number, name])
rows, types = [], set()
for row in ET.parse(sys.argv[1]).getroot().iter(f"{{{T}}}table-row"):
    cells = []
    for cell in row.findall(f"{{{T}}}table-cell"):
        repeat = int(cell.get(f"{{{T}}}number-columns-repeated", "1"))
        text = "\n".join("".join(p.itertext()) for p in cell.findall(f"{{{X}}}p"))
        kind = cell.get(f"{{{O}}}value-type")
        if kind:
            types.add(kind)
        cells += [text] * min(repeat, 3)
    cells = (cells + ["", "", ""])[:3]
    if any(cells):
        rows.append(cells)
bad = [(e, g) for e, g in zip(expected, rows) if e != g]
print(f"workbook read back: {len(rows)} rows, cell types {sorted(types)}, "
      f"{len(expected) - len(bad)} of {len(expected)} rows as in the directory")
for e, g in bad[:10]:
    print("  expected", e, "read", g)
sys.exit(0 if types == {"string"} and not bad and len(rows) == len(expected) else 1)
PY

say "LibreOffice saves both as CSV"
soffice_convert "$SAVE_CSV" from-xlsx Default.xlsx || fail "LibreOffice did not save the workbook as CSV"
# A double click on a .csv: the text import with German number recognition
# and formulas evaluated, as Excel always does.
soffice_convert "$SAVE_CSV" from-csv Default.csv \
  --infilter='CSV:59,34,76,1,,1031,false,false,false,false,false,-1,true' || fail "LibreOffice did not open the CSV file"
cp from-xlsx/Default.csv Calc-from-xlsx.csv
cp from-csv/Default.csv Calc-from-csv.csv

import_into_emptied() {  # import_into_emptied FILE: Ctrl+I into the emptied directory, Übernehmen, Ctrl+S
  cp emptied.kw Default.kw
  e2e_start
  e2e_keys ctrl+i
  e2e_find_box || { fail "no open dialog"; return; }
  xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
  sleep 0.5
  xdotool type --delay 20 "$(e2e_windows_folder)$1"
  e2e_keys Return
  # The preview of some 200 rows takes its time on a busy machine.
  local got=
  for _ in $(seq 60); do
    got=$(e2e_probe box)
    case "$got" in *Kontakt*) break ;; esac
    sleep 0.5
  done
  say "the preview reads: $(head -1 <<<"$got")"
  e2e_answer Return
  e2e_keys ctrl+s
  e2e_find_box && { say "after Ctrl+S: $(e2e_probe box | head -1)"; e2e_answer Return; }
  e2e_close
}

# Prints "FORM: N of M entries back unchanged" and what differs. workbook:
# every entry back unchanged at its own code, and the file byte for byte.
# csv: every entry back unchanged or, where the spreadsheet changed its
# number, left empty; the names that look like formulas came back.
round_trip_figure() {
  python3 - "$@" <<'PY'
import sys
form, got_path = sys.argv[1], sys.argv[2]
read = lambda p: [l.split(";", 2) for l in open(p, "rb").read().decode("cp1252").split("\r\n")[:-1]]
original, got = read("original.kw"), read(got_path)
if len(got) != len(original):
    sys.exit(f"{got_path} has {len(got)} lines, not {len(original)}")
filled = [k for k, (i, n, m) in enumerate(original) if n or m]
same = [k for k in filled if got[k] == original[k]]
print(f"round trip through LibreOffice, {form}: {len(same)} of {len(filled)} entries back unchanged")
faults = []
if form == "workbook":
    for k in filled:
        if got[k] != original[k]:
            faults.append(f"{';'.join(original[k])!r} came back as {';'.join(got[k])!r}")
else:
    # A number the spreadsheet changed is not taken without a tick: its
    # entry stays empty; no entry comes back changed.
    left = [k for k in filled if got[k] != original[k] and got[k][1:] == ["", ""]]
    print(f"  {len(left)} left empty (the number changed by the spreadsheet, not taken without a tick)")
    for k in filled:
        if got[k] != original[k]:
            print(f"  {';'.join(original[k])!r} came back as {';'.join(got[k])!r}")
        if got[k] != original[k] and k not in left:
            faults.append(f"an entry came back changed: {';'.join(original[k])!r} as {';'.join(got[k])!r}")
        if original[k][2][:1] in "=+-@" and original[k][2] and got[k][2] != original[k][2]:
            faults.append(f"a name like a formula did not come back: {';'.join(original[k])!r}")
if form == "workbook" and open(got_path, "rb").read() != open("original.kw", "rb").read():
    faults.append(f"{got_path} differs from the original byte for byte")
for f in faults:
    print("  FAULT:", f)
sys.exit(1 if faults else 0)
PY
}

say "Ctrl+I of the workbook's CSV into the emptied directory: every entry back"
import_into_emptied Calc-from-xlsx.csv
cp Default.kw after-xlsx.kw
round_trip_figure workbook after-xlsx.kw || fail "the round trip through the workbook changed or lost entries"

say "Ctrl+I of the CSV file the spreadsheet saved: what it changed is left for a tick, the rest comes back as it was"
import_into_emptied Calc-from-csv.csv
cp Default.kw after-csv.kw
round_trip_figure csv after-csv.kw || fail "an entry came back changed through the CSV file"
e2e_result
