#!/usr/bin/env bash
# Under Wine in Japanese, capture times on: times veltrane.exe from its start until its list shows
# the plan of 10,000 photos taken in one second (one DateTimeOriginal: the suffix rule names them
# all) beside veltrane-cli.exe's dry run of the same folder with the
# same options, in the same run; both times include Wine starting the program. The window shows
# itself before a long plan ends, so its time is taken when its list's first row is painted, and
# the moment it showed itself is given beside it.
# The tool, the window and the window on an empty folder take turns in each round, so that a
# machine busier for a while slows all three alike rather than the one timed then.
# Needs a display with a window manager, such as:
#   xvfb-run -a sh -c 'openbox & bench/window-vs-cli-wine.sh [build-windows] [runs] [files]'
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"
ensure_packages "${WINDOW_BENCH_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" ffmpeg

dir=$(realpath "${1:-"$(dirname "$0")/../build-windows"}")
runs=${2:-5}
files=${3:-10000}
export WINEPREFIX=$dir/wine-prefix WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
tree=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-wine-bench-XXXXXX")
key='HKCU\Software\PELLUCID FORGE\veltrane\CONFIG'
restore_profile() { :; }
trap 'restore_profile; rm -rf "$tree"' EXIT

# One small JPEG with its DateTimeOriginal, copied: every photo was taken in the same second, and
# changed in another one (2010-01-01), so that the rows tell which time named them.
mkdir "$tree/photos"
ffmpeg -loglevel error -f lavfi -i color=gray:s=64x48 -frames:v 1 "$tree/model.jpg"
exiftool -q -overwrite_original -DateTimeOriginal="2004:01:23 10:23:34" "$tree/model.jpg"
python3 - "$tree/model.jpg" "$tree/photos" "$files" <<'EOF'
import os, sys
photo = open(sys.argv[1], "rb").read()
for i in range(int(sys.argv[3])):
    path = os.path.join(sys.argv[2], "IMG_%06d.JPG" % i)
    with open(path, "wb") as out:
        out.write(photo)
    os.utime(path, (1262304000, 1262304000))
EOF
folder="Z:${tree//\//\\}\\photos"
mkdir "$tree/empty"
empty="Z:${tree//\//\\}\\empty"

now() { date +%s.%N; }

cli_once() {
    local start
    start=$(now)
    # Into a file: Wine writes to a character device such as /dev/null many times slower. The
    # window's options, given: capture times, subfolders, full paths. Rows of files that no name
    # fits make the status 1.
    "$wine" "$dir/cli/veltrane-cli.exe" --time-source capture --recursive --full-path "$folder" \
        >"$tree/rows.txt" || [ $? -eq 1 ]
    echo "$(now) - $start" | bc
}

# Waits until the window of the argument has painted a row of its list: a pixel of an even row's
# colour (0xFFDCDC, red 220, green 220, blue 255), which neither the paper texture nor an empty
# list has. Looks every 50 ms, from one process, so that looking takes little of a core.
await_rows() {
    python3 - "$1" <<'EOF'
import struct, subprocess, sys, time
window = sys.argv[1]
while True:
    shot = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True).stdout
    if len(shot) >= 100:
        header = struct.unpack(">25I", shot[:100])
        size, ncolours, bits, lsb = header[0], header[19], header[11], header[7] == 0
        pixels = shot[size + 12 * ncolours:]
        row = b"\xff\xdc\xdc" if lsb else b"\xdc\xdc\xff"
        if bits == 32 and pixels.count(row) >= 50:
            break
    time.sleep(0.05)
EOF
}

# From the start until the window is shown on the folder of the argument, and until it shows the
# rows, then Escape closes it. Prints both times.
window_once() {
    local start visible shown window
    start=$(now)
    "$wine" "$dir/app/veltrane.exe" "$1" >/dev/null 2>&1 &
    local program=$!
    # Asked every 10 ms rather than with --sync, which looks only every half second; asking
    # without a pause would take a core from the program being timed.
    until window=$(xdotool search --onlyvisible --name "^Veltrane Version" 2>/dev/null); do
        sleep 0.01
    done
    visible=$(now)
    window=$(head -n 1 <<<"$window")
    await_rows "$window"
    shown=$(now)
    # A key pressed the moment the window appears may come before the window has the focus.
    while kill -0 "$program" 2>/dev/null; do
        xdotool windowactivate --sync "$window" key Escape 2>/dev/null || true
        sleep 0.2
    done
    wait "$program" || true
    echo "$(echo "$shown - $start" | bc) $(echo "$visible - $start" | bc)"
}

best() { sort -n | head -n 1; }
median() {
    sort -n | awk '{ v[NR] = $1 }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

"$wine" cmd /c exit >/dev/null 2>&1 || true   # the prefix and its server, before timing
# Capture times on in the window's profile (the tool is given them), as they were before after.
if before=$("$wine" reg query "$key" /v TIMESOURCE 2>/dev/null | tr -d '\r' |
    awk '$1 == "TIMESOURCE" { print $3 }') && [ -n "$before" ]; then
    before=$((before))
    restore_profile() { "$wine" reg add "$key" /v TIMESOURCE /t REG_DWORD /d "$before" /f >/dev/null 2>&1; }
else
    restore_profile() { "$wine" reg delete "$key" /v TIMESOURCE /f >/dev/null 2>&1 || true; }
fi
"$wine" reg add "$key" /v TIMESOURCE /t REG_DWORD /d 1 /f >/dev/null 2>&1
"$wine" reg add "$key" /v RECURSIVEDIR /t REG_DWORD /d 1 /f >/dev/null 2>&1
"$wine" reg add "$key" /v SHOWFULLPATH /t REG_DWORD /d 1 /f >/dev/null 2>&1
: >"$tree/cli.times"
: >"$tree/window.both"
: >"$tree/bare.both"
for _ in $(seq "$runs"); do
    cli_once >>"$tree/cli.times"
    window_once "$folder" >>"$tree/window.both"
    window_once "$empty" >>"$tree/bare.both"
done
cut -d ' ' -f 1 "$tree/window.both" >"$tree/window.times"
cut -d ' ' -f 2 "$tree/window.both" >"$tree/visible.times"
cut -d ' ' -f 1 "$tree/bare.both" >"$tree/bare.times"
# Both figures of each: the median says what a run takes, the best what the program needs when
# nothing else wants the cores.
figures() { echo "$(median <"$1") s median, $(best <"$1") s best"; }
ratio() { echo "scale=2; $($1 <"$tree/window.times") / $($1 <"$tree/cli.times")" | bc; }
echo "$files files of one second, capture times on, $runs rounds"
echo "veltrane-cli.exe dry run: $(figures "$tree/cli.times") ($(wc -l <"$tree/rows.txt") rows)"
echo "veltrane.exe plan shown:  $(figures "$tree/window.times")"
echo "veltrane.exe window shown: $(figures "$tree/visible.times")"
echo "veltrane.exe on an empty folder: $(figures "$tree/bare.times") (the window's own start)"
echo "ratio: $(ratio median) median, $(ratio best) best (target at most 1.2)"
