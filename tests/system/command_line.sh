#!/usr/bin/env bash
# The command line: --help and --version print and end at once, a wrong argument ends with
# status 2 and one line naming it, Qt's own options still reach Qt. None of these opens a
# window: a shown window keeps the program running until it is closed, which the last case
# shows. With the benchmarks' first-frame library preloaded, the program opens its
# window and ends by itself after the first frame, cleanly and silently.
#   command_line.sh PROGRAM VERSION [FIRST_FRAME_LIBRARY]
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$1"
version="$2"
first_frame="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" # a private one, so Qt has no notice about it on stderr
fail=0

# run NAME STATUS STDOUT STDERR [ENV...] -- ARG...
#   STATUS  the exit status expected
#   STDOUT  usage, version or empty
#   STDERR  empty, or the text that the one line on stderr must contain
#   ENV     VARIABLE=VALUE to set, or -u VARIABLE to unset, for this case only (the program
#           runs offscreen, with nothing preloaded, unless told otherwise)
run() {
    local name="$1" status="$2" out="$3" err="$4"
    shift 4
    local unset=(-u LD_PRELOAD) set=(XDG_RUNTIME_DIR="$work/runtime")
    local platform=(QT_QPA_PLATFORM=offscreen)
    while [ "$1" != "--" ]; do
        if [ "$1" = -u ]; then
            unset+=(-u "$2")
            [ "$2" != QT_QPA_PLATFORM ] || platform=()
            shift
        else
            set+=("$1")
        fi
        shift
    done
    shift
    env "${unset[@]}" "${set[@]}" "${platform[@]}" \
        timeout -k 2 60 "$program" "$@" >"$work/out" 2>"$work/err" </dev/null
    local actual=$?
    local problems=""
    if [ "$actual" -eq 124 ] || [ "$actual" -eq 137 ]; then
        problems+=" it did not end by itself (a window was opened?);"
    elif [ "$actual" -ne "$status" ]; then
        problems+=" exit status $actual, expected $status;"
    fi
    case "$out" in
        usage)
            head -n 1 "$work/out" | grep -q '^Použití: lumitrak' ||
                problems+=" stdout does not begin with the usage line;"
            local option
            for option in "-h, --help" "-v, --version" "--practice" "--exam [ČÍSLO]" \
                "--questions N" "--pass P" "--navest NÁVĚST" "--prezentace [SLOVA]" "--trat ADRESA" "-platform" "man lumitrak"; do
                grep -qF -- "$option" "$work/out" || problems+=" the usage lacks '$option';"
            done
            ;;
        version)
            [ "$(cat "$work/out")" = "Lumitrak $version" ] ||
                problems+=" stdout is not exactly 'Lumitrak $version';"
            ;;
        empty) [ ! -s "$work/out" ] || problems+=" stdout is not empty;" ;;
    esac
    if [ -z "$err" ]; then
        [ ! -s "$work/err" ] || problems+=" stderr is not empty;"
    else
        [ "$(wc -l <"$work/err")" -eq 1 ] || problems+=" stderr is not exactly one line;"
        grep -qF -- "$err" "$work/err" || problems+=" stderr does not name '$err';"
    fi
    echo "$name: $* -> exit status $actual"
    sed 's/^/  stderr: /' "$work/err"
    if [ -n "$problems" ]; then
        sed 's/^/  stdout: /' "$work/out"
        echo "FAIL ($name):$problems"
        fail=1
    fi
    cp "$work/out" "$work/out.$name"
}

run help 0 usage "" -- --help
run help-short 0 usage "" -- -h
run version 0 version "" -- --version
run version-short 0 version "" -- -v
run version-single-dash 0 version "" -- -version
run unknown 2 empty "neznámá volba --bogus" -- --bogus
run unknown-short 2 empty "neznámá volba -x" -- -x
run unknown-after-help 2 empty "neznámá volba --bogus" -- --help --bogus
run positional 2 empty "nečekaný argument extra" -- extra
run positional-after-dashes 2 empty "nečekaný argument --help" -- -- --help
run value-given 2 empty "volba --version nebere hodnotu" -- --version=1
run exam-seed-not-a-number 2 empty "číslo zkoušky abc není kladné celé číslo" -- --exam abc
run exam-seed-zero 2 empty "číslo zkoušky 0 není kladné celé číslo" -- --exam 0
run exam-two-seeds 2 empty "nečekaný argument 8" -- --exam 7 8
run seed-without-exam 2 empty "nečekaný argument 7" -- --practice 7
run practice-and-exam 2 empty "volby --practice a --exam nelze spojit" -- --practice --exam 7
# An exam's length and pass mark: taken with --exam (--version then ends before a window),
# with or without a seed, as a separate word or after "="; refused out of range or alone.
run exam-settings 0 version "" -- --exam 7 --questions 4 --pass 50 --version
run exam-settings-no-seed 0 version "" -- --exam --questions=500 --pass=1 --version
run exam-settings-then-seed 0 version "" -- --exam --pass 100 7 --version
run questions-zero 2 empty "počet otázek 0 není celé číslo od 1 do 500" -- --exam --questions 0
run questions-too-many 2 empty "počet otázek 501 není celé číslo od 1 do 500" -- \
    --exam --questions 501
run questions-not-a-number 2 empty "počet otázek 4x není celé číslo" -- --exam --questions 4x
run pass-zero 2 empty "hranice složení 0 není celé číslo od 1 do 100" -- --exam --pass 0
run pass-too-high 2 empty "hranice složení 101 není celé číslo od 1 do 100" -- --exam --pass 101
run questions-without-value 2 empty "volbě --questions chybí hodnota" -- --exam --questions
run questions-without-exam 2 empty "volba --questions platí jen s volbou --exam" -- --questions 4
run pass-without-exam 2 empty "volba --pass platí jen s volbou --exam" -- --practice --pass 50
# A state to start in: by its name, its slug or a whole link, each taken (--version then ends
# before a window); a name, slug or address that names no state is refused in one line.
run navest-name 0 version "" -- --navest "Rychlost 40 km/h a výstraha" --version
run navest-slug 0 version "" -- --navest privolavaci-navest-2 --version
run navest-link 0 version "" -- \
    --navest "https://www.lumitrak.example/simulator/#navest=volno&panel=opakovac&modra=1" --version
run navest-fragment 0 version "" -- --navest=navest=stuj --version
run navest-unknown-slug 2 empty "návěst „rychlost-30-km-h“ simulátor nezná" -- \
    --navest rychlost-30-km-h
run navest-unknown-name 2 empty "návěst „Rychlost 30 km/h“ simulátor nezná" -- \
    --navest "Rychlost 30 km/h"
run navest-unknown-in-link 2 empty "návěst „volno-3“ simulátor nezná" -- \
    --navest "https://www.lumitrak.example/simulator/#navest=volno-3"
run navest-bad-panel 2 empty "adresa „#navest=volno&panel=bok“ není odkaz na návěst" -- \
    --navest "#navest=volno&panel=bok"
run navest-no-state 2 empty "adresa „#panel=predvest“ není odkaz na návěst" -- \
    --navest "x#panel=predvest"
run prezentace-list-unknown 2 empty "návěst „zeleno“ simulátor nezná" -- \
    --prezentace volno,zeleno
run prezentace-and-exam 2 empty "volbu --prezentace nelze spojit s --practice ani --exam" -- \
    --prezentace --exam 7
run prezentace-list 0 version "" -- --prezentace volno,stuj --version
# A line on the projector, by a scene's name or its own list; one that names none refused.
run prezentace-trat 0 version "" -- --prezentace trat:vjezd-odbocka-40 --version
run prezentace-trat-list 0 version "" -- --prezentace "trat:L:40,S3:stuj&vlak=1" --version
run prezentace-trat-unknown 2 empty "Trať nelze promítnout, protože trať ani scénu „nic“ simulátor nezná." -- \
    --prezentace trat:nic
run navest-without-value 2 empty "volbě --navest chybí hodnota" -- --navest
# A line's address as the page writes it, a whole link to the page, its list alone, or a
# scene's name; a bad one gets the one sentence and nothing opens.
run trat-fragment 0 version "" -- --trat "trat=Pr,L:40,S3:stuj&vlak=1" --version
run trat-link 0 version "" -- \
    --trat "https://www.lumitrak.example/simulator/#trat=L:60,S2:volno" --version
run trat-link-train 0 version "" -- \
    --trat "https://www.lumitrak.example/simulator/#trat=L:60,S2:volno&vlak=2" --version
run trat-hash 0 version "" -- --trat "#trat=L:40,S3:stuj" --version
run trat-list 0 version "" -- --trat=L:volno,S1:stuj --version
run trat-link-to-state 2 empty "adresa „#navest=volno“ není odkaz na trať" -- \
    --trat "https://www.lumitrak.example/simulator/#navest=volno"
run trat-link-bad-train 2 empty "vlak „5“ nestojí před žádným návěstidlem trati" -- \
    --trat "https://www.lumitrak.example/simulator/#trat=L:60,S2:volno&vlak=5"
run trat-scene 0 version "" -- --trat vjezd-odbocka-40 --version
run trat-unknown-state 2 empty "Trať nelze otevřít, protože stav „45“ návěstidla „L“" -- \
    --trat "trat=L:45,S1:stuj"
run trat-unknown-scene 2 empty "Trať nelze otevřít, protože trať ani scénu „vjezd-x“" -- \
    --trat vjezd-x
run trat-no-state 2 empty "u návěstidla „S1“ chybí stav" -- --trat "trat=L:volno,S1"
run trat-twice 2 empty "návěstidlo „L“ je na trati dvakrát" -- --trat "L:volno,L:stuj"
run trat-distant-later 2 empty "předvěst Pr může stát jen na začátku trati" -- \
    --trat "trat=L:volno,Pr"
run trat-train-beyond 2 empty "vlak „4“ nestojí před žádným návěstidlem trati" -- \
    --trat "trat=L:volno,S1:stuj&vlak=4"
run trat-without-value 2 empty "volbě --trat chybí hodnota" -- --trat
# No platform from the environment and no display: only Qt's -platform option lets the
# application start at all.
run qt-platform 0 version "" -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY -- \
    -platform offscreen --version
run qt-style 0 usage "" -- -style Fusion --help
if [ -n "$first_frame" ]; then
    run first-frame 0 empty "" LD_PRELOAD="$first_frame" --
else
    echo "first-frame: not run, the benchmarks are not built"
fi
run qt-option-then-unknown 2 empty "neznámá volba --bogus" -- -style Fusion --bogus

cmp -s "$work/out.help" "$work/out.help-short" || {
    echo "FAIL: -h and --help print different texts"
    fail=1
}
echo "--help prints:"
sed 's/^/  /' "$work/out.help"

# Without options the window opens and the program runs until it is closed, on an X server
# of its own, where the window can be seen and closed.
bash "$here/../common/with_x_server.sh" bash "$here/until_closed.sh" "$program" || fail=1

[ "$fail" -eq 0 ] && echo "ok"
exit "$fail"
