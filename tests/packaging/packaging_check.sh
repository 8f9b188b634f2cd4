#!/usr/bin/env bash
# Checks of the installed program and of its Debian package.
#   packaging_check.sh stage BUILD_DIR STAGE_DIR   install into STAGE_DIR (DESTDIR), prefix /usr
#   packaging_check.sh tree STAGE_DIR APP_ID LICENSE   the staged files, through the desktop's
#                                                       validators and the manual-page reader
#   packaging_check.sh deb BUILD_DIR OUT_DIR APP_ID RELEASE LICENSE   build the .deb and read it back
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    command -v "$1" >/dev/null || fail "$1 is missing (package $2; scripts/install-deps.sh installs it)"
}

# Every file the program installs, relative to the root, sorted; the printing module in the
# library folder that the build was configured with (LUMITRAK_LIBDIR, lib unless told).
expected_files() {
    local id="$1" size
    {
        echo "usr/bin/lumitrak"
        echo "usr/${LUMITRAK_LIBDIR:-lib}/lumitrak/lumitrak-printing.so"
        echo "usr/share/applications/$id.desktop"
        echo "usr/share/metainfo/$id.metainfo.xml"
        echo "usr/share/man/man1/lumitrak.1.gz"
        echo "usr/share/doc/lumitrak/copyright"
        for size in 32 64 128 256; do
            echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
    } | LC_ALL=C sort
}

same_files() {
    local what="$1" expected="$2" actual="$3"
    if [ "$expected" != "$actual" ]; then
        diff <(echo "$expected") <(echo "$actual") >&2 || true
        fail "$what: the files differ from the expected ones (< expected, > found)"
    fi
}

# The value of KEY in the [Desktop Entry] group.
desktop_value() {
    sed -n "/^\[Desktop Entry\]/,/^\[/s/^$2=//p" "$1"
}

# The manual page under ROOT: gzip-compressed, read by man without a single warning, and its
# NAME line as lexgrog finds it.
manual_page() {
    local root="$1" page="$1/usr/share/man/man1/lumitrak.1.gz"
    need man man-db
    need lexgrog man-db
    echo "== man --warnings lumitrak.1.gz"
    gzip -t "$page" || fail "lumitrak.1.gz is not gzip-compressed"
    local warnings
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)" ||
        fail "man cannot format lumitrak.1.gz"
    [ -z "$warnings" ] || { echo "$warnings"; fail "man has warnings about lumitrak.1.gz"; }
    echo "no warnings"
    local name
    name="$(lexgrog "$page")" || fail "lexgrog finds no NAME section in lumitrak.1.gz"
    echo "$name"
    [[ "$name" == *': "lumitrak - '?* ]] || fail "the NAME line does not name lumitrak"
    local text
    text="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)"
    local option
    for option in --help --version -platform LUMITRAK_HOME_PAGE LUMITRAK_CONTACT MIT; do
        grep -qF -- "$option" <<<"$text" || fail "the manual page does not mention $option"
    done
}

# The copyright file under ROOT in Debian's machine-readable format, whose licence text is
# that of LICENSE, line for line.
copyright() {
    local root="$1" licence="$2" file="$1/usr/share/doc/lumitrak/copyright"
    echo "== copyright"
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$file" ||
        fail "the copyright file lacks its Format line"
    grep -qx 'Files: \*' "$file" || fail "the copyright file lacks Files: *"
    grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$licence")" "$file" ||
        fail "the copyright file's Copyright is not that of LICENSE"
    local expected actual
    expected="$(sed -n '/^Permission is hereby granted/,$p' "$licence")"
    actual="$(sed -n '/^License: Expat$/,/^[^ ]/{/^ /p}' "$file" | sed 's/^ //; s/^\.$//')"
    [ -n "$expected" ] || fail "LICENSE holds no MIT permission notice"
    if [ "$expected" != "$actual" ]; then
        diff <(echo "$expected") <(echo "$actual") >&2 || true
        fail "the copyright file's Expat text differs from LICENSE (< LICENSE, > copyright)"
    fi
    echo "the Expat (MIT) text of LICENSE"
}

stage() {
    local build="$1" dest="$2"
    rm -rf "$dest"
    DESTDIR="$dest" cmake --install "$build" --prefix /usr
}

tree() {
    local dest="$1" id="$2" licence="$3"
    need desktop-file-validate desktop-file-utils
    need appstreamcli appstream
    local desktop="$dest/usr/share/applications/$id.desktop"
    local metainfo="$dest/usr/share/metainfo/$id.metainfo.xml"

    same_files "install tree" "$(expected_files "$id")" \
        "$(cd "$dest" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)"
    [ -x "$dest/usr/bin/lumitrak" ] || fail "usr/bin/lumitrak is not executable"

    echo "== desktop-file-validate $id.desktop"
    local out
    out="$(desktop-file-validate "$desktop" 2>&1)" || { echo "$out"; fail "desktop-file-validate"; }
    [ -z "$out" ] || { echo "$out"; fail "desktop-file-validate has remarks"; }
    echo "no remarks"

    local exec icon categories
    exec="$(desktop_value "$desktop" Exec)"
    icon="$(desktop_value "$desktop" Icon)"
    categories="$(desktop_value "$desktop" Categories)"
    [ "$(desktop_value "$desktop" Name)" = "Lumitrak" ] || fail "Name is not Lumitrak"
    [ -x "$dest/usr/bin/${exec%% *}" ] || fail "Exec=$exec is not an installed program"
    [ "$icon" = "$id" ] || fail "Icon=$icon is not the installed icon $id"
    [[ ";$categories" == *";Education;"* ]] || fail "Categories=$categories lacks Education"

    echo "== appstreamcli validate --no-net $id.metainfo.xml"
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
    # The tree check also finds the desktop entry named by <launchable> and the icon.
    echo "== appstreamcli validate-tree --no-net"
    appstreamcli validate-tree --no-net "$dest" || fail "appstreamcli validate-tree"
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's <id> is not $id"
    grep -q "<project_license>MIT</project_license>" "$metainfo" ||
        fail "the metainfo's <project_license> is not MIT, the licence in LICENSE"

    manual_page "$dest"
    copyright "$dest" "$licence"
}

deb() {
    local build="$1" out="$2" id="$3" release="$4" licence="$5"
    need dpkg-deb dpkg
    need dpkg-shlibdeps dpkg-dev
    rm -rf "$out"
    if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1; then
        cat "$out.log"
        local preinstall=("$out"/_CPack_Packages/*/DEB/PreinstallOutput.log)
        [ ! -f "${preinstall[0]}" ] || tail -n 30 "${preinstall[0]}"
        fail "cpack"
    fi
    local debs=("$out"/*.deb)
    [ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb in $out"
    local package="${debs[0]}"
    echo "== $(basename "$package")"

    local listing
    listing="$(dpkg-deb -c "$package")"
    echo "$listing"
    same_files ".deb contents" "$(expected_files "$id")" \
        "$(awk '$1 ~ /^-/ {sub(/^\.\//, "", $6); print $6}' <<<"$listing" | LC_ALL=C sort)"
    awk '$2 != "root/root" {bad = 1} END {exit bad}' <<<"$listing" \
        || fail "files not owned by root/root"
    grep -Eq '^-rwxr-xr-x .* \./usr/bin/lumitrak$' <<<"$listing" \
        || fail "usr/bin/lumitrak is not mode 755"

    local field
    for field in Package Version Architecture Depends Recommends; do
        echo "$field: $(dpkg-deb -f "$package" "$field")"
    done
    [ "$(dpkg-deb -f "$package" Package)" = "lumitrak" ] || fail "Package is not lumitrak"
    [ "$(dpkg-deb -f "$package" Version)" = "$release" ] || fail "Version is not $release"
    [ "$(dpkg-deb -f "$package" Architecture)" = "$(dpkg --print-architecture)" ] \
        || fail "Architecture is not this machine's"
    local depends recommends library font
    depends="$(dpkg-deb -f "$package" Depends)"
    for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
        [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] \
            || fail "Depends lacks $library"
    done
    recommends="$(dpkg-deb -f "$package" Recommends)"
    for font in fonts-liberation2 fonts-lato xdg-utils; do
        [[ ", $recommends," == *", $font,"* ]] || fail "Recommends lacks $font"
    done

    dpkg-deb -x "$package" "$out/root"
    manual_page "$out/root"
    copyright "$out/root" "$licence"
}

mode="$1"
shift
case "$mode" in
    stage | tree | deb) "$mode" "$@" ;;
    *) fail "unknown mode $mode" ;;
esac
