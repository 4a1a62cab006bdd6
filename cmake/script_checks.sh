# Sourced by the test scripts: `expect NAME EXPECTED ACTUAL` counts a check, shows a failing
# one with both texts quoted, and `checks_done` prints the count and fails when any check did.
passes=0
failures=0

expect() {
    if [ "$2" == "$3" ]; then
        passes=$((passes + 1))
    else
        failures=$((failures + 1))
        printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
    fi
}

checks_done() {
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}

# Starts a virtual X server on a display number it picks itself (so parallel runs do not
# collide), with its log in folder $1; sets `xvfb` to its process and exports DISPLAY.
start_xvfb() {
    exec 3<> "$1/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$1/xvfb.log" 2>&1 &
    xvfb=$!
    # A busy machine may take a while to start the server.
    for _ in $(seq 400); do
        [ -s "$1/display" ] && break
        sleep 0.05
    done
    if [ ! -s "$1/display" ]; then
        echo "FAIL the X server did not start"
        cat "$1/xvfb.log"
        return 1
    fi
    export DISPLAY=:$(head -n1 "$1/display")
    # The number comes before the server takes clients; a loaded machine shows the gap.
    for _ in $(seq 200); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "FAIL the X server on $DISPLAY does not answer"
    cat "$1/xvfb.log"
    return 1
}

# A fresh calculator for the desktop tests: the xcb platform (the test runner asks for
# offscreen), settings and runtime folders under folder $1, and no splash and no gear dialog, so
# the frame is the first window and keeps its width.
prepare_calculator_run() {
    export QT_QPA_PLATFORM=xcb
    export NUVRA_CONFIG_DIR=$1/config
    export XDG_RUNTIME_DIR=$1/runtime
    export XDG_CACHE_HOME=$1/cache
    # The calculator starts the updater 4 s after its first start; nothing listens on port 9, so
    # the updater ends at once without reaching any other host.
    export NUVRA_UPDATE_SERVER=${NUVRA_UPDATE_SERVER:-http://127.0.0.1:9}
    mkdir -p "$XDG_RUNTIME_DIR" "$NUVRA_CONFIG_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    printf '[Settings]\nSplash=0\nGear_Dialog=0\n' >"$NUVRA_CONFIG_DIR/Nuvra.ini"
}

# A private session bus and accessibility bus on this display only, so that windows can be read
# as a screen reader reads them without touching the desktop the test was started from. Logs go
# to folder $1; stop_accessibility_bus ends them.
start_accessibility_bus() {
    unset NO_AT_BRIDGE AT_SPI_BUS_ADDRESS
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$1/session_bus
    dbus-daemon --config-file=/usr/share/dbus-1/session.conf --address="$DBUS_SESSION_BUS_ADDRESS" \
        --nofork >"$1/session_bus.log" 2>&1 &
    session_bus=$!
    for _ in $(seq 100); do
        [ -S "$1/session_bus" ] && break
        sleep 0.02
    done
    /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$1/a11y_bus.log" 2>&1 &
    a11y_launcher=$!
    # Asking only whether the name has an owner, so the bus does not start a launcher of its own.
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
        sleep 0.02
    done
    /usr/libexec/at-spi2-registryd >"$1/a11y_registry.log" 2>&1 &
    a11y_registry=$!
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

stop_accessibility_bus() {
    [ -n "${a11y_registry:-}" ] && kill "$a11y_registry" 2>/dev/null
    # The launcher reaps its accessibility bus only when that bus ends first, then ends itself.
    if [ -n "${a11y_launcher:-}" ]; then
        kill $(cat /proc/"$a11y_launcher"/task/*/children 2>/dev/null) 2>/dev/null
        for _ in $(seq 50); do
            [ -z "$(cat /proc/"$a11y_launcher"/task/*/children 2>/dev/null)" ] && break
            sleep 0.02
        done
        kill "$a11y_launcher" 2>/dev/null
    fi
    [ -n "${session_bus:-}" ] && kill "$session_bus" 2>/dev/null
}

# The stand-in update server (updater/tests/update_server.py) on 127.0.0.1, serving folder $2,
# with its port in folder $1 and each path asked for appended to $1/requests.log. Sets
# `update_server` to its process and exports NUVRA_UPDATE_SERVER.
start_update_server() {
    local here
    here=$(dirname "${BASH_SOURCE[0]}")
    /usr/bin/python3 "$here/../updater/tests/update_server.py" "$2" "$1/update_port" \
        "$1/requests.log" &
    update_server=$!
    for _ in $(seq 200); do
        [ -s "$1/update_port" ] && break
        sleep 0.05
    done
    if [ ! -s "$1/update_port" ]; then
        echo "FAIL the update server did not start"
        return 1
    fi
    export NUVRA_UPDATE_SERVER=http://127.0.0.1:$(cat "$1/update_port")
}

# A stand-in xdg-open first on PATH that appends what it is asked to open to $1/opened.log.
stand_in_opener() {
    mkdir -p "$1/bin"
    printf '#!/bin/sh\necho "$*" >>"%s/opened.log"\n' "$1" >"$1/bin/xdg-open"
    chmod +x "$1/bin/xdg-open"
    : >"$1/opened.log"
    export PATH=$1/bin:$PATH
}

# Ends what start_update_server, start_accessibility_bus and start_xvfb started and removes the
# test's folder $1; a test's own trap ends its own processes first.
# start_screen_reader FOLDER: Debian's Orca on the accessibility bus, with a home of its own in
# FOLDER/orca-home and no speech synthesizer; its debug log FOLDER/orca.log records every
# "SPEECH OUTPUT:" it would have spoken, each line stamped with the time of day and written out
# at once (Orca's own log is written in blocks). Waits until Orca says it is on.
start_screen_reader() {
    if ! command -v orca >/dev/null; then
        echo "FAIL the screen reader orca is not installed (make deps installs it)"
        return 1
    fi
    local home=$1/orca-home
    mkdir -p "$home/config" "$home/data"
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data GSETTINGS_BACKEND=memory \
        SPEECHD_CMD=/bin/false SPEECHD_ADDRESS=unix_socket:$1/speechd.sock \
        /usr/bin/python3 -c 'import builtins, runpy, sys
opened = builtins.open
def line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if buffering == -1 and "b" not in mode and ("w" in mode or "a" in mode):
        buffering = 1
    return opened(file, mode, buffering, *args, **kwargs)
builtins.open = line_buffered
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")' \
        --debug --debug-file="$1/orca.log" >"$1/orca.out" 2>&1 &
    screen_reader=$!
    for _ in $(seq 400); do
        grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$1/orca.log" 2>/dev/null && return 0
        sleep 0.05
    done
    echo "FAIL the screen reader did not start"
    cat "$1/orca.out"
    return 1
}

stop_screen_reader() {
    [ -n "${screen_reader:-}" ] && kill "$screen_reader" 2>/dev/null
    screen_reader=
}

# The time of day as the screen reader's log stamps its lines.
now() { date +%H:%M:%S.%6N; }

# spoken FOLDER FROM [TO]: what the screen reader said from one time of day (to another), a line
# each.
spoken() {
    grep -a "SPEECH OUTPUT: '" "$1/orca.log" 2>/dev/null |
        awk -v from="$2" -v to="${3:-99}" '$1 >= from && $1 < to' |
        sed "s/.*SPEECH OUTPUT: '\\([^']*\\)'.*/\\1/"
}

# wait_spoken FOLDER FROM TEXT: waits up to thirty seconds for the screen reader to say TEXT
# (a screen reader on a machine busy with a sanitizer build's tests can take that long).
wait_spoken() {
    for _ in $(seq 600); do
        spoken "$1" "$2" | grep -qxF "$3" && return 0
        sleep 0.05
    done
    return 1
}

end_desktop_run() {
    stop_screen_reader
    [ -n "${update_server:-}" ] && kill "$update_server" 2>/dev/null
    stop_accessibility_bus
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$1"
}
