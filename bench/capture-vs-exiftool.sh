#!/usr/bin/env bash
# Times veltrane-cli's dry run of 10,000 JPEGs with thumbnails (bench/PhotoTree.cpp) named by
# capture time beside the same by modification time, and beside ExifTool printing the name each
# photo's DateTimeOriginal gives, round by round in one run. With a Windows build folder, also
# veltrane-cli.exe under Wine in Japanese (after scripts/test-windows has made its prefix): its
# times include Wine's start of the program, also timed alone on an empty folder. With another
# build (an earlier one), its veltrane-cli by capture time too, in the same rounds.
# Usage: bench/capture-vs-exiftool.sh [build] [build-windows|-] [rounds] [other build]
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"

ensure_packages "${BENCH_PACKAGES[@]}"
build=$(realpath "${1:-$VELTRANE_ROOT/build}")
windows=${2:--}
rounds=${3:-5}
other=${4:+$(realpath "$4")}
tree=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-capture-bench-XXXXXX")
trap 'rm -rf "$tree"' EXIT

mkdir "$tree/photos" "$tree/empty"
"$build/bench/veltrane_photo_tree" "$tree/photos"

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
on_wine() {
    WINEPREFIX=$windows/wine-prefix WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 \
        "$wine" "$windows/cli/veltrane-cli.exe" "$@"
}
wine_path() { echo "Z:${1//\//\\}"; }

# The wall time of the command of the arguments in seconds; its output goes into a file, as Wine
# writes to a character device such as /dev/null many times slower.
seconds() {
    local start
    start=$(date +%s.%N)
    "$@" >"$tree/out.txt" 2>&1
    awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f\n", b - a }'
}

declare -A times
add() { times[$1]+="$2 "; }
median() { tr ' ' '\n' <<<"${times[$1]}" | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

if [ "$windows" != - ]; then
    windows=$(realpath "$windows")
    on_wine --version >/dev/null  # the prefix and its server, before timing
fi
for round in $(seq "$rounds"); do
    echo "round $round of $rounds" >&2
    add cli_modified "$(seconds "$build/cli/veltrane-cli" "$tree/photos")"
    add cli_capture "$(seconds "$build/cli/veltrane-cli" --time-source capture "$tree/photos")"
    add exiftool "$(seconds exiftool -q -r -d %Y%m%d-%H%M%S -p '$DateTimeOriginal' "$tree/photos")"
    if [ -n "$other" ]; then
        add other_capture "$(seconds "$other/cli/veltrane-cli" --time-source capture "$tree/photos")"
    fi
    if [ "$windows" != - ]; then
        add wine_empty "$(seconds on_wine "$(wine_path "$tree/empty")")"
        add wine_modified "$(seconds on_wine "$(wine_path "$tree/photos")")"
        add wine_capture "$(seconds on_wine --time-source capture "$(wine_path "$tree/photos")")"
    fi
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "10,000 JPEGs with thumbnails, medians of $rounds rounds (wall seconds)"
echo "veltrane-cli by modification time: $(median cli_modified)"
echo "veltrane-cli by capture time:      $(median cli_capture)" \
    "($(ratio "$(median cli_capture)" "$(median cli_modified)")x; target at most 8x)"
echo "exiftool -p '\$DateTimeOriginal':   $(median exiftool)" \
    "($(ratio "$(median exiftool)" "$(median cli_capture)")x veltrane-cli by capture time)"
if [ -n "$other" ]; then
    echo "the other build by capture time:   $(median other_capture)" \
        "($(ratio "$(median other_capture)" "$(median cli_modified)")x; $other)"
fi
if [ "$windows" != - ]; then
    empty=$(median wine_empty)
    modified=$(median wine_modified)
    capture=$(median wine_capture)
    net() { awk -v a="$1" -v b="$empty" 'BEGIN { printf "%.3f", a - b }'; }
    echo "under Wine, veltrane-cli.exe on an empty folder: $empty (Wine's start)"
    echo "under Wine, by modification time: $modified"
    echo "under Wine, by capture time:      $capture ($(ratio "$capture" "$modified")x;" \
        "less Wine's start $(ratio "$(net "$capture")" "$(net "$modified")")x; target at most 8x)"
fi
