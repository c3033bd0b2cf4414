# Shared by the scripts: installing what a fresh Debian machine lacks, and building.
# shellcheck shell=bash

VELTRANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Packages the build and the tests need, by purpose (exiv2 reads when photos were taken; gettext
# compiles the message catalogues; ffmpeg makes the capture tests' videos in each container).
CORE_PACKAGES=(cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libexiv2-dev
    gettext ffmpeg)
# The window (wxWidgets on GTK 3), a Japanese fixed-pitch font, a display for its tests, and the
# locales, in which the toolkit's own buttons (GTK's catalogue, and wx's in wx3.2-i18n) speak the
# user's language.
GUI_PACKAGES=(libwxgtk3.2-dev libgtk-3-dev wx3.2-i18n fonts-vlgothic fonts-ipafont-gothic xvfb
    xauth locales)
# The Windows build, cross-compiled and tested under Wine in a Japanese locale; zlib for the
# exiv2 it builds.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine64 fonts-wine locales nsis)
# The benchmarks alone (not the tests): ExifTool, timed beside the capture times; FUSE, for a
# mount that answers as slowly as network storage.
BENCH_PACKAGES=(libimage-exiftool-perl libfuse3-dev fuse3)
# The window's benchmark under Wine: a window manager for its window, xdotool to see it shown
# and xwd to see its rows painted.
WINDOW_BENCH_PACKAGES=(xdotool openbox x11-apps)
# The Debian package: its manual page, its dependencies, and the checks of its desktop files.
DEBIAN_PACKAGE_PACKAGES=(help2man dpkg-dev file desktop-file-utils appstream man-db)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Installs the packages of the arguments that are not installed yet, and says which.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    if [ -z "${VELTRANE_APT_UPDATED:-}" ]; then
        as_root apt-get update -qq
        VELTRANE_APT_UPDATED=1
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# Adds a deb-src entry for the machine's own Debian suite when apt has none for it (for
# apt-get source: the Windows build's libraries, the sample files of bench/capture-agreement.sh).
ensure_source_entry() {
    if apt-cache showsrc wxwidgets3.2 2>/dev/null | grep -q '^Version:'; then
        return 0
    fi
    local suite
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "Adding the Debian sources of $suite to apt" >&2
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\n%s\n' \
        "$suite" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
        as_root tee /etc/apt/sources.list.d/veltrane-deb-src.sources >/dev/null
    as_root apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
}

# Configures and builds into the folder of the first argument; further arguments go to cmake.
build_tree() {
    local dir=$1
    shift
    cmake -S "$VELTRANE_ROOT" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}

# Builds the two programs and their message catalogues alone into the folder of the first
# argument, quietly: one line, and the compiler's output only when the build fails (it is kept in
# DIR/build-programs.log). Further arguments go to cmake.
build_programs() {
    local dir=$1
    shift
    local log="$dir/build-programs.log"
    mkdir -p "$dir"
    echo "Building Veltrane in $dir (about a minute the first time; log: $log)"
    if ! { cmake -S "$VELTRANE_ROOT" -B "$dir" "$@" &&
        cmake --build "$dir" --parallel "$(nproc)" \
            --target veltrane veltrane-cli veltrane_catalogues; } >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "The build failed; the whole output is in $log" >&2
        return 1
    fi
}

# Starts Xvfb on a free display, exports DISPLAY, and stops it when the calling script exits.
start_virtual_display() {
    local display=99
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    VELTRANE_XVFB_PID=$!
    trap 'kill "$VELTRANE_XVFB_PID" 2>/dev/null || true' EXIT
    export DISPLAY=":$display"
    local tries=0
    until [ -e "/tmp/.X11-unix/X$display" ]; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ]; then
            echo "Xvfb did not start on $DISPLAY" >&2
            return 1
        fi
        sleep 0.1
    done
}

# Generates the locale of the argument (such as ja_JP.UTF-8) when the system lacks it.
ensure_locale() {
    local locale=$1
    local normalised=${locale/UTF-8/utf8}
    if locale -a 2>/dev/null | grep -qx "$normalised"; then
        return 0
    fi
    echo "Generating the locale $locale"
    if ! grep -q "^$locale " /etc/locale.gen 2>/dev/null; then
        echo "$locale ${locale#*.}" | as_root tee -a /etc/locale.gen >/dev/null
    fi
    as_root locale-gen "$locale" >/dev/null
}
