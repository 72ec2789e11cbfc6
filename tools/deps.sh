# Installs the Debian packages Pelmark needs to build, test and run, when any is missing.
# Sourced by tools/run, tools/test and tools/package.

pelmark_build_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev libtomlplusplus-dev
    fonts-liberation qt6-translations-l10n
)
pelmark_test_packages=(
    clang libclang-rt-14-dev
    pandoc libreoffice-writer-nogui
    xvfb xauth xdotool x11-utils openbox wmctrl poppler-utils desktop-file-utils dpkg-dev lintian appstream
)

pelmark_missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            printf '%s\n' "$package"
        fi
    done
}

pelmark_install() {
    local missing
    mapfile -t missing < <(pelmark_missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Cross-building for Windows, packing its installer and running its programs and tests.
pelmark_windows_packages=(
    cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev-tools qt6-translations-l10n googletest
    nsis wine wine64 zip unzip xz-utils xvfb xauth xdotool x11-utils libtomlplusplus-dev
)

# Wine takes its Windows locale and its file names' encoding from the Unix locale: the Windows
# tests run on a Russian Windows, so the Russian UTF-8 locale must exist.
pelmark_russian_locale() {
    locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$' && return 0
    pelmark_install locales
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo[@]}" locale-gen >/dev/null
}
