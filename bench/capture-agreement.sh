#!/usr/bin/env bash
# Compares the capture times veltrane-cli names files by with the times ExifTool reads, over the
# sample files of Debian's source packages of exiv2 (test/data/) and ExifTool (t/images/), files
# that real cameras, phones and editors wrote, in three time zones. The packages are fetched
# once into a cache ($XDG_CACHE_HOME/veltrane/samples, never into the tree). Prints the count
# of rows that agree and each that does not, with what each program found.
# Usage: bench/capture-agreement.sh [build] [zone...]   (zones: UTC Asia/Tokyo America/Los_Angeles)
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"

ensure_packages libimage-exiftool-perl dpkg-dev python3
build=$(realpath "${1:-$VELTRANE_ROOT/build}")
shift || true
zones=("$@")
[ ${#zones[@]} -gt 0 ] || zones=(UTC Asia/Tokyo America/Los_Angeles)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/veltrane/samples

# Unpacks Debian's source package of the first argument into the cache, once.
fetch_source() {
    local package=$1 folder=$cache/$1
    [ -e "$folder/.complete" ] && return 0
    ensure_source_entry
    rm -rf "$folder" "$folder.download"
    mkdir -p "$folder.download"
    (cd "$folder.download" && apt-get source -qq --download-only "$package" >/dev/null 2>&1 &&
        dpkg-source -x --no-check ./"$package"_*.dsc "$folder" >/dev/null)
    rm -rf "$folder.download"
    touch "$folder/.complete"
}
fetch_source exiv2
fetch_source libimage-exiftool-perl
samples=("$cache/exiv2/test/data" "$cache/libimage-exiftool-perl/t/images")

work=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-agreement-XXXXXX")
trap 'rm -rf "$work"' EXIT
for zone in "${zones[@]}"; do
    file=$work/$(tr / _ <<<"$zone")
    TZ=$zone "$build/cli/veltrane-cli" --time-source capture --no-pairs --json --lang en \
        "${samples[@]}" >"$file.veltrane" || true
    # QuickTimeUTC: a movie header's time is UTC, shown in the zone, as veltrane-cli reads it;
    # -ext '*': every file, whatever its extension, as veltrane-cli reads it.
    TZ=$zone exiftool -q -q -j -G1 -a -time:all -api QuickTimeUTC=1 -ext '*' -r "${samples[@]}" \
        >"$file.exiftool" 2>/dev/null || true
done
python3 "$VELTRANE_ROOT/bench/capture_agreement.py" "$work" "${zones[@]}"
