#!/usr/bin/env bash
# Builds the web page into a folder of static files, and beside that folder the page as one
# file, lumitrak.html, and the exam's SCORM package with the defaults, zkouska-scorm-*.zip:
#   bash scripts/build-web.sh [OUTPUT_DIR]        (default build/web/site, build/web/lumitrak.html)
# The page is a product of the CMake build (the target lumitrak-site, web/CMakeLists.txt),
# made with the release preset in build/release/web/site/, or in the build folder of
# LUMITRAK_WEB_EXPORT when that names an export tool already built there
# (BUILD/tools/lumitrak-web-export); it is then copied to OUTPUT_DIR. Installs what it needs
# first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
out="${1:-$root/build/web/site}"

scripts/install-deps.sh
scripts/install-deps.sh --web

if [ -n "${LUMITRAK_WEB_EXPORT:-}" ]; then
    build="$(cd "$(dirname "$LUMITRAK_WEB_EXPORT")/.." && pwd)"
    # Configured again: the page is built only where Emscripten was found.
    cmake -S "$root" -B "$build" >/dev/null
else
    build="$root/build/release"
    cmake --preset release >/dev/null
fi
cmake --build "$build" --target lumitrak-site lumitrak-single-file lumitrak-scorm-package -j "$(nproc)"

mkdir -p "$(dirname "$out")"
staging="$(mktemp -d "${out%/}.XXXXXX")"
trap 'rm -rf "$staging"' EXIT
cp -R "$build/web/site/." "$staging/"
rm -rf "$out"
mv "$staging" "$out"
trap - EXIT
chmod 755 "$out"
single_file="$(dirname "$out")/lumitrak.html"
cp "$build/web/lumitrak.html" "$single_file.new"
mv "$single_file.new" "$single_file"
for package in "$build"/web/scorm/*.zip; do
    cp "$package" "$(dirname "$out")/$(basename "$package").new"
    mv "$(dirname "$out")/$(basename "$package").new" "$(dirname "$out")/$(basename "$package")"
done
echo "The page is in $out, as one file in $single_file, and the exam's SCORM package in" \
     "$(dirname "$out")/$(basename "$package")" >&2
