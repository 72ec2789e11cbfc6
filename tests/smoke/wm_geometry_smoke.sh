#!/usr/bin/env bash
# The real program under a real window manager, which adds its frame after the window is shown:
# starting and quitting leaves the stored geometry as it was, and a stored geometry far off the
# screen brings the whole frame onto it.
# Usage: wm_geometry_smoke.sh PELMARK DATA_FOLDER
set -euo pipefail
pelmark=$(readlink -f "$1")
session=$(dirname "$(readlink -f "$0")")/isolated_session.sh
# shellcheck source=tests/smoke/isolated_session.sh
source "$session"
pelmark_isolated_home "$(readlink -f "$2")"
mkdir -p "$work/config/Pelmark"
settings="$work/config/Pelmark/Pelmark.conf"

xvfb-run -a -s "-screen 0 1366x768x24 -noreset" bash -s "$pelmark" "$settings" "$session" <<'SCRIPT'
set -euo pipefail
pelmark=$1
settings=$2
source "$3"
pelmark_wait_for_x
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
sleep 1

# Starts Pelmark, waits for its main window and closes it as a user does; prints the frame.
start_and_quit() {
    "$pelmark" >"$HOME/pelmark.log" 2>&1 &
    local pid=$! window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Pelmark$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "the main window did not appear" >&2; cat "$HOME/pelmark.log" >&2; return 1; }
    sleep 1.5 # the window manager frames it meanwhile
    xwininfo -id "$window" -frame | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
    for _ in 1 2 3; do
        xdotool windowactivate --sync "$window" key alt+F4 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 $pid 2>/dev/null || return 0
            sleep 0.1
        done
    done
    echo "Pelmark did not end when its window was closed" >&2
    kill $pid
    return 1
}

# Untouched, the window stores what it was restored from, start after start.
printf '[Settings]\nMainLeft=1000\nMainTop=1000\nMainWidth=6500\nMainHeight=6500\n' >"$settings"
before=$(cat "$settings")
for round in 1 2 3; do
    start_and_quit >/dev/null
    if [ "$(grep '^Main' "$settings" | sort)" != "$(grep '^Main' <<<"$before" | sort)" ]; then
        echo "round $round changed the stored geometry:" >&2
        cat "$settings" >&2
        exit 1
    fi
done

# Far off the screen or larger than it, the whole frame, title bar included, comes onto it.
for values in "1e7 1e7 1e7 1e7" "9999999 9999999 9999999 9999999" "-9999999 -9999999 6500 6500"; do
    set -- $values
    printf '[Settings]\nMainLeft=%s\nMainTop=%s\nMainWidth=%s\nMainHeight=%s\n' "$@" >"$settings"
    read -r x y w h < <(start_and_quit | tail -n 1)
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt 1366 ] || [ $((y + h)) -gt 768 ]; then
        echo "with $values stored the window was at $x,$y, $w x $h, not wholly on the 1366 x 768 screen" >&2
        exit 1
    fi
    # The frame as stored on quitting, in twips (15 to the pixel here).
    frame=$(awk -F= '/^MainLeft/ {l=$2} /^MainTop/ {t=$2} /^MainWidth/ {w=$2} /^MainHeight/ {h=$2}
        END {printf "%d %d %d %d", l / 15, t / 15, (l + w) / 15, (t + h) / 15}' "$settings")
    read -r left top right bottom <<<"$frame"
    if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ "$right" -gt 1366 ] || [ "$bottom" -gt 768 ]; then
        echo "with $values stored the frame was stored as $frame, not wholly on the screen" >&2
        exit 1
    fi
done
SCRIPT
echo "window manager smoke test passed"
