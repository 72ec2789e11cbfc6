#!/usr/bin/env bash
# The Windows program as installed, under Wine in a real X server: the main window appears, F2
# brings up the input window, and closing the main window stores the four settings in the
# registry, where Windows programs keep theirs.
# Usage: wine_smoke.sh INSTALLED_FOLDER WINE_RUN
set -euo pipefail
folder=$(readlink -f "$1")
examples=$(cd "$(dirname "$0")/../../docs/models" && pwd)
wine_run=$(readlink -f "$2")
export PELMARK_WINEPREFIX
PELMARK_WINEPREFIX=$(mktemp -d)
trap 'WINEPREFIX=$PELMARK_WINEPREFIX wineserver -k 2>/dev/null || true; rm -rf "$PELMARK_WINEPREFIX"' EXIT
unset QT_QPA_PLATFORM
"$wine_run" wineboot -i >/dev/null 2>&1 || true

# A loaded machine now and then gives xvfb-run a server that takes no clients: such a server
# (exit status 3 below) is replaced by a new one, once. The server must not reset when the probe
# below, its first client, leaves: a program connecting during the reset is turned away.
for attempt in 1 2; do
status=0
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -s "$folder" "$wine_run" <<'SCRIPT' || status=$?
set -euo pipefail
folder=$1
wine_run=$2
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "the X server at $DISPLAY takes no clients" >&2; exit 3; }
wait_for() { # a window by its exact title
    for _ in $(seq 300); do
        xdotool search --name "^$1\$" 2>/dev/null | head -n 1 && return 0
        sleep 0.1
    done
    echo "window \"$1\" did not appear" >&2
    return 1
}
cd "$folder"
"$wine_run" ./pelmark.exe >"$PELMARK_WINEPREFIX/pelmark.log" 2>&1 &
pid=$!
ended() { # within ten seconds
    for _ in $(seq 100); do
        kill -0 $pid 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}
main=$(wait_for "Pelmark")
sleep 2
# On a busy machine a key may come before the window takes it: each step is tried up to
# three times before the test gives up.
input=
for _ in 1 2 3; do
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool mousemove --window "$main" 300 200 click 1
    sleep 0.5
    xdotool key F2
    input=$(wait_for "ВВод клише" 2>/dev/null) && break
done
[ -n "$input" ] || { echo 'window "ВВод клише" did not appear' >&2; exit 1; }
for _ in 1 2 3; do
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool mousemove --window "$main" 300 200 click 1
    sleep 0.5
    xdotool key alt+F4
    ended && break
done
if kill -0 $pid 2>/dev/null; then
    echo "Pelmark did not end when its window was closed" >&2
    cat "$PELMARK_WINEPREFIX/pelmark.log" >&2
    kill $pid
    exit 1
fi
# In a console, cmd writes a pipe in the console's code page, 866 on a Russian Windows: the
# converter reads it so.
printf '\x8c\x80\x83\x80\x87\x88\x8d\r\n' >"$PELMARK_WINEPREFIX/cp866.txt"
rm -f "$PELMARK_WINEPREFIX/cp866-out.txt"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
"$wine_run" wineconsole cmd /c "type $(windows_path "$PELMARK_WINEPREFIX/cp866.txt") | pelmark-convert.exe --text > $(windows_path "$PELMARK_WINEPREFIX/cp866-out.txt")" >/dev/null 2>&1 || true
if [ "$(cat "$PELMARK_WINEPREFIX/cp866-out.txt" 2>/dev/null)" != "МАГАЗИН" ]; then
    echo "a pipe in the console's code page 866 was read as: $(cat "$PELMARK_WINEPREFIX/cp866-out.txt" 2>/dev/null)" >&2
    exit 1
fi
SCRIPT
[ "$status" -eq 3 ] && [ "$attempt" -eq 1 ] && continue
[ "$status" -eq 0 ] || exit "$status"
break
done

settings=$("$wine_run" reg query 'HKCU\Software\Pelmark\Pelmark\Settings')
for key in MainLeft MainTop MainWidth MainHeight; do
    if ! grep -q "$key" <<<"$settings"; then
        echo "$key was not stored in HKCU\\Software\\Pelmark\\Pelmark\\Settings" >&2
        echo "$settings" >&2
        exit 1
    fi
done
# A model file as Windows Notepad saves it (a byte-order mark, CR LF) under a Cyrillic name in the
# user's models folder is found and used by the converter.
appdata=$("$wine_run" cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
models=$("$wine_run" winepath -u "$appdata\\Pelmark\\Pelmark\\models" 2>/dev/null | tr -d '\r')
mkdir -p "$models"
{
    printf '\xEF\xBB\xBF'
    sed 's/$/\r/' "$examples/example-er230.toml"
} >"$models/Мой аппарат.toml"
printf 'Чек №1' >"$PELMARK_WINEPREFIX/model-in.txt"
listed=$(cd "$folder" && "$wine_run" ./pelmark-convert.exe --list 2>&1 | tr -d '\r' | tail -n 1)
if [[ "$listed" != *"example-er230"*"Мой аппарат.toml" ]]; then
    echo "the Notepad model file in $appdata\\Pelmark\\Pelmark\\models was not listed: $listed" >&2
    exit 1
fi
listing=$(cd "$folder" && "$wine_run" ./pelmark-convert.exe --model "пример er-230" \
    "Z:${PELMARK_WINEPREFIX//\//\\}\\model-in.txt" 2>&1 | tr -d '\r')
if [[ "$listing" != *"151_133_138_032_078_079_049_"* ]]; then
    echo "the Notepad model file did not convert: $listing" >&2
    exit 1
fi
echo "Windows smoke test passed"
