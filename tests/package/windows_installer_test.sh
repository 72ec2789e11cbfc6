#!/usr/bin/env bash
# The Windows installer in a fresh Wine prefix: a silent install for the current user, the
# installed converter giving the Linux converter's listing byte for byte, and a silent uninstall
# that leaves nothing behind.
# Usage: windows_installer_test.sh SETUP_EXE WINE_RUN LINUX_PELMARK_CONVERT
set -euo pipefail
setup=$(readlink -f "$1")
wine_run=$(readlink -f "$2")
linux_convert=$(readlink -f "$3")
[ -x "$linux_convert" ] || { echo "no Linux converter at $3 (tools/windows --test builds it)" >&2; exit 1; }
export PELMARK_WINEPREFIX
PELMARK_WINEPREFIX=$(mktemp -d)
work=$(mktemp -d)
trap 'WINEPREFIX=$PELMARK_WINEPREFIX wineserver -k 2>/dev/null || true; rm -rf "$PELMARK_WINEPREFIX" "$work"' EXIT
"$wine_run" wineboot -i >/dev/null 2>&1 || true

fail() {
    echo "$*" >&2
    exit 1
}
# The user's own folders, as Windows names them for the installer.
local_appdata=$(WINEPREFIX=$PELMARK_WINEPREFIX winepath -u "$("$wine_run" cmd /c echo %LOCALAPPDATA% | tr -d '\r')")
start_menu=$(WINEPREFIX=$PELMARK_WINEPREFIX winepath -u "$("$wine_run" cmd /c echo %APPDATA% | tr -d '\r')")"/Microsoft/Windows/Start Menu/Programs"
folder="$local_appdata/Programs/Pelmark"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelmark'

"$wine_run" "$setup" /S
for file in pelmark.exe pelmark-convert.exe Help.rtf Qt6Core.dll Qt6Widgets.dll plugins/platforms/qwindows.dll \
    plugins/platforms/qoffscreen.dll \
    translations/qtbase_ru.qm uninstall.exe; do
    [ -f "$folder/$file" ] || fail "the installer did not put $file into $folder"
done
[ -f "$start_menu/Pelmark.lnk" ] || fail "no Start menu entry at $start_menu/Pelmark.lnk"
registered=$("$wine_run" reg query "$uninstall_key") || fail "no uninstaller registered under $uninstall_key"
grep -q 'DisplayName.*Pelmark' <<<"$registered" || fail "the uninstaller has no name: $registered"
grep -q 'QuietUninstallString' <<<"$registered" || fail "the uninstaller has no silent command: $registered"

# The same cliche through both converters: Cyrillic, quotes, a line to centre and one too long.
printf 'ООО "Ромашка"\r\nг. Москва, ул. Ленина, 1\r\nСпасибо за покупку!\r\n' >"$work/cliche.txt"
for model in mnuAMC100k mnuOKAPK mnuShtrihmK; do
    set +e
    "$linux_convert" --model "$model" "$work/cliche.txt" >"$work/linux.txt" 2>"$work/linux.err"
    linux_status=$?
    (cd "$work" && WINEDEBUG=-all WINEPREFIX=$PELMARK_WINEPREFIX wine "$folder/pelmark-convert.exe" \
        --model "$model" cliche.txt >"$work/windows.txt" 2>"$work/windows.err")
    windows_status=$?
    set -e
    [ "$linux_status" = "$windows_status" ] || fail "$model: exit $windows_status on Windows, $linux_status on Linux"
    cmp "$work/linux.txt" "$work/windows.txt" || fail "$model: the listings differ"
    cmp "$work/linux.err" "$work/windows.err" || fail "$model: the messages differ"
done

# An RTF cliche needs Qt's documents, without a window: the installed converter has what it takes.
printf '{\\rtf1\\ansi \\u1052?\\u1040?\\u1043?\\u1040?\\u1047?\\u1048?\\u1053?}' >"$work/cliche.rtf"
rtf=$(cd "$work" && WINEDEBUG=-all WINEPREFIX=$PELMARK_WINEPREFIX wine "$folder/pelmark-convert.exe" --text cliche.rtf 2>&1)
[ "$rtf" = "МАГАЗИН" ] || fail "the installed converter read an RTF cliche as: $rtf"

"$wine_run" "$folder/uninstall.exe" /S
# The uninstaller copies itself away to delete its own folder: wait for it to finish.
for _ in $(seq 100); do
    [ -e "$folder" ] || break
    sleep 0.2
done
[ ! -e "$folder" ] || fail "left behind: $(find "$folder")"
[ ! -e "$start_menu/Pelmark.lnk" ] || fail "the Start menu entry was left behind"
if "$wine_run" reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "the uninstaller is still registered"
fi
echo "Windows installer test passed"
