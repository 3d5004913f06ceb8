#!/usr/bin/env bash
# The real program killed in the middle of its saves, at random moments
# right after a fresh file appears in the folder (seen through inotify):
# the speed-dial file must hold its old or its new bytes every time, never
# be missing or cut. Prints the count of kills, old, new and missing.
source "$(dirname "$0")/harness.sh"
e2e_folder
e2e_one_day
KILLS=${RUFDEPOT_KILLS:-100}

# LF line ends: every save rewrites the file (with CR LF), whatever changed.
e2e_speed_dial crlf.kw
tr -d '\r' < crlf.kw > old.kw
cp old.kw Default.kw
e2e_settings "$(e2e_windows_folder)" Default.kw

# Wine's services stay up between the runs, so each start is quick.
exec 7> >("$WINE64" "$(dirname "$E2E_EXE")/window_probe.exe" hold >/dev/null 2>&1)
e2e_at_exit "exec 7>&-"

python3 - "$WINE64" "$E2E_EXE" "$E2E_TITLE" "$KILLS" <<'PY' || fail "the kills found the speed-dial file missing or damaged"
import ctypes, glob, os, random, select, shutil, signal, struct, subprocess, sys, time
wine, exe, title, kills = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
libc = ctypes.CDLL(None, use_errno=True)
IN_CREATE, IN_MOVED_TO = 0x100, 0x80
old, new = open('old.kw', 'rb').read(), open('crlf.kw', 'rb').read()
backup = time.strftime('%Y%m%d') + '_Default.kw'
random.seed(int(os.environ.get('RUFDEPOT_KILL_SEED', '0')) or None)

probe = os.path.join(os.path.dirname(exe), 'window_probe.exe')

def main_window():
    found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^%s$' % title],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None

def wait_fresh(fd, deadline):
    # The name of the next fresh file created in the folder, or None.
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], deadline - time.monotonic())
        if not ready:
            return None
        data = os.read(fd, 4096)
        at = 0
        while at < len(data):
            _, mask, _, length = struct.unpack_from('iIII', data, at)
            name = data[at + 16:at + 16 + length].rstrip(b'\0').decode()
            at += 16 + length
            if name.startswith('~Rufdepot-') and mask & IN_CREATE:
                return name
    return None

# Every other run the save is slowed where it puts the file on the disk and
# renames it (the folder on a slow drive), so that kills also land between
# the fresh file's appearing and the rename, which otherwise takes well
# under a millisecond.
SLOW_CALLS = 'fsync,fdatasync,rename,renameat,renameat2,unlink,unlinkat'

def slow_down(pid):
    return subprocess.Popen(['strace', '-qq', '-f', '-o', '/dev/null', '-e', 'trace=' + SLOW_CALLS,
                             '-e', 'inject=%s:delay_enter=2000' % SLOW_CALLS, '-p', str(pid)],
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def wineserver_pid():
    found = subprocess.run(['pgrep', '-n', '-x', 'wineserver'], capture_output=True, text=True).stdout.split()
    return int(found[0]) if found else None

counts = {'old': 0, 'new': 0, 'missing': 0, 'damaged': 0}
done = 0
while done < kills:
    for leftover in glob.glob('~Rufdepot-*.tmp'):
        os.remove(leftover)
    # Half the runs save with the day's backup made first, half without.
    if done % 2 == 0 and os.path.exists(backup):
        os.remove(backup)
    open('Default.kw', 'wb').write(old)
    program = subprocess.Popen([wine, exe], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 30
    window = None
    while not window and time.monotonic() < deadline:
        window = main_window()
        time.sleep(0.05)
    subprocess.run([wine, probe, 'wait-rows', '200'], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    tracers = []
    if done % 4 >= 2 and shutil.which('strace'):
        tracers = [slow_down(program.pid)] + ([slow_down(wineserver_pid())] if wineserver_pid() else [])
        time.sleep(0.3)  # attached
    fd = libc.inotify_init1(0)
    libc.inotify_add_watch(fd, b'.', IN_CREATE | IN_MOVED_TO)
    subprocess.run(['xdotool', 'windowfocus', '--sync', window or '0'], stderr=subprocess.DEVNULL)
    # Not waited for: the watch must already listen when the save begins.
    keys = subprocess.Popen(['xdotool', 'key', 'ctrl+s'])
    fresh = wait_fresh(fd, time.monotonic() + 5)
    if fresh and fresh.endswith('c.tmp') and random.random() < 0.5:
        fresh = wait_fresh(fd, time.monotonic() + 5)  # the rewrite's, after the backup's
    time.sleep(random.uniform(0, 0.003) if not tracers else random.uniform(0, 0.012))
    program.send_signal(signal.SIGKILL)
    for tracer in tracers:
        tracer.terminate()
        tracer.wait()
    program.wait()
    keys.wait()
    os.close(fd)
    if not fresh:
        print('no fresh file appeared; the save did not start', file=sys.stderr)
        subprocess.run([os.path.join(os.path.dirname(wine), 'wineserver'), '-k'])
        time.sleep(1)
        continue
    done += 1
    if not os.path.exists('Default.kw'):
        counts['missing'] += 1
        continue
    now = open('Default.kw', 'rb').read()
    counts['old' if now == old else 'new' if now == new else 'damaged'] += 1
    if os.path.exists(backup) and open(backup, 'rb').read() != old:
        counts['damaged'] += 1
print('kills: %d, old: %d, new: %d, missing: %d, damaged: %d' %
      (done, counts['old'], counts['new'], counts['missing'], counts['damaged']), flush=True)
sys.exit(1 if counts['missing'] or counts['damaged'] else 0)
PY
e2e_result
