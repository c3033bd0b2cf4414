#!/usr/bin/env bash
# Times a copy run of veltrane-cli (every copy flushed to the disk before the counts) beside
# `cp -a` of the same tree (which flushes nothing), each on a settled disk, best of several runs.
# Usage: bench/cli-vs-cp.sh [path/to/veltrane-cli] [runs]
set -euo pipefail

cli=${1:-"$(dirname "$0")/../build/cli/veltrane-cli"}
runs=${2:-3}
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-cp-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# 1,000 photos of 256 KiB with distinct times in 4 folders.
python3 - "$work/tree" <<'PY'
import os, random, sys
root = sys.argv[1]
random.seed(42)
data = os.urandom(256 << 10)
for f in range(4):
    folder = os.path.join(root, "folder%d" % f)
    os.makedirs(folder)
    for i in range(250):
        path = os.path.join(folder, "IMG_%d.JPG" % i)
        with open(path, "wb") as out:
            out.write(data)
        t = 946684800 + f * 1000 + i
        os.utime(path, (t, t))
PY
sync

# Wall seconds of the best of $runs runs of the command, each into an empty folder.
best_of() {
    local best=999999 start end took
    for _ in $(seq "$runs"); do
        rm -rf "$work/out"
        mkdir "$work/out"
        sync
        start=$(date +%s.%N)
        "$@" >/dev/null
        end=$(date +%s.%N)
        took=$(echo "$start $end" | awk '{print $2 - $1}')
        best=$(echo "$took $best" | awk '{print ($1 < $2) ? $1 : $2}')
    done
    echo "$best"
}

cp_wall=$(best_of cp -a "$work/tree" "$work/out/tree")
cp_sync_wall=$(best_of sh -c "cp -a '$work/tree' '$work/out/tree' && sync")
cli_wall=$(best_of "$cli" --run --table "$work/table.csv" --to "$work/out" "$work/tree")

echo "cp -a          : ${cp_wall}s"
echo "cp -a && sync  : ${cp_sync_wall}s"
echo "veltrane-cli   : ${cli_wall}s (flushed)"
awk -v a="$cli_wall" -v b="$cp_wall" 'BEGIN { printf "ratio to cp -a : %.2fx (target: at most 1.3x)\n", a / b }'
awk -v a="$cli_wall" -v b="$cp_sync_wall" 'BEGIN { printf "ratio to cp -a && sync : %.2fx\n", a / b }'
