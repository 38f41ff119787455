#!/usr/bin/env bash
# Installs what building and running the editor needs on Debian 12 and, unless
# called with "editor", what its tests, benchmarks and fuzz targets need too.
# Only missing packages are installed, so running it again is quick.
#   install-dependencies.sh [editor|all]     (default: all)
set -eu

what="${1:-all}"
case "$what" in
    editor|all) ;;
    *) echo "usage: $0 [editor|all]" >&2; exit 2 ;;
esac

packages=(
    # compiler and build
    g++ cmake ninja-build pkg-config
    # JUCE 7.0.5 and what its modules link on Linux
    juce-modules-source libcurl4-openssl-dev libasound2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libxext-dev
    libpng-dev libjpeg-dev libgtk-3-dev libwebkit2gtk-4.0-dev
    # the reader of layout and project files
    libexpat1-dev
)

if [ "$what" = all ]; then
    packages+=(
        # tests and benchmarks (zlib is the benchmarks' reference compressor)
        libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
        # fuzz targets: clang with libFuzzer and the sanitizer runtimes
        clang libclang-rt-14-dev
        # the window tests: a virtual display, a window manager, and tools to drive it
        xvfb openbox xdotool wmctrl x11-utils imagemagick
        # the include-floor check and the tests' local release server
        python3
    )
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
    sudo=""
    [ "$(id -u)" = 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
