#!/usr/bin/env bash
# Editing the directory in a spreadsheet and bringing the edits back: Ctrl+E
# writes the workbook; LibreOffice Calc, driven through its Python bridge,
# edits it as a user would (types over three numbers and a name, deletes a
# row, adds two contacts at free codes, sorts the sheet by name) and saves
# it as .xlsx, as .ods and as CSV. Ctrl+I reads each back into the directory
# as it was before the export, Return takes the preview, Ctrl+S saves: each
# time the speed-dial file holds exactly the edits, at their codes; the
# deleted row's entry stays, since a row missing from the sheet clears
# nothing unless its tick is set. A last save that changes the pinned
# entry too brings the question first, and "Nein" keeps that entry alone.
# Prints the keys the user pressed.
source "$(dirname "$0")/harness.sh"
e2e_folder

command -v soffice >/dev/null || { fail "LibreOffice (soffice) is missing: scripts/lib.sh installs libreoffice-calc-nogui"; e2e_result; }
/usr/bin/python3 -c 'import uno' 2>/dev/null || { fail "the Python bridge of LibreOffice is missing: scripts/lib.sh installs python3-uno"; e2e_result; }

# LibreOffice starts slowly: it starts now, with a profile of its own, and
# the export runs meanwhile. One session serves all three saves. The profile
# is made by a start of its own first: the first start in a fresh profile
# restarts the office, which drops (or crashes) a bridge connected to it.
PIPE="rufdepot_calc_$$"
LO_ARGS=(--headless --invisible --norestore --nolockcheck --nodefault -env:UserInstallation="file://$E2E_DIR/lo-profile")
(soffice "${LO_ARGS[@]}" --terminate_after_init; exec soffice "${LO_ARGS[@]}" --accept="pipe,name=$PIPE;urp;") \
  </dev/null >soffice.log 2>&1 &
SOFFICE_PID=$!
e2e_at_exit 'for p in $(pgrep -P $SOFFICE_PID) $SOFFICE_PID; do kill $p 2>/dev/null || true; done'

# A filled directory with two free codes (120, 121), a pinned entry and the
# emergency numbers, which the edits leave alone.
e2e_speed_dial Default.kw \
  '0:100;07111234567;Zentrale' '1:1101;0711 1001;Pforte fest' '2:102;110;Polizei' '3:103;112;Feuerwehr' \
  '5:105;0711 1005;Lager' '20:120;;' '21:121;;' '40:140;0711 1040;Weiß & Söhne' '60:160;0711 1060;Müller'
cp Default.kw original.kw
e2e_settings "$(e2e_windows_folder)" Default.kw
# What each import must give: the three numbers and the name changed in
# place, the two contacts at their codes, 130 (its row deleted) kept.
e2e_speed_dial expected.kw \
  '0:100;07111234567;Zentrale' '1:1101;0711 1001;Pforte fest' '2:102;110;Polizei' '3:103;112;Feuerwehr' \
  '5:105;07115550105;Lager' '20:120;0711 1200;Neu, Anna' '21:121;089 121121;Neu, Bernd' \
  '40:140;+49 711 4040;Weiß & Söhne' '60:160;0711 1060;Müller, Jörg' '77:177;0171 7777777;Teilnehmer 77'

KEYS=0  # keys the user presses, typing aside
keys() { KEYS=$((KEYS + $#)); e2e_keys "$@"; }

say "Ctrl+E: the workbook (the dialog's first type)"
e2e_start
keys ctrl+e
e2e_find_box || fail "no save dialog"
xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
sleep 0.5
keys Return
sleep 1
case "$(e2e_probe box)" in *"Default.xlsx gespeichert"*) ;; *) fail "after the export the box reads '$(e2e_probe box)'" ;; esac
E2E_BOX=
e2e_find_box && { xdotool windowfocus "$E2E_BOX" 2>/dev/null || true; keys Return; E2E_BOX=; }
e2e_close
EXPORT_KEYS=$KEYS
[ -f Default.xlsx ] || { fail "the export wrote no workbook"; e2e_result; }

say "LibreOffice Calc: three numbers and a name typed over, a row deleted, two added, sorted by name, saved three ways"
/usr/bin/python3 - "$PIPE" "$E2E_DIR" <<'PY' || fail "LibreOffice did not edit and save the sheet"
import sys, time
import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.table import TableSortField

pipe, folder = sys.argv[1], sys.argv[2]

def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p

local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
url = lambda name: uno.systemPathToFileUrl(f"{folder}/{name}")

def connect():
    for _ in range(300):
        try:
            ctx = resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
            smgr = ctx.ServiceManager
            return smgr.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        except Exception:
            time.sleep(0.2)
    sys.exit("no connection to LibreOffice")


def edit_and_save(desktop):
    doc = desktop.loadComponentFromURL(url("Default.xlsx"), "_blank", 0, (prop("Hidden", True),))
    sheet = doc.Sheets.getByIndex(0)

    # Calc's own typing (the EnterString dispatch) ends a headless office a
    # moment later: the cell gets what typing gives it, by Calc's rule that
    # a cell of the text format ("@", the export's columns) takes the typed
    # characters as text, any other cell reads them as a number or formula.
    text_format = uno.getConstantByName("com.sun.star.util.NumberFormat.TEXT")

    def type_into(cell, text):
        target = sheet.getCellRangeByName(cell)
        if doc.NumberFormats.getByKey(target.NumberFormat).Type & text_format:
            target.setString(text)
        else:
            target.setFormula(text)

    def row_of(code):  # the sheet's row (from 1) whose Kurzwahl cell holds code
        for r in range(1, 400):
            if sheet.getCellByPosition(0, r).getString() == code:
                return r + 1
        sys.exit(f"no row for {code}")

    type_into(f"B{row_of('105')}", "07115550105")
    type_into(f"B{row_of('140')}", "+49 711 4040")
    type_into(f"B{row_of('177')}", "0171 7777777")
    type_into(f"C{row_of('160')}", "Müller, Jörg")
    # Zeilen löschen.
    sheet.Rows.removeByIndex(row_of("130") - 1, 1)
    last = 1
    while sheet.getCellByPosition(0, last).getString():
        last += 1
    for offset, (code, number, name) in enumerate([("120", "0711 1200", "Neu, Anna"), ("121", "089 121121", "Neu, Bernd")]):
        row = last + 1 + offset
        type_into(f"A{row}", code)
        type_into(f"B{row}", number)
        type_into(f"C{row}", name)
    # Daten › Sortieren: by the name, the header row kept on top.
    field = TableSortField()
    field.Field, field.IsAscending, field.IsCaseSensitive = 2, True, False
    table = sheet.getCellRangeByName(f"A1:C{last + 2}")
    sort = table.createSortDescriptor()
    for p in sort:
        if p.Name == "SortFields":
            p.Value = uno.Any("[]com.sun.star.table.TableSortField", (field,))
        if p.Name == "ContainsHeader":
            p.Value = True
    uno.invoke(table, "sort", (sort,))

    # Feuerwehr, Lager, Müller, Neu, Neu, Pforte, Polizei ... Weiß, Zentrale.
    order = [row_of(code) for code in ("103", "105", "160", "120", "121", "1101", "102", "140", "100")]
    if order != sorted(order):
        sys.exit(f"the sheet is not sorted by name: rows {order}")
    for cell, expected in (("105", "07115550105"), ("120", "0711 1200")):
        number = sheet.getCellByPosition(1, row_of(cell) - 1)
        if number.getString() != expected:
            sys.exit(f"the cell of {cell} reads {number.getString()!r}, typed {expected!r}")

    doc.storeAsURL(url("Edited.xlsx"), (prop("FilterName", "Calc Office Open XML"),))
    doc.storeAsURL(url("Edited.ods"), (prop("FilterName", "calc8"),))
    # "Text CSV" as Calc offers it: ';', '"', UTF-8.
    doc.storeAsURL(url("Edited.csv"), (prop("FilterName", "Text - txt - csv (StarCalc)"), prop("FilterOptions", "59,34,76,1")))
    # And once more with the pinned entry's number typed over too.
    type_into(f"B{row_of('1101')}", "0711 9999")
    doc.storeAsURL(url("Pinned.xlsx"), (prop("FilterName", "Calc Office Open XML"),))
    doc.close(True)


# The first start in a fresh profile may restart the office once, taking
# the bridge with it: connect and edit again then.
for attempt in (1, 2, 3):
    desktop = connect()
    try:
        edit_and_save(desktop)
        break
    except SystemExit:
        raise
    except Exception as e:
        print(f"LibreOffice went away (try {attempt}): {e}", file=sys.stderr)
        time.sleep(1)
else:
    sys.exit("LibreOffice did not stay for the edits")
try:
    desktop.terminate()
except Exception:
    pass  # the bridge goes with the office
PY
# The office ends on terminate; after a failure it is ended here.
for _ in $(seq 50); do kill -0 $SOFFICE_PID 2>/dev/null || break; sleep 0.2; done
for p in $(pgrep -P $SOFFICE_PID) $SOFFICE_PID; do kill $p 2>/dev/null || true; done

# Ctrl+I of FILE into the directory as it was, Return on the preview (whose
# counts begin with COUNTS), Ctrl+S: the speed-dial file must then hold
# exactly expected.kw. With ASKED, the question before a pinned entry is
# changed must come, naming it as ASKED says, and Return answers it "Nein".
import_edited() {
  local file=$1 counts=$2 asked=${3:-} got=
  cp original.kw Default.kw
  KEYS=0
  e2e_start
  keys ctrl+i
  e2e_find_box || { fail "no open dialog"; return; }
  xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
  sleep 0.5
  xdotool type --delay 20 "$(e2e_windows_folder)$file"
  keys Return
  for _ in $(seq 60); do
    got=$(e2e_probe box)
    case "$got" in *" neu, "*) break ;; esac  # the update's counts: the preview is up
    sleep 0.5
  done
  E2E_BOX=
  case "$got" in
    *"$counts"*"1 Eintrag ist nicht in der Tabelle und bleibt"*) ;;
    *) fail "$file: the preview reads '$got'" ;;
  esac
  e2e_find_box && { xdotool windowfocus "$E2E_BOX" 2>/dev/null || true; keys Return; }
  E2E_BOX=
  sleep 0.5
  if [ -n "$asked" ]; then
    got=
    for _ in $(seq 20); do
      got=$(e2e_probe box)
      [ -n "$got" ] && break
      sleep 0.3
    done
    case "$got" in *"$asked"*"Trotzdem "*) ;; *) fail "$file: instead of the question the box reads '$got'" ;; esac
    e2e_answer Return
  fi
  xdotool windowfocus "$E2E_WINDOW" 2>/dev/null || true
  keys ctrl+s
  e2e_find_box && { xdotool windowfocus "$E2E_BOX" 2>/dev/null || true; keys Return; }
  E2E_BOX=
  e2e_close
  cmp -s Default.kw expected.kw || {
    fail "$file: the speed-dial file differs from the edits"
    diff <(tr -d '\r' <expected.kw) <(tr -d '\r' <Default.kw) | head -20 >&2
  }
}

for file in Edited.xlsx Edited.ods Edited.csv; do
  [ -f "$file" ] || { fail "LibreOffice saved no $file"; continue; }
  say "Ctrl+I of $file, Return, Ctrl+S"
  import_edited "$file" "2 neu, 4 "
done
say "keys for the round trip, typing aside: $EXPORT_KEYS for Ctrl+E, $KEYS for Ctrl+I (together $((EXPORT_KEYS + KEYS)))"

# The pinned entry changed as well: asked first; Return ("Nein") keeps it,
# and the rest of the edits is taken all the same.
say "Ctrl+I of Pinned.xlsx: the question names 1101, Nein keeps it"
import_edited Pinned.xlsx "2 neu, 5 " "1101 (fest): 0711 1001, Pforte fest "
e2e_result
