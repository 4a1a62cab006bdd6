#!/usr/bin/env bash
# Runs the built nuvra-cli as a script would: outputs, batch input and exit statuses.
set -u
cli=$1
. "$(dirname "$0")/../../cmake/script_checks.sh"

expect "left to right" "20" "$("$cli" keys '2+3*4=')"
expect "undefined" "undefined" "$("$cli" keys '8/0=')"
expect "rpn json" '{"shown":"2","entry":"2","stack":["8"],"history":[[" 5 +3","8"]],"beeps":0}' \
    "$("$cli" keys --json --rpn '5{Enter}3+2')"
expect "number" "12" "$("$cli" number 12abc)"
expect "batch" $'20\n.5' "$(printf '2+3*4=\n1/2=\n' | "$cli" keys -)"

message=$("$cli" number 5 2>&1 >/dev/full)
expect "full output device exits 1" "1" "$?"
expect "full output device is named" "nuvra-cli: cannot write the output: No space left on device" \
    "$message"
message=$("$cli" keys - 2>&1 >/dev/full <<<$'1+2=\n3*4=')
expect "full output device in a batch exits 1" "1" "$?"

message=$("$cli" sci Sin hello 2>&1)
expect "display that is no number exits 2" "2" "$?"
expect "display that is no number is named" "nuvra-cli sci: the display 'hello' is no number" \
    "$message"

"$cli" >/dev/null 2>&1
expect "no command exits 2" "2" "$?"
"$cli" frobnicate >/dev/null 2>&1
expect "unknown command exits 2" "2" "$?"

rm -rf "$NUVRA_CONFIG_DIR"
"$cli" setting Nuvra Settings Splash >/dev/null
expect "absent setting exits 1" "1" "$?"
"$cli" setting Nuvra Settings Splash 0
expect "written setting reads back" "0" "$("$cli" setting Nuvra Settings Splash)"

# The update check of a feed page, without the store.
feed='<!DOCTYPE html><html>!1.5.0%^20260101~@https://u.example.org/n.deb;</html>'
expect "feed with a newer version" "Update from 1.4.1 to 1.5.0" "$("$cli" feed "$feed" 1.4.1 20150511)"
expect "feed with a newer build" "Update to a newer build of 1.5.0" \
    "$("$cli" feed "$feed" 1.5.0 20150511)"
expect "feed up to date" "up to date" "$("$cli" feed "$feed" 1.5.0 20260101)"
expect "feed builds from standard input" $'up to date\nUpdate to a newer build of 1.5.0' \
    "$(printf '20260101\n20150511\n' | "$cli" feed "$feed" 1.5.0 -)"
rm -rf "$NUVRA_CONFIG_DIR"
message=$("$cli" feed '<html><body>Not found</body></html>' 1.4.1 20150511)
expect "page without a release exits 1" "1" "$?"
expect "page without a release" "no check made" "$message"
expect "feed stores nothing" "no" "$([ -e "$NUVRA_CONFIG_DIR" ] && echo yes || echo no)"
# Values that are no version or build are no release; nothing of them reaches the terminal.
"$cli" feed '!%^~' 1.4.1 20150511 >"$NUVRA_CONFIG_DIR.out" 2>&1
expect "feed with empty values exits 1" "1" "$?"
expect "feed with empty values is no check" "no check made" "$(cat "$NUVRA_CONFIG_DIR.out")"
escaped=$'!1.5.0\n\e[2J%^20260101~'
expect "feed with an escape in the version: one line a build" $'no check made\nno check made' \
    "$(printf '20150511\n20150512\n' | "$cli" feed "$escaped" 1.4.1 -)"
rm -f "$NUVRA_CONFIG_DIR.out"
"$cli" feed "$feed" 1.4.1 >/dev/null 2>&1
expect "feed without a build exits 2" "2" "$?"

checks_done
