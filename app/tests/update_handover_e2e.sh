#!/usr/bin/env bash
# The whole road of an update on a virtual X display: the calculator's update window (F8)
# checks the stand-in update server on 127.0.0.1, Download hands the installer over and ends
# the calculator without saving, and the updater from the program folder downloads the
# installer and opens it (with a stand-in xdg-open).
#   update_handover_e2e.sh NUVRA_PROGRAM
set -u
program=$1
. "$(dirname "$0")/../../cmake/script_checks.sh"
work=$(mktemp -d)
prepare_calculator_run "$work"

finish() {
    [ -n "${calc:-}" ] && kill "$calc" 2>/dev/null
    pkill -f "^$(dirname "$program")/Nuvra_Updater" 2>/dev/null
    end_desktop_run "$work"
}
trap finish EXIT

start_xvfb "$work" || exit 1
start_accessibility_bus "$work"
atspi_read() { /usr/bin/python3 "$(dirname "$0")/atspi_read.py" "$@"; }
stand_in_opener "$work"

mkdir -p "$work/root"
head -c 500000 /dev/urandom >"$work/root/nuvra_1.5.0_amd64.deb"
start_update_server "$work" "$work/root" || exit 1
printf '<html><body>!1.5.0%%^20260101~@%s/nuvra_1.5.0_amd64.deb;</body></html>' \
    "$NUVRA_UPDATE_SERVER" >"$work/root/app0.htm"
# Checked today: the calculator's own six-monthly start of the updater stays away.
printf '[Version]\nLast Checked=%s\n' "$(date +%Y-%m-%dT%H:%M:%S)" >>"$NUVRA_CONFIG_DIR/Nuvra.ini"

"$program" >"$work/nuvra.log" 2>&1 &
calc=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Nuvra$' | head -n1)
expect "the calculator starts" yes "$([ -n "$window" ] && echo yes || echo no)"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.3
xdotool key --delay 40 F8
update=$(timeout 5 xdotool search --sync --onlyvisible --name '^Updater$' | head -n1)
expect "F8 opens the update window" yes "$([ -n "$update" ] && echo yes || echo no)"
xdotool windowfocus --sync "$update" 2>/dev/null || xdotool windowfocus "$update"
xdotool key --delay 40 Return
expect "Check finds the newer release" "Update from 1.4.1 to 1.5.0" \
    "$(atspi_read --timeout 10 --role label --expect 'Update from 1.4.1 to 1.5.0' \
        Nuvra Updater 'Update from 1.4.1 to 1.5.0')"
xdotool key --delay 40 Return

for _ in $(seq 100); do
    kill -0 "$calc" 2>/dev/null || break
    sleep 0.05
done
expect "Download ends the calculator" ended "$(kill -0 "$calc" 2>/dev/null && echo running || echo ended)"
calc=
expect "the calculator saved nothing on its way out" "" \
    "$(grep -E '^(Mode State|Top|Left)=' "$NUVRA_CONFIG_DIR/Nuvra.ini")"

installer=$XDG_CACHE_HOME/nuvra/Nuvra_Setup.deb
for _ in $(seq 200); do
    [ -s "$work/opened.log" ] && break
    sleep 0.05
done
expect "the updater opens the installer" "file://$installer" "$(cat "$work/opened.log")"
expect "the installer is the server's file" same \
    "$(cmp -s "$installer" "$work/root/nuvra_1.5.0_amd64.deb" && echo same || echo different)"
expect "the download is no longer pending" "Downlink=0" \
    "$(grep -o '^Downlink=.*' "$NUVRA_CONFIG_DIR/Nuvra.ini")"
expect "the updater fetched what the calculator handed over" \
    $'/app0.htm\n/nuvra_1.5.0_amd64.deb' "$(cat "$work/requests.log")"
if [ "$failures" -ne 0 ]; then
    cat "$work/nuvra.log"
fi
checks_done
