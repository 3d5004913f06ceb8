#!/usr/bin/env bash
# Datei > Drucken (Ctrl+Shift+P) on a real printer: CUPS with its PDF queue
# as the default, which Wine lists. Enter in the choice of order and columns
# and Enter in the system's print dialog print the list; the PDF's text
# holds every entry with a number on one line with its number and code, in
# German order, a long number continued below, "Seite x von y" on every
# page, and as many pages as the foot predicts. Two columns take fewer
# pages. The first page as a picture goes beside the exe.
source "$(dirname "$0")/harness.sh"
ensure_printer || { say "skipped: no CUPS printer (needs root to start cupsd)"; exit 77; }
e2e_folder
e2e_one_day
PDF_FOLDER="$HOME/PDF"
SHOTS=$(dirname "$E2E_EXE")

e2e_speed_dial Default.kw '0:100;0711 1000;Zander, Otto' '1:1101;0711 555;Zentrale' \
  '2:102;0711 2;Ärztehaus Süd' '3:103;;' '4:104;;Nur ein Name' '5:105;0170 5;weiß, Jürgen' \
  '6:106;0711 6;Özdemir, Ayse' '10:110;110;Polizei' '12:112;112;Feuerwehr' \
  "196:296;$(printf '%0100d' 7);Langer Anschluss" \
  '7:107;0711 7;Ein Name, der viel zu lang für seine Spalte ist und dort nicht hineinpasst, gar nicht'
e2e_settings "$(e2e_windows_folder)" Default.kw
cp Default.kw loaded.kw

# Prints with the choice dialog's keys before its Enter; the new PDF's path.
print_list() {
  local marker=$E2E_DIR/marker id pdf
  touch "$marker"
  sleep 1
  xdotool windowfocus "$E2E_WINDOW" 2>/dev/null || true
  e2e_keys ctrl+shift+p
  id=$(xdotool search --sync --onlyvisible --name '^Drucken$' | head -1)
  [ -n "$id" ] || { fail "no choice of order and columns"; return 1; }
  xdotool windowfocus "$id" 2>/dev/null || true
  e2e_keys "$@" Return
  for _ in $(seq 50); do xdotool getwindowname "$id" >/dev/null 2>&1 || break; sleep 0.1; done
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name '^(Print|Drucken)$' 2>/dev/null | head -1)
    [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || { fail "no print dialog"; return 1; }
  sleep 1
  xdotool windowfocus "$id" 2>/dev/null || true
  e2e_keys Return
  for _ in $(seq 150); do
    pdf=$(find "$PDF_FOLDER" -name '*.pdf' -newer "$marker" 2>/dev/null | head -1)
    # cups-pdf writes the file in one go; wait until pdfinfo can read it.
    [ -n "$pdf" ] && pdfinfo "$pdf" >/dev/null 2>&1 && { echo "$pdf"; return 0; }
    sleep 0.4
  done
  fail "no PDF arrived in $PDF_FOLDER"
  return 1
}

say "Ctrl+Shift+P, Enter, Enter: by name in one column"
e2e_start
pdf=$(print_list) || true
if [ -n "$pdf" ]; then
  pdftotext -layout "$pdf" one.txt
  pdftoppm -png -r 60 -f 1 -l 1 "$pdf" "$SHOTS/printed-page"
  cp "$pdf" one.pdf
  python3 - one.txt "$(pdfinfo one.pdf | sed -n 's/^Pages: *//p')" <<'PY' || fail "the printed list is not as the directory"
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
pages = int(sys.argv[2])
entries = []
for raw in open("Default.kw", "rb").read().decode("cp1252").split("\r\n")[:-1]:
    index, number, name = (raw.split(";") + ["", ""])[:3]
    if number:
        entries.append((name, number, index[-3:]))
def key(e):
    k = e[0].lower().replace("ä", "a").replace("ö", "o").replace("ü", "u").replace("ß", "ss")
    return (k.encode("cp1252", "replace"), int(e[2]))
expected = sorted(entries, key=key)
lines = [l.strip() for l in text.splitlines()]
found = []
faults = []
for name, number, code in expected:
    shown = name if len(name) < 40 else None
    for n, line in enumerate(lines):
        if re.search(r"\s" + code + r"( fest)?$", line) and (shown is None or line.startswith(shown + " ")):
            if shown is None and not line.startswith(name[:20]):
                continue
            found.append(n)
            if len(number) <= 30:
                if number not in line:
                    faults.append(f"{code}: number {number!r} not on its line {line!r}")
            else:
                rest = "".join(lines[n + 1:n + 6])
                digits = re.sub(r"\D", "", line[len(name):].rsplit(code, 1)[0]) + re.sub(r"\D", "", rest)
                if not digits.startswith(number):
                    faults.append(f"{code}: the long number is not continued below: {line!r}")
            if shown is None and "…" not in line:
                faults.append(f"{code}: the long name is not shortened with an ellipsis: {line!r}")
            break
    else:
        faults.append(f"{code} {name!r}: no line")
if found != sorted(found):
    faults.append("the entries are not in German order")
if not re.search(r"^Zentrale +0711 555 +101 fest$", text, re.M):
    faults.append("the pinned entry is not shown as 101 fest")
if "Nur ein Name" in text:
    faults.append("an entry without a number is printed")
for p in range(1, pages + 1):
    if f"Seite {p} von {pages}" not in text:
        faults.append(f"no 'Seite {p} von {pages}'")
if f"Seite {pages + 1} von" in text:
    faults.append("a page the PDF does not have")
if "Kurzwahlnummern der ETS2106: Default.kw" not in text:
    faults.append("no title with the file's name")
for f in faults:
    print(f)
print(f"one column: {len(expected)} entries on {pages} pages", file=sys.stderr)
sys.exit(1 if faults else 0)
PY
fi

say "Ctrl+Shift+P, zwei Spalten, Enter, Enter: fewer pages"
pdf2=$(print_list alt+z) || true
if [ -n "$pdf2" ]; then
  one=$(pdfinfo one.pdf | sed -n 's/^Pages: *//p')
  two=$(pdfinfo "$pdf2" | sed -n 's/^Pages: *//p')
  pdftotext -layout "$pdf2" two.txt
  say "pages for $(grep -c ';0\|;+\|;[0-9]' Default.kw) numbered entries: one column $one, two columns $two"
  grep -q "Seite $two von $two" two.txt || fail "two columns: no 'Seite $two von $two'"
  ((two < one)) || fail "two columns take $two pages, one column $one"
fi
e2e_same Default.kw loaded.kw
e2e_close
e2e_same Default.kw loaded.kw
e2e_result
