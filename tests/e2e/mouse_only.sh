#!/usr/bin/env bash
# A user with the mouse alone: chooses a row, clears another from its
# right-click menu, takes that back from the menu bar, clears a third,
# saves and exports from the menu bar and ends with Datei, Beenden. Not a
# key is pressed. The speed-dial file and the workbook hold exactly that.
source "$(dirname "$0")/harness.sh"
e2e_folder
e2e_one_day

e2e_speed_dial Default.kw
e2e_settings "$(e2e_windows_folder)" Default.kw
e2e_speed_dial expected.kw '4:104;;'
python3 - <<'PY'
lines = ["Kurzwahl;Rufnummer;Name"]
for raw in open("expected.kw", "rb").read().decode("cp1252").split("\r\n")[:-1]:
    index, number, name = raw.split(";")
    if number or name:
        lines.append(f"{index};{number};{name}")
open("expected.rows", "wb").write("".join(l + "\n" for l in lines).encode("utf-8"))
PY

# The workbook's cells, row by row, as the export's ';' lines.
workbook_rows() {
  python3 - "$1" <<'PY'
import re, sys, zipfile
from xml.etree import ElementTree
ns = {"s": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
sheet = ElementTree.fromstring(zipfile.ZipFile(sys.argv[1]).read("xl/worksheets/sheet1.xml"))
for row in sheet.iterfind(".//s:sheetData/s:row", ns):
    cells = {}
    for cell in row.iterfind("s:c", ns):
        column = re.match(r"[A-Z]+", cell.get("r")).group(0)
        cells[column] = "".join(t.text or "" for t in cell.iterfind(".//s:t", ns))
    sys.stdout.write(";".join(cells.get(c, "") for c in "ABC") + "\n")
PY
}

# The menus at 96 DPI under Wine: the bar's headings just above the client
# area; an open menu a frame, then its items one below the other, lines
# thinner than words. (Another process cannot ask for a menu's items.)
BAR_X=(20 81 146 183)
BAR_Y=-10
MENU_FRAME=3
MENU_ITEM=17
MENU_LINE=9

at() { local x y; read -r x y < <(e2e_probe "$@") || { fail "no place for $*"; return 1; }; echo "$x $y"; }
click_row() { local p; p=$(at row-centre "$1") && e2e_click $p; }
right_click_row() {
  local p; p=$(at row-centre "$1") || return
  e2e_point $p
  xdotool click 3
  sleep 0.5
}
open_bar_menu() { e2e_click "${BAR_X[$1]}" "$BAR_Y"; sleep 0.3; }
# Clicks the item of the open menu that has items words above it and lines lines.
click_menu_item() {
  local items=$1 lines=$2 left top right bottom
  read -r left top right bottom < <(e2e_probe menu-rect) || { fail "no menu open"; return; }
  e2e_click $((left + 30)) $((top + MENU_FRAME + items * MENU_ITEM + lines * MENU_LINE + MENU_ITEM / 2))
}
click_box_button() {
  local p
  for _ in $(seq 50); do p=$(e2e_probe box-button "${1:-1}") && break; sleep 0.2; done
  [ -n "$p" ] || { fail "no box with button ${1:-1}"; return; }
  e2e_click $p
  sleep 0.5
}

e2e_start
e2e_probe wait-rows 200 >/dev/null || fail "the rows did not appear"

say "a click chooses a row"
click_row 2
e2e_probe_is 102 field 1

say "the right click chooses row 3, its menu clears it"
right_click_row 3
e2e_probe_is 103 field 1
click_menu_item 1 0  # Leeren
e2e_probe_is "" cell 3 1

say "Bearbeiten, Rückgängig brings it back"
open_bar_menu 1
click_menu_item 0 0
e2e_probe_is "0711 1003" cell 3 1

say "row 4 cleared from its menu, then Datei, Speichern"
right_click_row 4
click_menu_item 1 0
e2e_probe_is "" cell 4 1
open_bar_menu 0
click_menu_item 1 0  # Speichern
click_box_button 1   # the message that it was saved

say "Datei, Exportieren: the suggested name, Speichern"
open_bar_menu 0
click_menu_item 4 1  # Exportieren, below Liste drucken and Drucken
click_box_button 1   # the save dialog's Speichern
got=$(e2e_probe box)
case "$got" in *"Default.xlsx gespeichert"*) ;; *) fail "after the export the box reads '$got'" ;; esac
click_box_button 1

say "Datei, Beenden: nothing left to ask"
open_bar_menu 0
click_menu_item 7 3  # Beenden, below the recent file and its line
e2e_wait_end

e2e_same Default.kw expected.kw
workbook_rows Default.xlsx > got.rows || fail "Default.xlsx is no workbook"
e2e_same got.rows expected.rows
e2e_result
