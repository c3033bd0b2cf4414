#!/usr/bin/env bash
# Under Wine in Japanese: times veltrane.exe from its start until its window shows the plan of
# 10,000 files (the window is shown only once the plan is in its list) beside veltrane-cli.exe's
# dry run of the same folder, in the same run; both times include Wine starting the program.
# The tool, the window and the window on an empty folder take turns in each round, so that a
# machine busier for a while slows all three alike rather than the one timed then.
# Needs a display with a window manager, such as:
#   xvfb-run -a sh -c 'openbox & bench/window-vs-cli-wine.sh [build-windows] [runs] [files]'
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"
ensure_packages "${WINDOW_BENCH_PACKAGES[@]}"

dir=$(realpath "${1:-"$(dirname "$0")/../build-windows"}")
runs=${2:-5}
files=${3:-10000}
export WINEPREFIX=$dir/wine-prefix WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
tree=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-wine-bench-XXXXXX")
trap 'rm -rf "$tree"' EXIT

python3 - "$tree/photos" "$files" <<'PY'
import os, random, sys
root = sys.argv[1]
os.mkdir(root)
random.seed(42)
for i in range(int(sys.argv[2])):
    path = os.path.join(root, "IMG_%06d.JPG" % i)
    open(path, "w").close()
    t = random.randint(946684800, 1700000000)
    os.utime(path, (t, t))
PY
folder="Z:${tree//\//\\}\\photos"
mkdir "$tree/empty"
empty="Z:${tree//\//\\}\\empty"

now() { date +%s.%N; }

cli_once() {
    local start
    start=$(now)
    # Into a file: Wine writes to a character device such as /dev/null many times slower.
    "$wine" "$dir/cli/veltrane-cli.exe" "$folder" >"$tree/rows.txt"
    echo "$(now) - $start" | bc
}

# From the start until the window is shown on the folder of the argument, then Escape closes it.
window_once() {
    local start shown window
    start=$(now)
    "$wine" "$dir/app/veltrane.exe" "$1" >/dev/null 2>&1 &
    local program=$!
    # Asked every 10 ms rather than with --sync, which looks only every half second; asking
    # without a pause would take a core from the program being timed.
    until window=$(xdotool search --onlyvisible --name "^Veltrane Version" 2>/dev/null); do
        sleep 0.01
    done
    shown=$(now)
    window=$(head -n 1 <<<"$window")
    # A key pressed the moment the window appears may come before the window has the focus.
    while kill -0 "$program" 2>/dev/null; do
        xdotool windowactivate --sync "$window" key Escape 2>/dev/null || true
        sleep 0.2
    done
    wait "$program" || true
    echo "$shown - $start" | bc
}

best() { sort -n | head -n 1; }
median() {
    sort -n | awk '{ v[NR] = $1 }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

"$wine" cmd /c exit >/dev/null 2>&1 || true   # the prefix and its server, before timing
: >"$tree/cli.times"
: >"$tree/window.times"
: >"$tree/bare.times"
for _ in $(seq "$runs"); do
    cli_once >>"$tree/cli.times"
    window_once "$folder" >>"$tree/window.times"
    window_once "$empty" >>"$tree/bare.times"
done
# Both figures of each: the median says what a run takes, the best what the program needs when
# nothing else wants the cores.
figures() { echo "$(median <"$1") s median, $(best <"$1") s best"; }
ratio() { echo "scale=2; $($1 <"$tree/window.times") / $($1 <"$tree/cli.times")" | bc; }
echo "$files files, $runs rounds"
echo "veltrane-cli.exe dry run: $(figures "$tree/cli.times")"
echo "veltrane.exe plan shown:  $(figures "$tree/window.times")"
echo "veltrane.exe on an empty folder: $(figures "$tree/bare.times") (the window's own start)"
echo "ratio: $(ratio median) median, $(ratio best) best (target at most 1.2)"
