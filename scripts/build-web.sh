#!/usr/bin/env bash
# Builds the web page into a folder of static files:
#   bash scripts/build-web.sh [OUTPUT_DIR]        (default build/web/site)
# The signal logic is compiled to WebAssembly with Emscripten (build/wasm/); the layout and
# the pictures are exported from the desktop windows by lumitrak-web-export, which is built
# with the release preset unless LUMITRAK_WEB_EXPORT names one already built; the faces are
# cut to the characters the windows use. Installs what it needs first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
out="${1:-$root/build/web/site}"
jobs="$(nproc)"

scripts/install-deps.sh
scripts/install-deps.sh --web

export_tool="${LUMITRAK_WEB_EXPORT:-}"
if [ -z "$export_tool" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target lumitrak-web-export -j "$jobs"
    export_tool="$root/build/release/tools/lumitrak-web-export"
fi

# Emscripten's optimiser needs Debian's node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root" -B "$root/build/wasm" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DLUMITRAK_WERROR="${LUMITRAK_WERROR:-OFF}" >/dev/null
cmake --build "$root/build/wasm" --target lumitrak_web -j "$jobs"

mkdir -p "$(dirname "$out")"
staging="$(mktemp -d "${out%/}.XXXXXX")"
trap 'rm -rf "$staging"' EXIT
cp web/page/* "$staging/"
cp build/wasm/web/signal.mjs build/wasm/web/signal.wasm "$staging/"
XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$staging/.runtime}" QT_QPA_PLATFORM=offscreen \
    "$export_tool" "$staging/layout.json"
rm -rf "$staging/.runtime"
# A fixed hash seed: the cutting walks sets, whose order would otherwise change the files.
PYTHONHASHSEED=0 /usr/bin/python3 web/fonts/subset.py "$staging/layout.json" "$staging/fonts" 2>/dev/null
rm -rf "$out"
mv "$staging" "$out"
trap - EXIT
chmod 755 "$out"
echo "The page is in $out" >&2
