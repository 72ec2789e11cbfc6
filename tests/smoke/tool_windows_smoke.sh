#!/usr/bin/env bash
# The tool windows under a real window manager, over a maximised main window: each belongs to the
# main window (WM_TRANSIENT_FOR), stands with its whole frame and title bar on the screen, covers
# no other wholly where there is room, and stays above the main window after a click into it and
# after a dialog of its own, and is minimised and restored with it.
# Usage: tool_windows_smoke.sh PELMARK DATA_FOLDER WIDTHxHEIGHT SCALE
set -euo pipefail
pelmark=$(readlink -f "$1")
session=$(dirname "$(readlink -f "$0")")/isolated_session.sh
# shellcheck source=tests/smoke/isolated_session.sh
source "$session"
pelmark_isolated_home "$(readlink -f "$2")"
screen=$3
export QT_SCALE_FACTOR=$4

xvfb-run -a -s "-screen 0 ${screen}x24 -noreset" bash -s "$pelmark" "$session" "$screen" "$4" <<'SCRIPT'
set -euo pipefail
pelmark=$1
source "$2"
screen_width=${3%x*}
screen_height=${3#*x}
scale=$4
pelmark_wait_for_x
openbox >/dev/null 2>&1 &
wm=$!
"$pelmark" >"$HOME/pelmark.log" 2>&1 &
pid=$!
trap 'kill $pid $wm 2>/dev/null || true' EXIT
sleep 1

window_named() {
    local found=
    for _ in $(seq 100); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$found" ] && break
        sleep 0.1
    done
    [ -n "$found" ] || { echo "no window «$1»" >&2; cat "$HOME/pelmark.log" >&2; exit 1; }
    echo "$found"
}
# x y width height of a window's frame, title bar included.
frame_of() {
    xwininfo -id "$1" -frame | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
# The position of a window in the window manager's stacking, bottom first.
stacking_index() {
    local index=0 id
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | grep -o '0x[0-9a-f]*'); do
        index=$((index + 1))
        [ $((id)) -eq "$1" ] && echo "$index" && return 0
    done
}
fail() {
    echo "at ${screen_width}x${screen_height}, scale $scale: $*" >&2
    exit 1
}

main=$(window_named Pelmark)
wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
sleep 1.5
for key in F2 F5 ctrl+l; do
    xdotool windowactivate --sync "$main" key "$key" 2>/dev/null || true
    sleep 1.5
done
tools=()
for title in "ВВод клише" "Предпросмотр чека" "Библиотека клише"; do
    tools+=("$(window_named "$title")")
done

frames=()
for i in "${!tools[@]}"; do
    tool=${tools[$i]}
    transient=$(xprop -id "$tool" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
    [ -n "$transient" ] && [ $((transient)) -eq $((main)) ] ||
        fail "window $i does not belong to the main window (WM_TRANSIENT_FOR: ${transient:-none})"
    read -r x y w h < <(frame_of "$tool")
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt "$screen_width" ] || [ $((y + h)) -gt "$screen_height" ]; then
        fail "window $i has its frame at $x,$y, $w x $h, not wholly on the screen"
    fi
    frames+=("$x $y $w $h")
done
# Where the screen has room, none covers another wholly.
if [ "$scale" = 1 ]; then
    for i in "${!frames[@]}"; do
        for j in "${!frames[@]}"; do
            [ "$i" = "$j" ] && continue
            read -r ax ay aw ah <<<"${frames[$i]}"
            read -r bx by bw bh <<<"${frames[$j]}"
            if [ "$ax" -le "$bx" ] && [ "$ay" -le "$by" ] && [ $((ax + aw)) -ge $((bx + bw)) ] &&
                [ $((ay + ah)) -ge $((by + bh)) ]; then
                fail "window $i (${frames[$i]}) covers window $j (${frames[$j]}) wholly"
            fi
        done
    done
fi

above_main() {
    local main_index tool_index
    main_index=$(stacking_index $((main)))
    for i in "${!tools[@]}"; do
        tool_index=$(stacking_index $((tools[i])))
        [ -n "$tool_index" ] && [ "$tool_index" -gt "$main_index" ] || fail "$1: window $i is below the main window"
    done
}
# A click into the maximised main window.
xdotool mousemove $((screen_width / 2)) $((screen_height - 60)) click 1
sleep 1
above_main "after a click into the main window"
# A dialog of the input window's own («Открыть…»), cancelled.
xdotool windowactivate --sync "${tools[0]}" key ctrl+o 2>/dev/null || true
sleep 1.5
xdotool key Escape
sleep 1
above_main "after a dialog of the input window"

# Minimised with the main window, and restored with it.
viewable() {
    xwininfo -id "$1" | grep -q 'Map State: IsViewable'
}
xdotool windowminimize "$main"
sleep 1.5
for i in "${!tools[@]}"; do
    ! viewable "${tools[$i]}" || fail "window $i stays on the screen when the main window is minimised"
done
wmctrl -i -a "$main"
sleep 1.5
for i in "${!tools[@]}"; do
    viewable "${tools[$i]}" || fail "window $i does not come back with the main window"
done
above_main "after the main window was restored"
SCRIPT
echo "tool windows smoke test passed at $3, scale $4"
