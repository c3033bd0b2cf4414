"""Compares veltrane-cli's capture-time names with ExifTool's times (bench/capture-agreement.sh)."""
import json
import re
import sys
from datetime import datetime, timezone
from pathlib import Path
from zoneinfo import ZoneInfo

MARK = " (modified time)"
# ExifTool's tags in the order veltrane-cli prefers them: when the shot was taken, when it was
# digitized, XMP's and IPTC's, then a video's.
ORDER = [
    ("ExifIFD", "DateTimeOriginal"), ("IFD0", "DateTimeOriginal"),
    ("CanonRaw", "DateTimeOriginal"),
    ("ExifIFD", "CreateDate"),
    ("XMP-exif", "DateTimeOriginal"), ("XMP-photoshop", "DateCreated"),
    ("XMP-xmp", "CreateDate"), ("XMP-exif", "DateTimeDigitized"),
    ("IPTC", "DateCreated"),
    ("Keys", "CreationDate"), ("UserData", "CreationDate"), ("ItemList", "CreationDate"),
    ("RIFF", "DateTimeOriginal"), ("Matroska", "DateTimeOriginal"), ("ASF", "CreationDate"),
    ("QuickTime", "CreateDate"),
]
STAMP = re.compile(r"^(\d{4})[:-](\d\d)[:-](\d\d)(?:[ T](\d\d):(\d\d)(?::(\d\d))?)?")


def stamp(value, time=None):
    if not isinstance(value, str):
        return None
    if time and len(value) == 10:
        value = value + " " + time
    m = STAMP.match(value)
    if not m or m.group(1) == "0000" or m.group(2) == "00" or m.group(3) == "00":
        return None
    h, mi, s = m.group(4) or "00", m.group(5) or "00", m.group(6) or "00"
    return f"{m.group(1)}{m.group(2)}{m.group(3)}-{h}{mi}{s}"


# Containers whose times are UTC, which ExifTool shows so ("...Z"): named as local time.
UTC_GROUPS = {"Matroska", "ASF"}


def local(value, zone):
    if not isinstance(value, str) or not value.endswith("Z"):
        return value
    try:
        utc = datetime.strptime(value[:19], "%Y:%m:%d %H:%M:%S").replace(tzinfo=timezone.utc)
    except ValueError:
        return value
    return utc.astimezone(ZoneInfo(zone)).strftime("%Y:%m:%d %H:%M:%S")


def expected(tags, zone):
    """ExifTool's time by ORDER, as (stamp, tag); else any other group's DateTimeOriginal."""
    for group, name in ORDER:
        key = f"{group}:{name}"
        extra = tags.get("IPTC:TimeCreated") if group == "IPTC" else None
        value = local(tags.get(key), zone) if group in UTC_GROUPS else tags.get(key)
        found = stamp(value, extra)
        if found:
            return found, f"{key}={tags[key]}"
    for key, value in tags.items():
        if key.endswith(":DateTimeOriginal") and not key.startswith("Composite:"):
            found = stamp(value)
            if found:
                return found, f"{key}={value}"
    return None, None


def ours(path):
    names = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        row = json.loads(line)
        cells = row.get("cells", [])
        if len(cells) > 2:
            names[cells[0]["text"]] = cells[2]["text"]
    return names


def main():
    work = Path(sys.argv[1])
    agree = total = kept = 0
    for zone in sys.argv[2:]:
        base = work / zone.replace("/", "_")
        names = ours(base.with_suffix(".veltrane"))
        try:
            tool = {entry["SourceFile"]: entry for entry in
                    json.loads(base.with_suffix(".exiftool").read_text(encoding="utf-8"))}
        except ValueError:
            tool = {}
        for path, shown in sorted(names.items()):
            if shown == Path(path).name:
                kept += 1  # already named by a date: no time is read for it
                continue
            total += 1
            fell_back = shown.endswith(MARK)
            taken = None if fell_back else shown[:15]
            want, tag = expected(tool.get(path, {}), zone)
            if want == taken:
                agree += 1
                continue
            if want is None:
                cause = "ExifTool reads no time; veltrane-cli named it " + shown
            elif taken is None:
                cause = f"veltrane-cli found no time; ExifTool has {tag}"
            else:
                cause = f"veltrane-cli named it {taken}; ExifTool has {tag}"
            print(f"{zone}\t{path}\t{cause}")
    print(f"agreeing: {agree} of {total} rows ({100.0 * agree / max(total, 1):.1f}%); "
          f"{kept} rows of files already named by a date left out")


main()
