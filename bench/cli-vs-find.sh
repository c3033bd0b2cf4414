#!/usr/bin/env bash
# Times veltrane-cli planning a generated tree of empty files (100,000 in 100 folders unless told)
# beside the least any planner must do (list the files with their times and sort them), the two
# run by run in one run (floor, tool, floor, tool ...), and reports the medians of wall and CPU
# time, their ratios and the peak memory per planned file. A second veltrane-cli (a build to
# compare with) is timed in the same rounds.
# Usage: bench/cli-vs-find.sh [path/to/veltrane-cli] [runs] [files] [other veltrane-cli]
set -euo pipefail

cli=${1:-"$(dirname "$0")/../build/cli/veltrane-cli"}
runs=${2:-5}
files=${3:-100000}
other=${4:-}
per_folder=1000
tree=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-cli-bench-XXXXXX")
empty=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-cli-empty-XXXXXX")
times=$(mktemp "${TMPDIR:-/tmp}/veltrane-cli-times-XXXXXX")
trap 'rm -rf "$tree" "$empty" "$times"' EXIT

python3 - "$tree" "$files" "$per_folder" <<'PY'
import os, random, sys
root, files, per_folder = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
random.seed(42)
for f in range((files + per_folder - 1) // per_folder):
    folder = os.path.join(root, "folder%d" % f)
    os.mkdir(folder)
    for i in range(min(per_folder, files - f * per_folder)):
        path = os.path.join(folder, "IMG_%d.JPG" % i)
        open(path, "w").close()
        t = random.randint(946684800, 1700000000)
        os.utime(path, (t, t))
PY

# One timed run: "name cpu wall peak_kb" appended to the times file.
time_one() {
    local name=$1 line
    shift
    line=$( { /usr/bin/time -f '%U %S %e %M' "$@" >/dev/null; } 2>&1 | tail -n 1)
    echo "$name $line" | awk '{print $1, $2 + $3, $4, $5}' >>"$times"
}

floor=(sh -c "find '$tree' -type f -printf '%T@ %p\n' | sort -n")
for _ in $(seq "$runs"); do
    time_one floor "${floor[@]}"
    time_one tool "$cli" "$tree"
    if [ -n "$other" ]; then
        time_one other "$other" "$tree"
    fi
done

# The median of column (2 cpu, 3 wall, 4 peak) of the runs named name.
median() {
    awk -v name="$1" -v column="$2" '$1 == name {print $column}' "$times" | sort -g |
        awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# Peak memory per planned file: the peak on the tree less the peak on an empty folder.
per_file() {
    local base_kb
    base_kb=$( { /usr/bin/time -f '%M' "$1" "$empty" >/dev/null; } 2>&1 | tail -n 1)
    awk -v p="$2" -v b="$base_kb" -v n="$files" 'BEGIN { printf "%.0f", (p - b) * 1024 / n }'
}

floor_cpu=$(median floor 2)
floor_wall=$(median floor 3)
report() {
    local name=$1 label=$2 binary=$3 cpu wall
    cpu=$(median "$name" 2)
    wall=$(median "$name" 3)
    printf '%-16s: wall %ss  cpu %ss  wall %.2fx  cpu %.2fx  peak %s bytes per file\n' \
        "$label" "$wall" "$cpu" "$(awk -v a="$wall" -v b="$floor_wall" 'BEGIN {print a / b}')" \
        "$(awk -v a="$cpu" -v b="$floor_cpu" 'BEGIN {print a / b}')" \
        "$(per_file "$binary" "$(median "$name" 4)")"
}

echo "$files files, medians of $runs alternated runs (targets: wall at most 1.0x, at most 450 bytes)"
printf '%-16s: wall %ss  cpu %ss\n' "find | sort -n" "$floor_wall" "$floor_cpu"
report tool veltrane-cli "$cli"
if [ -n "$other" ]; then
    report other "$(basename "$other")" "$other"
fi
