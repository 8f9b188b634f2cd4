#!/usr/bin/env bash
# The installing commands of docs/building-and-testing.md as given there, in build/release/ of
# the source tree: the release build, `cmake --install` (into a staging folder by DESTDIR, not
# under /usr/local) and `cpack -G DEB`. What is installed and packed is checked file by file on
# the suite's own build (packaging.tree, packaging.deb); here, that the commands work on the
# release tree: the installed program runs, and the package is the one the document names.
#   release_install.sh SOURCE_DIR VERSION
set -euo pipefail
source_dir="$1"
version="$2"
cd "$source_dir"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $1"
    exit 1
}

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

DESTDIR="$work/stage" cmake --install build/release >"$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install"; }
program="$work/stage/usr/local/bin/lumitrak"
[ -x "$program" ] || fail "no program installed at /usr/local/bin/lumitrak"
said="$(QT_QPA_PLATFORM=offscreen "$program" --version </dev/null)" ||
    fail "the installed program ended with $? on --version"
[ "$said" = "Lumitrak $version" ] || fail "the installed program says '$said'"

deb="build/release/lumitrak_${version}_$(dpkg --print-architecture).deb"
touch "$work/before"
(cd build/release && cpack -G DEB) >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
[ -f "$deb" ] && [ "$deb" -nt "$work/before" ] || fail "cpack did not write $deb"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$deb is not version $version"
listing="$(dpkg-deb -c "$deb")"
grep -Eq ' \./usr/bin/lumitrak$' <<<"$listing" || fail "$deb holds no usr/bin/lumitrak"
echo "installed, and packed as $deb: ok"
