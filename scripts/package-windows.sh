#!/usr/bin/env bash
# Packs the Windows edition built by scripts/build-windows.sh: a zip,
# build/windows/lumitrak-VERSION-windows.zip, with lumitrak.exe, the program's licence and
# the licence of the Lato face that the exe carries a cut of; and an installer for the
# current user, build/windows/lumitrak-VERSION-setup.exe (packaging/windows/lumitrak.nsi).
# The files carry the time of the last commit, so that the same sources pack the same zip.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
build="$root/build/windows"
exe="$build/lumitrak.exe"

scripts/install-deps.sh zip nsis fonts-lato

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
stage="$build/package"
rm -rf "$stage"
mkdir -p "$stage"
cp "$exe" "$stage/lumitrak.exe"
# Windows' own editors want CR LF.
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
sed 's/$/\r/' /usr/share/doc/fonts-lato/copyright >"$stage/LICENSE-Lato.txt"
stamp="$(git log -1 --format=%ct 2>/dev/null || date +%s)"
touch -d "@$stamp" "$stage"/*

zip_file="$build/lumitrak-$version-windows.zip"
rm -f "$zip_file"
(cd "$stage" && zip -q -X -D "$zip_file" lumitrak.exe LICENSE.txt LICENSE-Lato.txt)
echo "$zip_file: $(stat -c %s "$zip_file") bytes"

setup="$build/lumitrak-$version-setup.exe"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" \
    packaging/windows/lumitrak.nsi
echo "$setup: $(stat -c %s "$setup") bytes"
