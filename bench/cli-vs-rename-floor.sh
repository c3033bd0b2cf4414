#!/usr/bin/env bash
# Times veltrane-cli --run renaming 10,000 files in 10 folders beside the floor of such a run
# (bench/rename-floor.c: nftw, one status per file, renameat2 RENAME_NOREPLACE to a stamp name),
# alternating round by round in one run, each on a fresh tree made before the timing. The tool
# runs as a user runs it, with its journal, and also with --no-undo (no journal). Reports the
# medians of wall and of user+system time, and their ratios to the floor. A second veltrane-cli
# (an earlier build) is timed the same way in the same rounds, for a figure before and after.
# Usage: bench/cli-vs-rename-floor.sh [path/to/veltrane-cli] [rounds] [path/to/other/veltrane-cli]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-"$here/../build/cli/veltrane-cli"}
rounds=${2:-7}
other=${3:-}
kinds="floor journal plain"
if [ -n "$other" ]; then
    kinds="$kinds other-journal other-plain"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-floor-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

cc -O2 -o "$work/rename-floor" "$here/rename-floor.c"
# The tool's own table, journals and options, away from the user's.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"

# 10,000 empty photos with distinct times in 10 folders, at $1.
make_tree() {
    python3 - "$1" <<'PY'
import os, sys
root = sys.argv[1]
for f in range(10):
    folder = os.path.join(root, "folder%d" % f)
    os.makedirs(folder)
    for i in range(1000):
        path = os.path.join(folder, "IMG_%d.JPG" % i)
        open(path, "w").close()
        t = 946684800 + (f * 1000 + i) * 61
        os.utime(path, (t, t))
PY
}

# Fails unless every file of the tree at $1 has its stamp name.
check_renamed() {
    local left
    left=$(find "$1" -type f ! -name '[0-9]*-[0-9]*.JPG' | wc -l)
    if [ "$left" -ne 0 ]; then
        echo "$left files of $1 were not renamed" >&2
        exit 1
    fi
}

# Appends "wall cpu" (seconds, user+system) of one run of the command to the file $1;
# /usr/bin/time counts only hundredths, too coarse for runs of a tenth of a second.
timed() {
    local into=$1
    shift
    python3 -c '
import resource, subprocess, sys, time
before = resource.getrusage(resource.RUSAGE_CHILDREN)
start = time.perf_counter()
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
wall = time.perf_counter() - start
used = resource.getrusage(resource.RUSAGE_CHILDREN)
cpu = used.ru_utime + used.ru_stime - before.ru_utime - before.ru_stime
print("%.4f %.4f" % (wall, cpu))
' "$@" >>"$into"
}

median() {
    sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

for round in $(seq "$rounds"); do
    for kind in $kinds; do
        rm -rf "$work/$kind"
        make_tree "$work/$kind"
    done
    # Each on a settled disk, so that no run's flush writes another's renames; the order turns
    # round by round, so that none always runs first.
    commands=("floor" "journal" "plain")
    if [ -n "$other" ]; then
        commands+=("other-journal" "other-plain")
    fi
    for step in $(seq 0 $((${#commands[@]} - 1))); do
        kind=${commands[$(((step + round) % ${#commands[@]}))]}
        sync
        case $kind in
            floor) timed "$work/floor.times" "$work/rename-floor" "$work/floor" ;;
            journal) timed "$work/journal.times" "$cli" --run "$work/journal" ;;
            plain) timed "$work/plain.times" "$cli" --run --no-undo "$work/plain" ;;
            other-journal) timed "$work/other-journal.times" "$other" --run "$work/other-journal" ;;
            other-plain) timed "$work/other-plain.times" "$other" --run --no-undo "$work/other-plain" ;;
        esac
    done
    for kind in $kinds; do
        check_renamed "$work/$kind"
    done
    echo "round $round of $rounds done" >&2
done

report() {
    local name=$1 kind=$2 wall cpu
    wall=$(cut -d' ' -f1 "$work/$kind.times" | median)
    cpu=$(cut -d' ' -f2 "$work/$kind.times" | median)
    printf '%-30s: wall %7.4fs  cpu %7.4fs' "$name" "$wall" "$cpu"
    if [ "$kind" != floor ]; then
        awk -v w="$wall" -v c="$cpu" -v fw="$floor_wall" -v fc="$floor_cpu" \
            'BEGIN { printf "  ratio wall %.2fx  cpu %.2fx", w / fw, (fc > 0 ? c / fc : 0) }'
    fi
    echo
}

floor_wall=$(cut -d' ' -f1 "$work/floor.times" | median)
floor_cpu=$(cut -d' ' -f2 "$work/floor.times" | median)
echo "medians of $rounds rounds, 10,000 renames (target: --run within 1.3x of the floor)"
report "floor (nftw+renameat2)" floor
report "veltrane-cli --run" journal
report "veltrane-cli --run --no-undo" plain
if [ -n "$other" ]; then
    report "other --run" other-journal
    report "other --run --no-undo" other-plain
fi
