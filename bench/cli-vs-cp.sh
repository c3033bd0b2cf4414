#!/usr/bin/env bash
# Times a copy run of veltrane-cli (every copy flushed to the disk before it counts) beside
# `cp -a` of the same tree followed by `sync` (the same durability), and beside `cp -a` alone
# (which leaves the writing to the disk for later), alternating round by round in one run, each
# into an empty folder on a settled disk. Two trees: 10,000 small files in 10 folders, and 1,000
# files of 256 KiB in 4 folders. Reports the median wall time of each and the ratios. A second
# veltrane-cli (an earlier build) is timed in the same rounds, for a before and after in one run.
# Usage: bench/cli-vs-cp.sh [path/to/veltrane-cli] [rounds] [path/to/other/veltrane-cli]
set -euo pipefail

cli=${1:-"$(dirname "$0")/../build/cli/veltrane-cli"}
rounds=${2:-5}
other=${3:-}
steps=3
if [ -n "$other" ]; then
    steps=4
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-cp-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The tool's own table, journals and options, away from the user's.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"

# $1: folder, $2: folders, $3: files per folder, $4: bytes per file; distinct times.
make_tree() {
    python3 - "$@" <<'PY'
import os, sys
root, folders, files, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
data = os.urandom(size)
for f in range(folders):
    folder = os.path.join(root, "folder%d" % f)
    os.makedirs(folder)
    for i in range(files):
        path = os.path.join(folder, "IMG_%d.JPG" % i)
        with open(path, "wb") as out:
            out.write(data)
        t = 946684800 + (f * files + i) * 61
        os.utime(path, (t, t))
PY
}
make_tree "$work/small" 10 1000 4096
make_tree "$work/large" 4 250 $((256 << 10))
sync

# Appends the wall seconds of one run of the command, into an empty $work/out, to the file $1.
timed() {
    local into=$1 start end
    shift
    rm -rf "$work/out" "$XDG_DATA_HOME"/veltrane/veltrane.csv
    mkdir "$work/out"
    sync
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$start $end" | awk '{printf "%.4f\n", $2 - $1}' >>"$into"
}

median() {
    sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

for round in $(seq "$rounds"); do
    for tree in small large; do
        # The order turns round by round, so that none always runs first.
        for step in $(seq 0 $((steps - 1))); do
            case $(((step + round) % steps)) in
                0) timed "$work/$tree.cp" cp -a "$work/$tree" "$work/out/$tree" ;;
                1) timed "$work/$tree.cpsync" sh -c "cp -a '$work/$tree' '$work/out/$tree' && sync" ;;
                2) timed "$work/$tree.cli" "$cli" --run --to "$work/out" "$work/$tree" ;;
                3) timed "$work/$tree.other" "$other" --run --to "$work/out" "$work/$tree" ;;
            esac
        done
    done
    echo "round $round of $rounds done" >&2
done

for tree in small large; do
    cp_wall=$(median <"$work/$tree.cp")
    cp_sync_wall=$(median <"$work/$tree.cpsync")
    cli_wall=$(median <"$work/$tree.cli")
    case $tree in
        small) echo "10,000 files of 4 KiB in 10 folders, medians of $rounds rounds:" ;;
        large) echo "1,000 files of 256 KiB in 4 folders, medians of $rounds rounds:" ;;
    esac
    echo "  cp -a          : ${cp_wall}s"
    echo "  cp -a && sync  : ${cp_sync_wall}s"
    echo "  veltrane-cli   : ${cli_wall}s (flushed)"
    awk -v a="$cli_wall" -v b="$cp_sync_wall" \
        'BEGIN { printf "  ratio to cp -a && sync : %.2fx (target: at most 1.1x)\n", a / b }'
    awk -v a="$cli_wall" -v b="$cp_wall" 'BEGIN { printf "  ratio to cp -a         : %.2fx\n", a / b }'
    if [ -n "$other" ]; then
        other_wall=$(median <"$work/$tree.other")
        echo "  other veltrane-cli ($other): ${other_wall}s"
        awk -v a="$other_wall" -v b="$cp_sync_wall" \
            'BEGIN { printf "  its ratio to cp -a && sync : %.2fx\n", a / b }'
    fi
done
