#!/usr/bin/env bash
# A speed-dial file that is there but cannot be opened at start: the
# message names the cause, the program ends, and Rufdepot.ini stays for the
# next start. Only a file truly absent from its folder runs the not-found
# flow, which deletes the settings.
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
  e2e_answer Return
  e2e_wait_end
  [ -f Rufdepot.ini ] && e2e_same Rufdepot.ini expected.ini || fail "$what: Rufdepot.ini was deleted"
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
e2e_answer Return
e2e_wait_end
[ ! -e Rufdepot.ini ] || fail "absent: Rufdepot.ini is still there"
e2e_result
