#!/usr/bin/env bash
# Runs the built calculator on a virtual X display as a person would use it: types a sum,
# copies the result and reads it back from the clipboard, opens the Butler bar with F1 and reads
# a key's help from it as a screen reader does (AT-SPI), uses a key of the scientific toolbox
# and its statistics page and a formula of the Equation toolbox, plots a curve and copies it,
# converts a length, computes a loan's payment and plots its schedule, dated by a day clicked in
# the calendar and exported to a file that it reads back, words a number, shows .75 as a
# fraction, enters a constant, rounds a result to two grouped decimals, keeps a value in the
# Variables list and finds the first sum in the History, switches to RPN with three values on the stack, takes a screenshot of each, and leaves through
# the exit strip. Debian's screen reader Orca listens throughout: it says the results as they
# show and the shortcut's notice as it appears.
#   desktop_e2e.sh NUVRA_PROGRAM [SCREENSHOT_FOLDER [SCALE]]
set -u
program=$1
shots=${2:-}
scale=${3:-1}
export QT_SCALE_FACTOR=$scale
. "$(dirname "$0")/../../cmake/script_checks.sh"
work=$(mktemp -d)
prepare_calculator_run "$work"

finish() {
    [ -n "${calc:-}" ] && kill "$calc" 2>/dev/null
    end_desktop_run "$work"
}
trap finish EXIT

start_xvfb "$work" || exit 1

start_accessibility_bus "$work"
start_screen_reader "$work" || exit 1
atspi_read() { /usr/bin/python3 "$(dirname "$0")/atspi_read.py" "$@"; }

# A stand-in update server that offers a newer release to the update window (and no feed to
# the updater, which the calculator starts 4 s after this first start and which then ends).
mkdir -p "$work/updates"
printf '<!DOCTYPE html>\n<html><body>!1.5.0%%^20260101~@https://u.example.org/n.deb;</body></html>' \
    >"$work/updates/app0.htm"
start_update_server "$work" "$work/updates" || exit 1

"$program" >"$work/nuvra.log" 2>&1 &
calc=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Nuvra$' | head -n1)
if [ -z "$window" ]; then
    echo "FAIL the calculator's frame never appeared"
    cat "$work/nuvra.log"
    echo "X server on $DISPLAY:"
    cat "$work/xvfb.log"
    exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.3

screenshot() {
    [ -n "$shots" ] || return 0
    mkdir -p "$shots"
    sleep 0.3
    import -window "${2:-$window}" "$shots/$1.png"
}

# The screen reader says each new result once, error words as they show; key names are spoken
# with a blank after them, the shown text without.
sum_from=$(now)
xdotool type --delay 40 '2+3='
wait_spoken "$work" "$sum_from" 5
error_from=$(now)
xdotool type --delay 40 '8/0='
wait_spoken "$work" "$error_from" undefined
expect "the sum spoken once" "1" "$(spoken "$work" "$sum_from" | grep -cxF 5)"
expect "the error word spoken" "undefined" "$(spoken "$work" "$error_from" | grep -xF undefined)"
xdotool key --delay 40 Escape

xdotool type --delay 40 '2+3*4='
xdotool key --delay 40 ctrl+c
sleep 0.3
expect "copied result" "20" "$(timeout 5 xclip -o -selection clipboard)"
screenshot algebraic

# F1 opens the Butler bar; with the pointer over the 7 key it says what the key does, and a
# screen reader hears the same through the bar's help label.
expect "display read by a screen reader" "20" \
    "$(atspi_read --timeout 5 --role label --expect 20 Nuvra Nuvra 20)"
xdotool key --delay 40 F1
butler=$(timeout 5 xdotool search --sync --onlyvisible --name '^Butler \(Help\)$' | head -n1)
expect "F1 opens the Butler bar" "yes" "$([ -n "$butler" ] && echo yes || echo no)"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The 7 key: the main window at 120/230 twips in the frame, the key at 90/855, 465 x 480.
xdotool mousemove $((X + (120 + 90 + 232) * scale / 15)) $((Y + (230 + 855 + 240) * scale / 15))
expect "hover help of the 7 key read from the Butler bar" "The Number / Digit 7." \
    "$(atspi_read --timeout 5 --description 'What the pointer is over' --field name \
        --expect 'The Number / Digit 7.' Nuvra 'Butler (Help)')"
if [ -n "$shots" ] && [ -n "$butler" ]; then
    # Below the frame, where the whole bar fits on the screen, once its cover has gone.
    xdotool windowmove "$butler" "$X" $((Y + HEIGHT + 8 * scale))
    sleep 1.5
    screenshot butler "$butler"
fi
xdotool key --delay 40 F1
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.2

# click_at WINDOW LEFT TOP: a click at a place of a window, in twips from its top-left corner.
click_at() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2 * scale / 15)) $((Y + $3 * scale / 15)) click 1
    sleep 0.2
}
focus_frame() {
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    sleep 0.2
}
# The shortcut's popup stands over the middle of the frame for a moment; clicks wait for it.
popup_gone() {
    for _ in $(seq 100); do
        [ -z "$(xdotool search --onlyvisible --name '^Nuvra Popup$')" ] && return
        sleep 0.05
    done
}
# open_toolbox KEYS TITLE: presses the keys into the frame and prints the id of the window with
# that title (nothing when it never shows), moved into the screen's corner, where the whole
# window fits at any scale, once the shortcut's popup is gone.
open_toolbox() {
    xdotool key --delay 40 "$1"
    local id
    id=$(timeout 5 xdotool search --sync --onlyvisible --name "^$2\$" | head -n1)
    if [ -n "$id" ]; then
        xdotool windowmove --sync "$id" 0 0 2>/dev/null || xdotool windowmove "$id" 0 0
        popup_gone
    fi
    echo "$id"
}
copied() {
    focus_frame
    xdotool key --delay 40 ctrl+c
    sleep 0.3
    timeout 5 xclip -o -selection clipboard
}

# Ctrl+S opens the scientific toolbox beside the frame; its sin key takes the sine of 30
# degrees. Its statistics page lists what Insert takes from the display.
xdotool type --delay 40 '30'
notice_from=$(now)
sci=$(open_toolbox ctrl+s Scientific)
expect "Ctrl+S opens the scientific toolbox" "yes" "$([ -n "$sci" ] && echo yes || echo no)"
wait_spoken "$work" "$notice_from" "notification Scientific Toolbox."
expect "the shortcut's notice spoken with the toolbox's name" "notification Scientific Toolbox." \
    "$(spoken "$work" "$notice_from" | grep -F "Scientific Toolbox")"
if [ -n "$sci" ]; then
    # The sin key: 100/260 twips on the page, which starts 350 twips down; 700 x 420.
    click_at "$sci" 450 820
    expect "sin 30 on the main display" ".5" "$(copied)"
    # M opens the memory bar under the keys (the M key's centre: 3220 + 350, 1700 + 350 + 210).
    click_at "$sci" 3570 2260
    screenshot scientific "$sci"
    focus_frame
    xdotool key --delay 40 ctrl+t
    popup_gone
    for value in 3 -1 4; do
        focus_frame
        xdotool type --delay 40 "${value#-}"
        [ "${value:0:1}" = "-" ] && xdotool key --delay 40 s
        # Insert: 1900/1580 on the page at 20/580, 1353 x 360.
        click_at "$sci" 2596 2340
    done
    # Mean: 3326/720 on the page, 640 x 360.
    click_at "$sci" 3666 1480
    expect "statistics count read by a screen reader" "Count = 3" \
        "$(atspi_read --timeout 5 --description 'Displays the number of stored Values.' \
            --role label --field name --expect 'Count = 3' Nuvra Scientific)"
    expect "mean of the list" "2" \
        "$(atspi_read --timeout 5 --description 'Displays the Results (of Statistical Functions).' \
            --role label --field name --expect 2 Nuvra Scientific)"
    screenshot statistics "$sci"
    focus_frame
    xdotool key --delay 40 ctrl+t
fi
focus_frame

# Ctrl+Q opens the Equation toolbox with the keyboard in its formula field; Enter puts the
# result on the main display.
equation=$(open_toolbox ctrl+q Equation)
expect "Ctrl+Q opens the Equation toolbox" "yes" "$([ -n "$equation" ] && echo yes || echo no)"
if [ -n "$equation" ]; then
    xdotool key --delay 40 ctrl+a BackSpace
    xdotool type --delay 40 '2(3+4)^2 - sin(30)'
    xdotool key --delay 40 Return
    expect "formula result on the main display" "97.5" "$(copied)"
    screenshot equation "$equation"
    focus_frame
    xdotool key --delay 40 ctrl+q
fi
focus_frame

# Ctrl+G opens the plotter; sin(x) typed into its equation field grows on the canvas, and the
# equation bar's Copy puts the canvas on the clipboard as a picture.
graph=$(open_toolbox ctrl+g Graph)
expect "Ctrl+G opens the Graph toolbox" "yes" "$([ -n "$graph" ] && echo yes || echo no)"
if [ -n "$graph" ]; then
    # The equation field: 600/300, 3150 x 330.
    click_at "$graph" 2000 465
    xdotool key --delay 40 ctrl+a BackSpace
    xdotool type --delay 40 'sin(x)'
    xdotool key --delay 40 Return
    # 306 columns at one per 10 ms.
    sleep 4
    # The pull tab opens the equation bar (4095/5340, 420 x 330); its Copy button lies at
    # 1230/1230 in the bar, which starts at 4740/690.
    click_at "$graph" 4305 5505
    click_at "$graph" 6495 2100
    expect "the clipboard holds a picture" "image/png" \
        "$(timeout 5 xclip -o -selection clipboard -t TARGETS | grep -x image/png)"
    timeout 5 xclip -o -selection clipboard -t image/png >"$work/graph.png"
    expect "the picture is the canvas" "$((305 * scale))x$((305 * scale))" \
        "$(identify -format '%wx%h' "$work/graph.png" 2>/dev/null)"
    popup_gone
    screenshot graph "$graph"
    focus_frame
    xdotool key --delay 40 ctrl+g
fi
focus_frame

# click_object TITLE NAME [ROLE]: a click in the middle of the control of a window that a screen
# reader hears by that name (and role: a field's caption may carry its name too).
click_object() {
    local at
    at=$(atspi_read --timeout 5 --showing ${3:+--role "$3"} --field centre Nuvra "$1" "$2")
    if [ -z "$at" ]; then
        echo "FAIL no $2 on screen in the window $1"
        return 1
    fi
    # Listeners get places in the toolkit's pixels, which the scale factor enlarges on screen.
    read -r x y <<<"$at"
    xdotool mousemove $((x * scale)) $((y * scale)) click 1
    sleep 0.2
}
# type_into TITLE NAME TEXT: the field's text replaced by typed keys.
type_into() {
    click_object "$1" "$2" text || return 1
    xdotool key --delay 40 End shift+Home
    xdotool type --delay 40 "$3"
}

# Ctrl+U opens the Unit Converter; 12 inches typed into its Length page read as 304.8 mm.
conv=$(open_toolbox ctrl+u 'Unit Converter')
expect "Ctrl+U opens the Unit Converter" "yes" "$([ -n "$conv" ] && echo yes || echo no)"
if [ -n "$conv" ]; then
    expect "1 inch in millimetres at load" "25.4" \
        "$(atspi_read --timeout 5 --showing --expect 25.4 Nuvra 'Unit Converter' Output)"
    type_into 'Unit Converter' Input 12
    expect "12 inches in millimetres" "304.8" \
        "$(atspi_read --timeout 5 --showing --expect 304.8 Nuvra 'Unit Converter' Output)"
    screenshot converter "$conv"
    focus_frame
    xdotool key --delay 40 ctrl+u
fi
focus_frame

# Ctrl+J opens the Financial toolbox in its Loan mode: 10000 at 5 % over a year is paid in
# twelve payments of 856.07. Plot Mortgage opens the schedule of that loan; a day chosen in the
# calendar dates its first payment, and the table exported to a file reads back.
fin=$(open_toolbox ctrl+j 'Financial Toolbox')
expect "Ctrl+J opens the Financial toolbox" "yes" "$([ -n "$fin" ] && echo yes || echo no)"
if [ -n "$fin" ]; then
    type_into 'Financial Toolbox' Principal 10000
    type_into 'Financial Toolbox' Rate 5
    type_into 'Financial Toolbox' Years 1
    click_object 'Financial Toolbox' Compute
    expect "the monthly payment of the loan" "856.07" \
        "$(atspi_read --timeout 5 --showing --expect 856.07 Nuvra 'Financial Toolbox' 'Monthly payment')"
    screenshot financial "$fin"
    click_object 'Financial Toolbox' 'Plot Mortgage'
    mort=$(timeout 5 xdotool search --sync --onlyvisible --name '^Mortgage$' | head -n1)
    expect "Plot Mortgage opens the Mortgage window" "yes" "$([ -n "$mort" ] && echo yes || echo no)"
fi
if [ -n "${mort:-}" ]; then
    xdotool windowmove --sync "$mort" 0 0 2>/dev/null || xdotool windowmove "$mort" 0 0
    sleep 0.3
    click_object Mortgage Calendar
    # The calendar: no border, a 19 pixel header and weekday row each, then six rows of seven
    # cells of 27 pixels. The fourth cell of the third row is a day of the shown month: the
    # first row starts with the week's Sunday before the 1st (a whole week before when the 1st
    # is a Sunday).
    calendar=$(atspi_read --timeout 5 --showing --field centre Nuvra Mortgage 'First payment')
    if [ -n "$calendar" ]; then
        read -r cx cy <<<"$calendar"
        xdotool mousemove $(((cx - 189 / 2 + 3 * 27 + 13) * scale)) \
            $(((cy - 200 / 2 + 38 + 2 * 27 + 13) * scale)) click 1
        sleep 0.3
    fi
    first_weekday=$(date -d "$(date +%Y-%m-01)" +%w)
    day=$((18 - (first_weekday == 0 ? 7 : first_weekday)))
    screenshot mortgage "$mort"
    click_object Mortgage 'Export CSV…'
    dialog=$(timeout 5 xdotool search --sync --onlyvisible --name '^Export to CSV$' | head -n1)
    expect "Export CSV asks where to write" "yes" "$([ -n "$dialog" ] && echo yes || echo no)"
    if [ -n "$dialog" ]; then
        xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
        sleep 0.3
        xdotool key --delay 40 ctrl+a
        xdotool type --delay 20 "$work/loan.csv"
        xdotool key --delay 40 Return
        for _ in $(seq 100); do
            [ -s "$work/loan.csv" ] && break
            sleep 0.05
        done
    fi
    expect "the exported header" "Date,Number,Payment,Interest,Applied,Balance" \
        "$(sed -n 1p "$work/loan.csv" 2>/dev/null)"
    expect "the first payment on the day clicked in the calendar" \
        "$(date +%m)/$day/$(date +%Y),1,856.07,41.67,814.40,\"9,185.60\"" \
        "$(sed -n 2p "$work/loan.csv" 2>/dev/null)"
    expect "the exported totals" ',Totals,"10,272.89",272.89,,' \
        "$(tail -n1 "$work/loan.csv" 2>/dev/null)"
    focus_frame
    xdotool key --delay 40 ctrl+o
fi
if [ -n "$fin" ]; then
    focus_frame
    xdotool key --delay 40 ctrl+j
fi
focus_frame

# F8 opens the update window with the keyboard on Check; a second later it tells of the newer
# release, as a screen reader hears it. Escape closes it.
xdotool key --delay 40 F8
update=$(timeout 5 xdotool search --sync --onlyvisible --name '^Updater$' | head -n1)
expect "F8 opens the update window" "yes" "$([ -n "$update" ] && echo yes || echo no)"
if [ -n "$update" ]; then
    expect "the update window's Check heard" "push button" \
        "$(atspi_read --timeout 5 --showing --field role Nuvra Updater Check)"
    xdotool windowfocus --sync "$update" 2>/dev/null || xdotool windowfocus "$update"
    xdotool key --delay 40 Return
    expect "the update window tells of the newer release" "Update from 1.4.1 to 1.5.0" \
        "$(atspi_read --timeout 10 --role label --expect 'Update from 1.4.1 to 1.5.0' \
            Nuvra Updater 'Update from 1.4.1 to 1.5.0')"
    screenshot update "$update"
    xdotool key --delay 40 Escape
    for _ in $(seq 100); do
        [ -z "$(xdotool search --onlyvisible --name '^Updater$')" ] && break
        sleep 0.05
    done
    expect "Escape closes the update window" "" "$(xdotool search --onlyvisible --name '^Updater$')"
fi
focus_frame

# Ctrl+W words the display; its Copy button puts the words on the clipboard.
xdotool key --delay 40 Escape
xdotool type --delay 40 '1234'
wrd=$(open_toolbox ctrl+w Wordify)
expect "Ctrl+W opens Wordify" "yes" "$([ -n "$wrd" ] && echo yes || echo no)"
if [ -n "$wrd" ]; then
    expect "1234 in words, read by a screen reader" "One Thousand Two Hundred Thirty-Four" \
        "$(atspi_read --timeout 5 --showing --expect 'One Thousand Two Hundred Thirty-Four ' \
            Nuvra Wordify Words | sed 's/ *$//')"
    click_object Wordify Copy
    expect "the words copied" "One Thousand Two Hundred Thirty-Four" \
        "$(timeout 5 xclip -o -selection clipboard | sed 's/ *$//')"
    popup_gone
    screenshot wordify "$wrd"
    focus_frame
    xdotool key --delay 40 ctrl+w
fi
focus_frame

# Ctrl+F shows the display as a fraction: .75 is 3 / 4.
xdotool key --delay 40 Escape
xdotool type --delay 40 '.75'
frac=$(open_toolbox ctrl+f Fraction)
expect "Ctrl+F opens the Fraction toolbox" "yes" "$([ -n "$frac" ] && echo yes || echo no)"
if [ -n "$frac" ]; then
    expect "the numerator of .75" "3" \
        "$(atspi_read --timeout 5 --showing --description 'Numerator of the fraction.' --field name \
            --expect 3 Nuvra Fraction)"
    expect "the denominator of .75" "4" \
        "$(atspi_read --timeout 5 --showing --description 'Denominator of the fraction.' --field name \
            --expect 4 Nuvra Fraction)"
    screenshot fraction "$frac"
    focus_frame
    xdotool key --delay 40 ctrl+f
fi
focus_frame

# Ctrl+N offers the constants; on the second page, the key named "Speed of light in vacuum"
# enters its value.
cot=$(open_toolbox ctrl+n Constants)
expect "Ctrl+N opens the Constants window" "yes" "$([ -n "$cot" ] && echo yes || echo no)"
if [ -n "$cot" ]; then
    click_object Constants 'Page 2'
    click_object Constants 'Speed of light in vacuum'
    expect "the speed of light entered" "2.997924E+08" \
        "$(atspi_read --timeout 5 --role label --field name --expect 2.997924E+08 Nuvra Nuvra 2.997924E+08)"
    screenshot constants "$cot"
    focus_frame
    xdotool key --delay 40 ctrl+n
fi
focus_frame

# Ctrl+K: with two decimals and grouping chosen, a result shows rounded and grouped; all
# decimals gives every digit back.
dec=$(open_toolbox ctrl+k Format)
expect "Ctrl+K opens the Format toolbox" "yes" "$([ -n "$dec" ] && echo yes || echo no)"
if [ -n "$dec" ]; then
    click_object Format '2 decimals'
    click_object Format 'Digit grouping'
    focus_frame
    xdotool key --delay 40 Escape
    xdotool type --delay 40 '20000/3='
    expect "a result with two decimals and grouping" "6,666.67" \
        "$(atspi_read --timeout 5 --role label --field name --expect 6,666.67 Nuvra Nuvra 6,666.67)"
    screenshot format "$dec"
    click_object Format 'All decimals'
    focus_frame
    xdotool key --delay 40 ctrl+k
fi
focus_frame

# Ctrl+A keeps numbers: Add takes the display's value into the list, which is stored at exit.
xdotool key --delay 40 Escape
xdotool type --delay 40 '42'
var=$(open_toolbox ctrl+a Variables)
expect "Ctrl+A opens the Variables window" "yes" "$([ -n "$var" ] && echo yes || echo no)"
if [ -n "$var" ]; then
    click_object Variables Add
    expect "the value listed" "42" \
        "$(atspi_read --timeout 5 --showing --field name --expect 42 Nuvra Variables 42)"
    screenshot variables "$var"
    focus_frame
    xdotool key --delay 40 ctrl+a
fi
focus_frame

# Ctrl+H lists every result of the run, the first sum among them.
his=$(open_toolbox ctrl+h History)
expect "Ctrl+H opens the History window" "yes" "$([ -n "$his" ] && echo yes || echo no)"
if [ -n "$his" ]; then
    expect "the first sum in the history" "2 +3" \
        "$(atspi_read --timeout 5 --showing --field name --expect '2 +3' Nuvra History '2 +3')"
    screenshot history "$his"
    focus_frame
    xdotool key --delay 40 ctrl+h
fi
focus_frame

# The system-wide restore key answers with its popup even while the calculator is shown.
xdotool key --delay 40 ctrl+shift+r
popup=$(timeout 5 xdotool search --sync --onlyvisible --name '^Nuvra Popup$' | head -n1)
expect "Ctrl+Shift+R reaches the calculator" "yes" "$([ -n "$popup" ] && echo yes || echo no)"
popup_gone
focus_frame

xdotool key --delay 40 shift+m
xdotool type --delay 40 '1'
xdotool key --delay 40 Return
xdotool type --delay 40 '2'
xdotool key --delay 40 Return
xdotool type --delay 40 '3'
xdotool key --delay 40 Return
xdotool type --delay 40 '4'
width=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
expect "frame widens for the stack panel" "$((318 * scale))" "$width"
xdotool key --delay 40 ctrl+c
sleep 0.3
expect "RPN display value" "4" "$(timeout 5 xclip -o -selection clipboard)"
screenshot rpn

# The window manager's close (Alt+F4) asks first, as the close button does: Yes ends Nuvra.
/usr/bin/python3 "$(dirname "$0")/wm_close.py" "$window"
expect "the window manager's close asks first" "Exit Nuvra?" \
    "$(atspi_read --timeout 5 --role label --showing --field name --expect 'Exit Nuvra?' \
        Nuvra Nuvra 'Exit Nuvra?')"
focus_frame
xdotool key --delay 40 Right Return
for _ in $(seq 100); do
    kill -0 "$calc" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$calc" 2>/dev/null && expect "program ended through the exit strip" "ended" "running"
calc=
expect "mode saved at exit" "Mode State=1" "$(grep -o 'Mode State=.*' "$NUVRA_CONFIG_DIR/Nuvra.ini")"
expect "variables saved at exit" "Variables=42;" "$(grep -o 'Variables=.*' "$NUVRA_CONFIG_DIR/Nuvra.ini")"

checks_done
