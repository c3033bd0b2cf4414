#!/usr/bin/env bash
# Reads the capture times of fuzzed photos and videos (MOV, MP4, HEIC, JPEG, TIFF) one by one
# with the veltrane-cli of a build (the sanitizers' build: -DVELTRANE_SANITIZE=ON), each with a
# time limit, and reports every file that ran over it or made the sanitizers speak. Seeds are
# made by real encoders (ffmpeg, heif-enc, exiftool) and by hand: the hostile boxes that once
# hung a plan (a movie box whose first box claims 0xFFFFFFFF bytes, a movie header of that size,
# 100,000 nested boxes). The mutations are seeded: the same count gives the same files.
# Usage: tests/fuzz/capture-trial.sh [build-asan] [count] [seconds]
set -euo pipefail
. "$(dirname "$0")/../../scripts/lib.sh"

ensure_packages ffmpeg libheif-examples libimage-exiftool-perl python3
build=$(realpath "${1:-$VELTRANE_ROOT/build-asan}")
count=${2:-1000}
limit=${3:-2}
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-capture-trial-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/seeds" "$work/files"

seeds=$work/seeds
ffmpeg -loglevel error -f lavfi -i testsrc=size=64x48:rate=5 -t 1 -pix_fmt yuv420p \
    -metadata creation_time=2021-06-01T03:04:05Z "$seeds/camera.mp4"
ffmpeg -loglevel error -f lavfi -i testsrc=size=64x48:rate=5 -t 1 -pix_fmt yuv420p \
    -movflags use_metadata_tags -metadata com.apple.quicktime.creationdate=2021-06-01T12:04:05+0900 \
    -metadata 'com.apple.quicktime.model=iPhone 12' \
    -metadata creation_time=2021-06-01T03:04:05Z "$seeds/phone.mov"
ffmpeg -loglevel error -f lavfi -i testsrc=size=64x48:rate=5 -t 1 -pix_fmt yuv420p \
    -metadata 'model=Canon EOS R6' -metadata creation_time=2021-06-01T03:04:05Z "$seeds/camera.mov"
ffmpeg -loglevel error -f lavfi -i testsrc=size=64x48 -frames:v 1 "$seeds/photo.jpg"
ffmpeg -loglevel error -f lavfi -i testsrc=size=64x48 -frames:v 1 "$seeds/scan.tif"
heif-enc -q 50 -o "$seeds/photo.heic" "$seeds/photo.jpg" >/dev/null
for photo in "$seeds/photo.jpg" "$seeds/scan.tif" "$seeds/photo.heic"; do
    exiftool -q -overwrite_original -DateTimeOriginal="2004:01:23 10:23:34" \
        -XMP-xmp:CreateDate="2004:01:23 10:23:34+09:00" -IPTC:DateCreated=2004:01:23 "$photo" ||
        exiftool -q -overwrite_original -DateTimeOriginal="2004:01:23 10:23:34" "$photo"
done

python3 - "$seeds" "$work/files" "$count" <<'PYTHON'
import random, struct, sys
from pathlib import Path

seeds, out, count = Path(sys.argv[1]), Path(sys.argv[2]), int(sys.argv[3])
box = lambda kind, payload: struct.pack(">I", 8 + len(payload)) + kind + payload
# The hostile seeds, by hand.
ftyp = box(b"ftyp", b"qt  \0\0\0\0qt  ")
hostile = {
    "first-box-size.mov": ftyp + box(b"moov", struct.pack(">I", 0xFFFFFFFF) + b"mvhd" + bytes(200)),
    "header-size.mov": ftyp + box(b"moov", struct.pack(">I", 0xFFFFFFFF) + b"mvhd" + bytes(100)),
    "nested.mov": ftyp + b"".join(struct.pack(">I", 8 * (100000 - i)) + b"moov" for i in range(100000)),
    "tiny-boxes.mp4": ftyp + box(b"moov", b"".join(box(b"free", b"") for _ in range(100000))),
    "large-size.mp4": ftyp + struct.pack(">I", 1) + b"moov" + struct.pack(">Q", 2**63),
}
for name, data in hostile.items():
    (seeds / name).write_bytes(data)

rng = random.Random(20270104)
files = sorted(p for p in seeds.iterdir() if p.is_file())
sizes = [0, 1, 7, 8, 0xFFFFFFFF, 0x7FFFFFFF, 16]
for n in range(count):
    seed = files[n % len(files)]
    data = bytearray(seed.read_bytes())
    for _ in range(rng.randint(1, 8)):
        kind = rng.random()
        at = rng.randrange(len(data)) if data else 0
        if kind < 0.35:  # a flipped byte
            if data:
                data[at] = rng.randrange(256)
        elif kind < 0.6:  # a box or segment length
            data[at:at + 4] = struct.pack(">I", rng.choice(sizes))
        elif kind < 0.75:  # cut
            del data[at:]
        elif kind < 0.9:  # a piece repeated
            data[at:at] = data[at:at + rng.randint(1, 64)] * rng.randint(1, 50)
        else:  # a piece removed
            del data[at:at + rng.randint(1, 64)]
    (out / f"{n:04d}-{seed.name}").write_bytes(bytes(data))
for name in hostile:  # the hostile seeds themselves too
    (out / f"seed-{name}").write_bytes((seeds / name).read_bytes())
PYTHON

over=0 reported=0 total=0 slowest=0
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0} UBSAN_OPTIONS=print_stacktrace=1
for file in "$work/files"/*; do
    total=$((total + 1))
    start=$(date +%s%N)
    status=0
    timeout -s KILL "$limit" "$build/cli/veltrane-cli" --time-source capture --no-pairs \
        "$file" >"$work/out" 2>"$work/err" || status=$?
    elapsed=$((($(date +%s%N) - start) / 1000000))
    [ "$elapsed" -gt "$slowest" ] && slowest=$elapsed
    if [ "$status" -eq 137 ]; then
        over=$((over + 1))
        echo "over ${limit} s: $(basename "$file")"
    elif grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/err"; then
        reported=$((reported + 1))
        echo "sanitizer report: $(basename "$file")"
        head -n 20 "$work/err"
    fi
done
echo "$total files: $over over ${limit} s, $reported with sanitizer reports; slowest ${slowest} ms"
[ "$over" -eq 0 ] && [ "$reported" -eq 0 ]
