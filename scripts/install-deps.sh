#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Lumitrak need; with --web,
# those that building the web page and testing it in a browser need; or the packages named
# as arguments instead. Does nothing when they are all present; uses sudo
# when not run as root.
set -euo pipefail

packages=(
    cmake g++ make pkg-config git clang-format
    qt6-base-dev libgl-dev
    libfontconfig-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev clang libclang-rt-14-dev
    fonts-liberation2 fonts-lato
    xdg-utils
    xvfb xauth x11-utils python3-xlib xdotool
    desktop-file-utils appstream dpkg-dev file man-db poppler-utils
    dbus at-spi2-core python3-pyatspi
    # The Windows edition's real-input tests drive Wine's windows through Xlib and XTest.
    libx11-dev libxtst-dev
)

# What building the web page and testing it in a browser need; node-jsdom, for the page's
# own scripts to draw its windows in their start state when the site is built.
web_packages=(
    emscripten python3-fonttools python3-brotli node-jsdom
    chromium chromium-driver python3-selenium python3-pil python3-pytest
    # The page as one file that opens from the disk: its modules bundled into one script
    # (a page from file:// cannot import files beside it).
    esbuild
    # The zip of the exam's SCORM package, made on the page and by the site's build.
    node-jszip
)

if [ "${1:-}" = --web ]; then
    packages=("${web_packages[@]}")
    # npm installs the tests' learning platform (tests/web/scorm_platform, by its lockfile): its
    # own package where Node comes without it.
    if ! command -v npm >/dev/null; then
        packages+=(npm)
    fi
elif [ "$#" -gt 0 ]; then
    packages=("$@")
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -eq 0 ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
