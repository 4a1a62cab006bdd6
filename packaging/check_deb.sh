#!/usr/bin/env bash
# Installs the Debian package on this machine, checks what it installed, starts the installed
# calculator on a virtual X display until its window maps, and removes the package again.
# It changes the system, so it runs as root (or with sudo) and never inside `make test`.
#   packaging/check_deb.sh [PACKAGE.deb]      (default: the one `make package` made)
set -u
cd "$(dirname "$0")/.."
. cmake/script_checks.sh
deb=${1:-$(ls -t build/release/nuvra_*.deb 2>/dev/null | head -n1)}
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
    echo "check_deb: no package; run make package first" >&2
    exit 2
fi
deb=$(realpath "$deb")
SUDO=$([ "$(id -u)" = 0 ] || echo sudo)
if dpkg-query -W -f='${Status}' nuvra 2>/dev/null | grep -q "install ok installed"; then
    echo "check_deb: a nuvra package is installed already; remove it first" >&2
    exit 2
fi
work=$(mktemp -d)
finish() {
    [ -n "${calc:-}" ] && kill "$calc" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    # Never leave the package behind, whatever failed.
    dpkg-query -W -f='${Status}' nuvra 2>/dev/null | grep -q "install ok installed" &&
        $SUDO dpkg -r nuvra >/dev/null 2>&1
    rm -rf "$work"
}
trap finish EXIT

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for path in ./usr/libexec/nuvra/Nuvra ./usr/libexec/nuvra/Nuvra_Updater ./usr/libexec/nuvra/Button.wav \
            ./usr/libexec/nuvra/libnuvra_sound.so ./usr/bin/nuvra \
            ./usr/share/applications/nuvra.desktop \
            ./usr/share/icons/hicolor/scalable/apps/nuvra.svg; do
    expect "the package holds $path" yes "$(grep -qx -- "$path" <<<"$contents" && echo yes || echo no)"
done
depends=$(dpkg-deb --field "$deb" Depends)
for dependency in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 qt6-qpa-plugins; do
    expect "it depends on $dependency" yes \
        "$(grep -q "$dependency" <<<"$depends" && echo yes || echo no)"
done

# apt takes what the package depends on from the archive, as on a fresh machine.
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 ||
    DEBIAN_FRONTEND=noninteractive $SUDO dpkg -i "$deb" >>"$work/install.log" 2>&1
expect "the package is installed" yes \
    "$(dpkg-query -W -f='${Status}' nuvra 2>/dev/null | grep -q 'install ok installed' && echo yes || echo no)"
expect "nuvra is a command" /usr/bin/nuvra "$(command -v nuvra)"
expect "the menu entry starts the installed program" "Exec=/usr/libexec/nuvra/Nuvra" \
    "$(grep '^Exec=' /usr/share/applications/nuvra.desktop)"
if command -v desktop-file-validate >/dev/null; then
    expect "the menu entry is valid" "" "$(desktop-file-validate /usr/share/applications/nuvra.desktop)"
fi

start_xvfb "$work" || exit 1
prepare_calculator_run "$work"
nuvra >"$work/nuvra.log" 2>&1 &
calc=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Nuvra$' | head -n1)
expect "the installed nuvra maps its window" yes "$([ -n "$window" ] && echo yes || echo no)"
expect "the updater sits beside it" yes "$([ -x /usr/libexec/nuvra/Nuvra_Updater ] && echo yes || echo no)"
kill "$calc" 2>/dev/null
wait "$calc" 2>/dev/null
calc=

$SUDO dpkg -r nuvra >"$work/remove.log" 2>&1
# No maintainer scripts, no configuration files: dpkg keeps no record of a removed package.
expect "the package is removed without a trace" "" \
    "$(dpkg-query -W -f='${Status}' nuvra 2>/dev/null | grep -v '^unknown ok not-installed$')"
for path in /usr/libexec/nuvra /usr/bin/nuvra /usr/share/applications/nuvra.desktop \
            /usr/share/icons/hicolor/scalable/apps/nuvra.svg; do
    expect "$path is gone" no "$([ -e "$path" ] || [ -L "$path" ] && echo yes || echo no)"
done
if [ "$failures" -ne 0 ]; then
    cat "$work/install.log" "$work/nuvra.log"
fi
checks_done
