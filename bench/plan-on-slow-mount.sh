#!/usr/bin/env bash
# Plans 10,000 files in 100 folders on a mount that waits in every metadata call, as a folder on
# network storage does (bench/slow-mount.c), and times veltrane-cli's dry run beside a one-thread
# walk of the same folder (find | sort -n), alternating round by round in one run: medians, ratio.
# With --check, runs the tool for real on such a mount instead: renames in place and copies on
# the mount, with files planted at planned names before the run and made at planned names by
# another process during it, and takes each run back; both with the mount passing the no-replace
# flag of renames on, and refusing it (as file systems without it do). It checks that no file was
# replaced or lost and that the undo gives every file its old name back.
# Usage: bench/plan-on-slow-mount.sh [veltrane-cli] [delay_ms] [rounds]
#        bench/plan-on-slow-mount.sh --check [veltrane-cli] [delay_ms]
# Needs /dev/fuse and root (or fuse for the user).
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"

check=0
if [ "${1:-}" = --check ]; then
    check=1
    shift
fi
cli=$(realpath "${1:-$VELTRANE_ROOT/build/cli/veltrane-cli}")
delay=${2:-1}
rounds=${3:-5}

ensure_packages "${BENCH_PACKAGES[@]}"
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-slow-mount-XXXXXX")
mounted=""
cleanup() {
    if [ -n "$mounted" ]; then
        fusermount3 -u "$mounted" 2>/dev/null || fusermount3 -uz "$mounted" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck disable=SC2046  # the flags pkg-config gives are separate words
cc -std=c11 -O2 -Wall -Wextra -o "$work/slow-mount" "$VELTRANE_ROOT/bench/slow-mount.c" \
    $(pkg-config --cflags --libs fuse3)

# Mounts the backing folder of the first argument on the second; further arguments are options.
mount_slow() {
    mkdir -p "$2"
    "$work/slow-mount" "$1" "$2" -o "delay_ms=$delay" "${@:3}"
    mounted=$2
}

unmount_slow() {
    fusermount3 -u "$mounted"
    mounted=""
}

# Files of distinct contents under the first argument: $2 folders of $3 files, their times drawn
# from the $4 seconds after 1 January 2004 (a short span makes files share times).
make_tree() {
    python3 - "$@" <<'PY'
import os, random, sys
root, folders, files, span = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
random.seed(42)
for f in range(folders):
    folder = os.path.join(root, "folder%d" % f)
    os.makedirs(folder)
    for i in range(files):
        path = os.path.join(folder, "IMG_%d.JPG" % i)
        with open(path, "wb") as out:
            out.write(b"photo %d %d " % (f, i) + random.randbytes(64))
        t = 1072915200 + random.randrange(span)
        os.utime(path, (t, t))
PY
}

seconds() {
    local start
    start=$(date +%s.%N)
    "$@" >"$work/out.txt" 2>&1
    awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f\n", b - a }'
}
median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

bench() {
    make_tree "$work/backing" 100 100 400000000
    mount_slow "$work/backing" "$work/mount"
    local walk_times="" cli_times="" round
    local walk="find '$work/mount' -type f -printf '%T@ %p\n' | sort -n"
    export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
    for round in $(seq "$rounds"); do
        echo "round $round of $rounds" >&2
        walk_times+="$(seconds sh -c "$walk") "
        cli_times+="$(seconds "$cli" "$work/mount") "
    done
    [ "$(grep -c RENAME "$work/out.txt")" -eq 10000 ] || {
        echo "veltrane-cli did not plan the 10,000 files:" >&2
        head "$work/out.txt" >&2
        exit 1
    }
    local walk_median cli_median
    walk_median=$(median "$walk_times")
    cli_median=$(median "$cli_times")
    echo "10,000 files in 100 folders, $delay ms a metadata call, medians of $rounds rounds (wall s)"
    echo "find | sort -n (one thread): $walk_median  ($walk_times)"
    echo "veltrane-cli dry run:        $cli_median  ($cli_times)"
    awk -v a="$walk_median" -v b="$cli_median" \
        'BEGIN { printf "veltrane-cli is %.2fx as fast as the walk (target: at least 4x)\n", a / b }'
}

# "hash ./path" of every file under the backing folder, sorted by path.
ledger() { (cd "$1" && find . -type f -exec sha256sum {} + | awk '{ print $2, $1 }' | sort); }
# The ledger line a file made by marker() at the path of the first argument must keep.
marked() { printf '%s %s\n' "$1" "$(printf 'made elsewhere %s\n' "$1" | sha256sum | cut -d' ' -f1)"; }
# Makes a file at the mount path of the first argument, never over one (noclobber opens with
# O_EXCL), and prints its backing path when it made it.
marker() {
    local relative=.${1#"$work/mount"}
    if (set -C && printf 'made elsewhere %s\n' "$relative" >"$1") 2>/dev/null; then
        echo "$relative"
    fi
}

failures=0
fail() {
    echo "  FAULT: $*"
    failures=$((failures + 1))
}

# The new paths of the plan of the tool's arguments, one a line.
planned() {
    "$cli" --full-path "$@" | awk -F'\t' '$2 == "RENAME" || $2 == "*COPY*" { print $3 }'
}

# Another client of the storage, writing on the backing folder while the run of the process of
# the first argument goes on: each time the run has made a planned name, it makes a file at the
# next one just before the run would make it (0 to 4 ms before, round and round), so that some
# are there before the run looks, some after it looked and before its rename or link reaches
# the storage.
race() {
    python3 - "$1" "$work/backing" "$work/mount" "$work/plan.txt" <<'PY'
import os, sys, time
run, backing, mount, plan = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
names = ["." + line.rstrip("\n")[len(mount):] for line in open(plan)]

def running():
    try:
        return open("/proc/%d/stat" % run).read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False

def wait_for(relative, limit):
    while not os.path.exists(os.path.join(backing, relative)):
        if not running() or time.monotonic() > limit:
            return False
        time.sleep(0.0002)
    return True

# How long the run takes for a file, from the first two it renames or copies, then kept near the
# latest moment at which a file can still be made before the run makes it.
if not wait_for(names[0], time.monotonic() + 60):
    sys.exit()
start = time.monotonic()
wait_for(names[1], start + 5)
took = time.monotonic() - start
for i in range(1, len(names) - 1, 2):
    if not wait_for(names[i], time.monotonic() + 5):
        continue
    time.sleep(max(0.0, took - (i // 2 % 17) * 0.00025))
    target = names[i + 1]
    try:
        fd = os.open(os.path.join(backing, target), os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644)
    except FileExistsError:
        took *= 0.9  # too late: the run is faster than it was at first
        continue
    took *= 1.02  # early enough: try a little later, nearer the run's rename
    os.write(fd, b"made elsewhere %s\n" % target.encode())
    os.close(fd)
    print(target, flush=True)
PY
}

# One run for real, in place ("in-place") or as copies ("copy"), on a mount with the options of
# the further arguments; then its undo. Prints what happened and any fault.
check_run() {
    local mode=$1 target
    shift
    rm -rf "$work/backing" "$work/data" "$work/config" "$work"/*.txt
    make_tree "$work/backing/photos" 5 100 3000
    mkdir "$work/backing/copies"
    mount_slow "$work/backing" "$work/mount" -o "tally=$work/tally.txt" "$@"
    export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config TZ=UTC
    local how=(--in-place "$work/mount/photos")
    [ "$mode" = copy ] && how=(--to "$work/mount/copies" "$work/mount/photos")
    ledger "$work/backing" >"$work/originals.txt"

    # Files at every tenth planned name, which the run must plan around.
    planned "${how[@]}" | awk 'NR % 10 == 1' | while read -r target; do marker "$target"; done \
        >"$work/planted.txt"
    planned "${how[@]}" >"$work/plan.txt"
    "$cli" --run "${how[@]}" >"$work/run.txt" 2>&1 &
    local run=$!
    race "$run" >"$work/raced.txt"
    local status=0
    wait "$run" || status=$?
    ledger "$work/backing" >"$work/after-run.txt"
    echo "  run (exit $status): $(tail -n 1 "$work/run.txt"); $(wc -l <"$work/planted.txt") files" \
        "planted, $(wc -l <"$work/raced.txt") made during the run; outcomes:" \
        "$(awk -F'\t' 'NF == 3 { print $2 }' "$work/run.txt" | sort | uniq -c | xargs)"

    cat "$work/planted.txt" "$work/raced.txt" | while read -r target; do marked "$target"; done |
        sort >"$work/made.txt"
    # Nothing replaced: each file made elsewhere is as it was made; each original's bytes are
    # somewhere, as often as the run can have put them there; no file of other bytes appeared.
    local missing
    missing=$(comm -23 "$work/made.txt" "$work/after-run.txt" | wc -l)
    [ "$missing" -eq 0 ] || fail "$missing files made elsewhere were replaced or removed by the run"
    local most=1
    [ "$mode" = copy ] && most=2
    awk -v most="$most" '
        FILENAME == ARGV[1] { want[$2] = 1; next }
        FILENAME == ARGV[2] { made[$2] = 1; next }
        { seen[$2]++; if (!($2 in want) && !($2 in made)) strange++ }
        END {
            for (h in want) {
                if (!(h in seen)) lost++
                else if (seen[h] > most) extra++
            }
            if (lost) print lost " originals have lost their bytes"
            if (extra) print extra " originals are there more often than the run explains"
            if (strange) print strange " files of bytes that were never written"
        }' "$work/originals.txt" "$work/made.txt" "$work/after-run.txt" >"$work/faults.txt"
    if [ "$mode" = copy ] && comm -23 "$work/originals.txt" "$work/after-run.txt" | grep -q .; then
        echo "an original changed or moved in a copy run" >>"$work/faults.txt"
    fi
    while read -r line; do fail "$line"; done <"$work/faults.txt"

    # The undo gives back the folder as it was, with the files made elsewhere beside it.
    status=0
    "$cli" --undo >"$work/undo.txt" 2>&1 || status=$?
    echo "  undo (exit $status): $(tail -n 1 "$work/undo.txt")"
    sort -u "$work/originals.txt" "$work/made.txt" >"$work/expected.txt"
    ledger "$work/backing" >"$work/after-undo.txt"
    if ! cmp -s "$work/expected.txt" "$work/after-undo.txt"; then
        fail "after the undo the folder differs from before the run (< expected, > found):"
        diff "$work/expected.txt" "$work/after-undo.txt" | grep '^[<>]' | head -n 5 | sed 's/^/    /'
    fi
    unmount_slow
    # The mount writes its tally as it ends, which may be after the unmount returns.
    local tries=0
    until [ -s "$work/tally.txt" ] || [ "$tries" -ge 100 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    echo "  reaching the storage in the run and the undo: $(cat "$work/tally.txt" 2>/dev/null)"
}

safety() {
    local mode flags
    for flags in "" refuse_rename_flags; do
        for mode in in-place copy; do
            echo "$mode, $([ -n "$flags" ] && echo "the mount refusing rename flags (EINVAL)" ||
                echo "the mount passing rename flags on"), $delay ms a call:"
            if [ -n "$flags" ]; then check_run "$mode" -o "$flags"; else check_run "$mode"; fi
        done
    done
    echo "$failures faults"
    [ "$failures" -eq 0 ]
}

if [ "$check" -eq 1 ]; then
    safety
else
    bench
fi
