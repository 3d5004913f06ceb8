#!/usr/bin/env bash
# A speed-dial file that cannot be opened at start: the message names the
# cause and offers "Andere Kurzwahldatei wählen …" beside "Beenden".
# Beenden (Escape) ends, and Rufdepot.ini stays for the next start; only a
# file truly absent from its folder deletes the settings. Choosing another
# file loads it, and Rufdepot.ini names it from then on.
source "$(dirname "$0")/harness.sh"
e2e_folder
e2e_speed_dial Default.kw
cp Default.kw original.kw
folder=$(e2e_windows_folder)

# Starts with the settings naming NAME in FOLDER; the one box must hold TEXT.
start_refused() {
  local what=$1 settings_folder=$2 name=$3 text=$4
  e2e_settings "$settings_folder" "$name"
  cp Rufdepot.ini expected.ini
  "$WINE64" "$E2E_EXE" </dev/null >/dev/null 2>&1 &
  E2E_PID=$!
  e2e_find_box 100 || { fail "$what: no message"; return 0; }
  local shown
  shown=$(e2e_probe box | iconv -f windows-1252 -t utf-8)
  [[ "$shown" == *"$text"* ]] || fail "$what: the message reads '$shown'"
  e2e_answer Escape
  e2e_wait_end
  [ -f Rufdepot.ini ] && e2e_same_settings Rufdepot.ini expected.ini || fail "$what: Rufdepot.ini was deleted"
  e2e_same Default.kw original.kw
}

# Held open by another program without sharing.
exec 8> >("$WINE64" "$(dirname "$E2E_EXE")/window_probe.exe" lock-file "${folder}Default.kw" hold >/dev/null 2>&1)
sleep 1.5
start_refused "locked" "$folder" Default.kw "wird gerade von einem anderen Programm benutzt"
exec 8>&-
sleep 1

mkdir Ordner.kw
start_refused "a folder" "$folder" Ordner.kw "ist ein Ordner, keine Kurzwahldatei"
start_refused "a drive not connected" 'Q:\Daten\' Default.kw "ist nicht erreichbar"

# Truly absent: the not-found message, and the next start is a first start.
e2e_settings "$folder" Fehlt.kw
"$WINE64" "$E2E_EXE" </dev/null >/dev/null 2>&1 &
E2E_PID=$!
e2e_find_box 100 || fail "absent: no message"
case "$(e2e_probe box)" in
  "Kurzwahldatei ${folder}Fehlt.kw nicht gefunden") ;;
  *) fail "absent: the message reads '$(e2e_probe box)'" ;;
esac
e2e_answer Escape
e2e_wait_end
[ ! -e Rufdepot.ini ] || fail "absent: Rufdepot.ini is still there"

# The file's folder renamed: Return chooses another file, the open-file
# dialog takes the file in its new folder, and it loads and is remembered.
mkdir Neu
e2e_speed_dial Neu/Default.kw '0:100;0800 1;Filiale Nord'
e2e_settings "${folder}Alt\\" Default.kw
"$WINE64" "$E2E_EXE" </dev/null >/dev/null 2>&1 &
E2E_PID=$!
e2e_find_box 100 || fail "renamed folder: no message"
case "$(e2e_probe box)" in
  *"${folder}Alt\\Default.kw ist nicht erreichbar"*) ;;
  *) fail "renamed folder: the message reads '$(e2e_probe box)'" ;;
esac
/usr/bin/import -window root "$REPO/build/start-failure.png" 2>/dev/null || true
e2e_answer Return
sleep 1
e2e_find_box 50 || fail "renamed folder: no open-file dialog"
xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
sleep 0.5
xdotool type --delay 20 "${folder}Neu\\Default.kw"
e2e_keys Return
e2e_find_window || fail "renamed folder: no main window after choosing"
e2e_probe wait-cell 0 1 "0800 1" >/dev/null || fail "renamed folder: the chosen file is not shown"
printf '%s\r\n%s\r\n' "${folder}Neu\\" Default.kw > expected.ini
e2e_same_settings Rufdepot.ini expected.ini
e2e_close
e2e_same_settings Rufdepot.ini expected.ini
e2e_result
