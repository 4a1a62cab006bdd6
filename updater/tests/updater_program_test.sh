#!/usr/bin/env bash
# The built updater against a stand-in update server on 127.0.0.1, on a virtual X display with
# its own accessibility bus: a silent check that finds the release installed, one that finds no
# server, one that finds a newer release (its window read as a screen reader reads it, then
# Download pressed from the keyboard), downloads handed over by the calculator that complete,
# replace an older installer, are cut off or refused, and the Close that follows a failure.
# The installer is opened by a stand-in xdg-open first on PATH, the calculator that Close
# starts again is a stand-in too: both record their calls.
#   updater_program_test.sh NUVRA_UPDATER [SCREENSHOT_FOLDER]
set -u
updater_built=$1
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../cmake/script_checks.sh"
work=$(mktemp -d)

finish() {
    [ -n "${updater_pid:-}" ] && kill "$updater_pid" 2>/dev/null
    end_desktop_run "$work"
}
trap finish EXIT

start_xvfb "$work" || exit 1
start_accessibility_bus "$work"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
atspi_read() { /usr/bin/python3 "$here/../../app/tests/atspi_read.py" "$@"; }

# The program folder: the updater beside a stand-in calculator.
program=$work/program
mkdir -p "$program"
cp "$updater_built" "$program/Nuvra_Updater"
printf '#!/bin/sh\necho "$0 $*" >>"%s/calculator.log"\n' "$work" >"$program/Nuvra"
chmod +x "$program/Nuvra"
stand_in_opener "$work"

# The server's files: the feed the updater reads and the installers.
root=$work/root
mkdir -p "$root/nuvra"
head -c 700000 /dev/urandom >"$root/nuvra_1.5.0_amd64.deb"
start_update_server "$work" "$root" || exit 1
base=$NUVRA_UPDATE_SERVER

# fresh_run: a store with the installed release and an empty cache folder.
fresh_run() {
    export NUVRA_CONFIG_DIR=$work/config.$1
    export XDG_CACHE_HOME=$work/cache.$1
    mkdir -p "$NUVRA_CONFIG_DIR"
    printf '[Version]\nVersion=1.4.1\nBuild=20150511\nDownlink=%s\n' "${2:-0}" \
        >"$NUVRA_CONFIG_DIR/Nuvra.ini"
    : >"$work/opened.log"
    : >"$work/calculator.log"
}
stored() {
    sed -n "s/^$1=//p" "$NUVRA_CONFIG_DIR/Nuvra.ini"
}
feed() {
    printf '<!DOCTYPE html>\n<html><body><p>!%s%%^%s~@%s;</p></body></html>\n' "$1" "$2" "$3" \
        >"$root/nuvra/app0.htm"
}
# Runs the updater and waits until it ends by itself (at most $1 seconds); prints "ended" or
# "running".
run_to_end() {
    timeout "$1" "$program/Nuvra_Updater" >>"$work/updater.log" 2>&1
    [ $? -eq 124 ] && echo running || echo ended
}
start_updater() {
    "$program/Nuvra_Updater" >>"$work/updater.log" 2>&1 &
    updater_pid=$!
}
wait_end() {
    for _ in $(seq 200); do
        kill -0 "$updater_pid" 2>/dev/null || { wait "$updater_pid"; updater_pid=; echo ended; return; }
        sleep 0.05
    done
    echo running
}
stop_updater() {
    kill "$updater_pid" 2>/dev/null
    wait "$updater_pid" 2>/dev/null
    updater_pid=
}
# The window's headline after a failed download, as a screen reader hears it.
heard_failure() {
    atspi_read --timeout 10 --role label --expect 'The download failed' \
        Nuvra_Updater Updater 'The download failed'
}
window_shown() {
    [ -n "$(timeout 10 xdotool search --sync --onlyvisible --name '^Updater$' | head -n1)" ] &&
        echo shown || echo none
}
# A key typed into the update window, as a person types it.
press_key() {
    xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Updater$' | head -n1)"
    xdotool key "$1"
}
screenshot() {
    [ -n "$shots" ] || return 0
    mkdir -p "$shots"
    sleep 0.3
    import -window "$(xdotool search --onlyvisible --name '^Updater$' | head -n1)" "$shots/$1.png"
}

# A silent check: the release installed is the newest; the date of the check is stored.
fresh_run same
feed 1.4.1 20150511 "$base/nuvra_1.5.0_amd64.deb"
expect "up to date: the updater ends by itself" ended "$(run_to_end 20)"
expect "up to date: Last Checked stored" yes \
    "$(stored 'Last Checked' | grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2}T' && echo yes || echo no)"
expect "up to date: nothing opened" "" "$(cat "$work/opened.log")"
expect "the feed read from /nuvra/app0.htm" "/nuvra/app0.htm" "$(tail -n1 "$work/requests.log")"

# No server: the check is not made and nothing is stored.
fresh_run offline
NUVRA_UPDATE_SERVER=http://127.0.0.1:9 expect "no server: the updater ends by itself" ended \
    "$(NUVRA_UPDATE_SERVER=http://127.0.0.1:9 run_to_end 20)"
expect "no server: no Last Checked" "" "$(stored 'Last Checked')"

# A page without the feed's markers counts as no check.
fresh_run nofeed
printf '<html><body>Down for maintenance</body></html>' >"$root/nuvra/app0.htm"
expect "no feed: the updater ends by itself" ended "$(run_to_end 20)"
expect "no feed: no Last Checked" "" "$(stored 'Last Checked')"

# A newer release: the window tells it, and Download (the key Enter) fetches and opens it.
fresh_run newer
feed 1.5.0 20260101 "$base/nuvra_1.5.0_amd64.deb"
start_updater
expect "newer release: the window shows" shown "$(window_shown)"
expect "newer release: its message heard" "Update from 1.4.1 to 1.5.0" \
    "$(atspi_read --timeout 10 --role label --expect 'Update from 1.4.1 to 1.5.0' \
        Nuvra_Updater Updater 'Update from 1.4.1 to 1.5.0')"
expect "newer release: Download heard as a button" "push button" \
    "$(atspi_read --timeout 5 --showing --field role Nuvra_Updater Updater Download)"
screenshot updater_available
press_key Return
expect "newer release: the updater ends after the download" ended "$(wait_end)"
installer=$XDG_CACHE_HOME/nuvra/Nuvra_Setup.deb
expect "newer release: the installer is the server's file" same \
    "$(cmp -s "$installer" "$root/nuvra_1.5.0_amd64.deb" && echo same || echo different)"
expect "newer release: opened once" "1" "$(grep -c . "$work/opened.log")"
expect "newer release: what was opened" "$installer" \
    "$(sed 's|^file://||' "$work/opened.log")"
expect "newer release: the calculator is left alone" "" "$(cat "$work/calculator.log")"

# Download mode: the window shows before the first byte arrives (the server waits two seconds
# before it answers); an older, longer installer is replaced; "Downlink" goes back to "0".
fresh_run handed "$base/slow/nuvra_1.5.0_amd64.deb"
mkdir -p "$XDG_CACHE_HOME/nuvra"
head -c 900000 /dev/zero >"$XDG_CACHE_HOME/nuvra/Nuvra_Setup.deb"
start_updater
expect "download mode: the window shows at once" shown "$(window_shown)"
expect "download mode: still waiting for the first byte" running \
    "$(kill -0 "$updater_pid" 2>/dev/null && echo running || echo ended)"
screenshot updater_downloading
expect "download mode: the updater ends after the download" ended "$(wait_end)"
expect "download mode: the older installer replaced" same \
    "$(cmp -s "$XDG_CACHE_HOME/nuvra/Nuvra_Setup.deb" "$root/nuvra_1.5.0_amd64.deb" && echo same ||
        echo different)"
expect "download mode: Downlink reset" "0" "$(stored Downlink)"
expect "download mode: opened once" "1" "$(grep -c . "$work/opened.log")"
expect "download mode: no check made" "" "$(stored 'Last Checked')"

# A download cut off halfway: nothing is opened, "Downlink" stays, and the window says so with
# a Close a listener can find and press.
fresh_run cut "$base/cut/nuvra_1.5.0_amd64.deb"
start_updater
expect "cut download: the window says the download failed" "The download failed" \
    "$(heard_failure)"
expect "cut download: Close heard and pressable" "Press" \
    "$(atspi_read --timeout 5 --showing --role 'push button' --field actions \
        Nuvra_Updater Updater Close | tr ' ' '\n' | grep -ix -m1 press)"
screenshot updater_failed
expect "cut download: Downlink kept" "$base/cut/nuvra_1.5.0_amd64.deb" "$(stored Downlink)"
expect "cut download: no installer saved" "no" \
    "$([ -e "$XDG_CACHE_HOME/nuvra/Nuvra_Setup.deb" ] && echo yes || echo no)"
expect "cut download: nothing left in the cache folder" "" "$(ls -A "$XDG_CACHE_HOME/nuvra")"
press_key Escape
expect "cut download: Escape closes" ended "$(wait_end)"
expect "cut download: nothing opened" "" "$(cat "$work/opened.log")"
expect "cut download: the calculator started again" "$program/Nuvra " "$(cat "$work/calculator.log")"

# A download larger than a download may be is refused before a byte is saved.
fresh_run huge "$base/huge"
start_updater
expect "oversized download: the window says the download failed" "The download failed" \
    "$(heard_failure)"
expect "oversized download: nothing left in the cache folder" "" \
    "$(ls -A "$XDG_CACHE_HOME/nuvra" 2>/dev/null)"
expect "oversized download: Downlink kept" "$base/huge" "$(stored Downlink)"
stop_updater

# A server that sends a byte a second never stalls; the download's deadline (30 s for the
# first bytes, a little more for a larger file) ends it all the same.
fresh_run drip "$base/drip/100"
started=$(date +%s)
start_updater
expect "dripping download: the window says the download failed" "The download failed" \
    "$(atspi_read --timeout 50 --role label --expect 'The download failed' \
        Nuvra_Updater Updater 'The download failed')"
took=$(($(date +%s) - started))
echo "dripping download: failed after $took s"
expect "dripping download: ended by its deadline" yes \
    "$([ "$took" -ge 29 ] && [ "$took" -le 45 ] && echo yes || echo no)"
expect "dripping download: nothing left in the cache folder" "" \
    "$(ls -A "$XDG_CACHE_HOME/nuvra" 2>/dev/null)"
stop_updater

# A missing installer (404) fails the same way.
fresh_run missing "$base/status/404"
start_updater
expect "missing installer: the window says the download failed" "The download failed" \
    "$(heard_failure)"
expect "missing installer: Downlink kept" "$base/status/404" "$(stored Downlink)"
stop_updater
expect "missing installer: nothing opened" "" "$(cat "$work/opened.log")"

# An address elsewhere over plain http is refused before any connection.
fresh_run refused "http://updates.example.invalid/nuvra_1.5.0_amd64.deb"
start_updater
expect "plain http elsewhere: refused" "The download failed" "$(heard_failure)"
stop_updater

if [ "$failures" -ne 0 ]; then
    echo "--- updater output"
    cat "$work/updater.log"
    echo "--- requests"
    cat "$work/requests.log"
fi
checks_done
