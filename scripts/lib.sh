# Shared by the scripts: installing what a fresh Debian machine lacks, and building.
# shellcheck shell=bash

VELTRANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Packages the build and the tests need, by purpose.
CORE_PACKAGES=(cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev)
# The Windows build, cross-compiled and tested under Wine in a Japanese locale.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix googletest wine64 locales)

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

# Configures and builds into the folder of the first argument; further arguments go to cmake.
build_tree() {
    local dir=$1
    shift
    cmake -S "$VELTRANE_ROOT" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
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
