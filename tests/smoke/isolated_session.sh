# Sourced by the Linux smoke tests: a home, configuration and runtime folder of the test's own, so
# that the real program reads and writes nothing of the user's, and the wait for a new X server.

# Makes $work, a fresh home for the program, and leaves the shell in the data folder $1.
pelmark_isolated_home() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
    mkdir -m 700 "$work/run"
    unset QT_QPA_PLATFORM
    cd "$1"
}

# Waits for the X server at $DISPLAY to take clients; exit status 3 when it never does.
pelmark_wait_for_x() {
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "the X server at $DISPLAY takes no clients" >&2
    exit 3
}
