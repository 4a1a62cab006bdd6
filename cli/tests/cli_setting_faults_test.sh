#!/usr/bin/env bash
# nuvra-cli's setting command when the settings file or its lock is not as it should be: every
# case must end well within three seconds, with an exit status and a message that names the
# cause.
set -u
cli=$1
root=${NUVRA_CONFIG_DIR:?}
. "$(dirname "$0")/../../cmake/script_checks.sh"

# Runs nuvra-cli with a fresh settings folder $1 and a three-second limit; sets `status`,
# `out` and `err`.
run() {
    local folder=$1
    shift
    out=$(NUVRA_CONFIG_DIR=$folder timeout 3 "$cli" "$@" 2>"$root/err")
    status=$?
    err=$(cat "$root/err")
}

rm -rf "$root"
mkdir -p "$root"

fifo=$root/fifo
mkdir -p "$fifo"
mkfifo "$fifo/Nuvra.ini"
run "$fifo" setting Nuvra Settings Splash
expect "fifo: read ends as absent" "1" "$status"
run "$fifo" setting Nuvra Settings Splash 0
expect "fifo: write fails" "1" "$status"
expect "fifo: message" "setting: the settings file $fifo/Nuvra.ini is not a regular file" "$err"

locked=$root/locked
mkdir -p "$locked"
# Starts a process that holds the settings lock of $locked; sets `holder` (sleep itself).
hold_lock() {
    (exec 9>"$locked/.Nuvra.ini.lock" && flock 9 && exec sleep 20) &
    holder=$!
    for _ in $(seq 50); do # until the holder has the lock
        flock -n "$locked/.Nuvra.ini.lock" true || break
        sleep 0.1
    done
}
# write_refused CASE VALUE: a write while the lock is held gives up with the message.
write_refused() {
    local started waited
    started=$(date +%s%N)
    run "$locked" setting Nuvra Settings Splash "$2"
    waited=$(( ($(date +%s%N) - started) / 1000000 ))
    expect "$1: write fails" "1" "$status"
    expect "$1: message" \
        "setting: another program keeps the settings locked: $locked/.Nuvra.ini.lock" "$err"
    echo "$1: the write gave up after $waited ms"
}
NUVRA_CONFIG_DIR=$locked "$cli" setting Nuvra Settings Splash 1
hold_lock
run "$locked" setting Nuvra Settings Splash
expect "held lock: read does not wait" "0 1" "$status $out"
write_refused "held lock" 0
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
run "$locked" setting Nuvra Settings Splash 0
expect "freed lock: write succeeds" "0" "$status"

# A holder that is stopped makes no progress: the write still gives up within its bound.
hold_lock
kill -STOP "$holder"
write_refused "stopped holder" 1
kill -KILL "$holder" 2>/dev/null
wait "$holder" 2>/dev/null

# A queue of writers that each finish in milliseconds is no stuck holder: 32 processes writing
# 40 keys each at once all succeed, and every key reads back.
busy=$root/busy
mkdir -p "$busy"
for writer in $(seq 32); do
    (
        failed=0
        for key in $(seq 40); do
            NUVRA_CONFIG_DIR=$busy "$cli" setting Nuvra "W$writer" "k$key" "$writer.$key" \
                2>>"$busy/errors" || failed=$((failed + 1))
        done
        echo "$failed" >"$busy/failed.$writer"
    ) &
done
wait
expect "busy queue: no write failed" "0" "$(cat "$busy"/failed.* | awk '{ n += $1 } END { print n }')"
expect "busy queue: no message" "" "$(cat "$busy/errors")"
expect "busy queue: every key stored" "1280" "$(grep -c '^k[0-9]*=[0-9]*\.[0-9]*$' "$busy/Nuvra.ini")"
expect "busy queue: a key reads back" "17.23" \
    "$(NUVRA_CONFIG_DIR=$busy "$cli" setting Nuvra W17 k23)"

long=$(printf 'n%.0s' $(seq 300))
run "$root/long" setting "$long" Settings Splash 0
expect "long name: write fails" "1" "$status"
expect "long name: message" \
    "setting: cannot lock the settings file with $root/long/.$long.ini.lock: File name too long" \
    "$err"

checks_done
