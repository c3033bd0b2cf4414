#!/usr/bin/env bash
# Times veltrane-cli planning a generated tree of 100,000 files in 100 folders beside the least
# any planner must do (list the files with their times and sort them), in the same run, and
# reports the peak memory per planned file.
# Usage: bench/cli-vs-find.sh [path/to/veltrane-cli] [runs]
set -euo pipefail

cli=${1:-"$(dirname "$0")/../build/cli/veltrane-cli"}
runs=${2:-5}
tree=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-cli-bench-XXXXXX")
trap 'rm -rf "$tree"' EXIT

python3 - "$tree" <<'PY'
import os, random, sys
root = sys.argv[1]
random.seed(42)
for f in range(100):
    folder = os.path.join(root, "folder%d" % f)
    os.mkdir(folder)
    for i in range(1000):
        path = os.path.join(folder, "IMG_%d.JPG" % i)
        open(path, "w").close()
        t = random.randint(946684800, 1700000000)
        os.utime(path, (t, t))
PY

# The best of several runs, in seconds of user plus system time and of wall time.
best_of() {
    local best_cpu=999999 best_wall=999999 line cpu wall
    for _ in $(seq "$runs"); do
        line=$( { /usr/bin/time -f '%U %S %e' "$@" >/dev/null; } 2>&1 | tail -n 1)
        cpu=$(echo "$line" | awk '{print $1 + $2}')
        wall=$(echo "$line" | awk '{print $3}')
        best_cpu=$(echo "$cpu $best_cpu" | awk '{print ($1 < $2) ? $1 : $2}')
        best_wall=$(echo "$wall $best_wall" | awk '{print ($1 < $2) ? $1 : $2}')
    done
    echo "$best_cpu $best_wall"
}

read -r floor_cpu floor_wall < <(best_of sh -c "find '$tree' -type f -printf '%T@ %p\n' | sort -n")
read -r cli_cpu cli_wall < <(best_of "$cli" "$tree")

empty=$(mktemp -d)
base_kb=$( { /usr/bin/time -f '%M' "$cli" "$empty" >/dev/null; } 2>&1 | tail -n 1)
peak_kb=$( { /usr/bin/time -f '%M' "$cli" "$tree" >/dev/null; } 2>&1 | tail -n 1)
rmdir "$empty"

echo "find | sort -n : cpu ${floor_cpu}s  wall ${floor_wall}s"
echo "veltrane-cli   : cpu ${cli_cpu}s  wall ${cli_wall}s"
awk -v a="$cli_cpu" -v b="$floor_cpu" 'BEGIN { printf "ratio (cpu)    : %.2fx (target: at most 2x)\n", a / b }'
awk -v a="$cli_wall" -v b="$floor_wall" 'BEGIN { printf "ratio (wall)   : %.2fx\n", a / b }'
awk -v p="$peak_kb" -v b="$base_kb" \
    'BEGIN { printf "peak memory    : %.0f bytes per planned file (target: at most 600)\n", (p - b) * 1024 / 100000 }'
