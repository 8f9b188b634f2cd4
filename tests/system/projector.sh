#!/usr/bin/env bash
# The projector view on a real X server, by real key presses (xdotool): every aspect in the
# table's order forward with → and PgDn and back with ← and PgUp, each named in the window's
# title with its place; the ends hold; a teacher's own list; Escape leaves the view and the
# main window stays. Run on an X server of its own (tests/common/with_x_server.sh).
#   projector.sh PROGRAM TABLE_TOOL
set -u
program="$1"
table="$2"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
fail=0
mapfile -t names < <("$table" --csv | tail -n +2 | awk -F, '{print $NF}')
count=${#names[@]}

# The projector window's id, once it is there.
projector() {
    xdotool search --onlyvisible --name '^Prezentace návěstí' 2>/dev/null | head -n 1
}

title() {
    xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^"]*"//; s/"$//p'
}

# Waits until the projector's title is WANTED; says what it was otherwise.
expect_title() {
    local wanted="$1" what="$2" seen="" deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        seen=$(title "$id")
        [ "$seen" = "$wanted" ] && return 0
        sleep 0.02
    done
    echo "FAIL ($what): title '$seen', expected '$wanted'"
    fail=1
    return 1
}

start() {
    QT_QPA_PLATFORM=xcb "$program" "$@" >"$work/out" 2>&1 &
    pid=$!
    id=""
    local deadline=$((SECONDS + 60))
    while [ -z "$id" ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.05
        id=$(projector)
    done
    if [ -z "$id" ]; then
        echo "FAIL: no projector window for $*"
        cat "$work/out"
        exit 1
    fi
    xdotool windowfocus --sync "$id"
}

start --prezentace
read -r sw sh < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
read -r w h < <(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
[ "$w" = "$sw" ] && [ "$h" = "$sh" ] || { echo "FAIL: ${w}x${h} on a ${sw}x${sh} screen"; fail=1; }
expect_title "Prezentace návěstí – 1/$count – ${names[0]}" start
for ((i = 1; i < count; i++)); do
    key=$([ $((i % 2)) -eq 0 ] && echo Right || echo Next)
    xdotool key "$key"
    expect_title "Prezentace návěstí – $((i + 1))/$count – ${names[i]}" "$key to $((i + 1))" || break
done
xdotool key Right
expect_title "Prezentace návěstí – $count/$count – ${names[count - 1]}" "past the last"
for ((i = count - 2; i >= 0; i--)); do
    key=$([ $((i % 2)) -eq 0 ] && echo Left || echo Prior)
    xdotool key "$key"
    expect_title "Prezentace návěstí – $((i + 1))/$count – ${names[i]}" "$key to $((i + 1))" || break
done
xdotool key Prior
expect_title "Prezentace návěstí – 1/$count – ${names[0]}" "before the first"
echo "stepped through $count aspects and back"

xdotool key Escape
deadline=$((SECONDS + 60))
while [ -n "$(projector)" ] && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
[ -z "$(projector)" ] || { echo "FAIL: Escape left the projector view shown"; fail=1; }
xdotool search --onlyvisible --name '^Simulátor rychlostní návěstní soustavy$' >/dev/null ||
    { echo "FAIL: no main window after Escape"; fail=1; }
kill "$pid"
wait "$pid" 2>/dev/null

# The teacher's own list, by slugs and a name.
start --prezentace "volno,privolavaci-navest-2,Stůj"
expect_title "Prezentace návěstí – 1/3 – Volno" "own list"
xdotool key Right Right
expect_title "Prezentace návěstí – 3/3 – Stůj" "own list, third"
xdotool key Left
expect_title "Prezentace návěstí – 2/3 – Přivolávací návěst" "own list, second"

kill "$pid"
wait "$pid" 2>/dev/null

# A line's train stepped through the scene: its steps named in the title; the last holds.
line_title="Vjezd na vedlejší kolej rychlostí 40 km/h, odjezdové návěstidlo v poloze Stůj"
line_projector() {
    xdotool search --onlyvisible --name '^Prezentace trati' 2>/dev/null | head -n 1
}
QT_QPA_PLATFORM=xcb "$program" --prezentace trat:vjezd-odbocka-40 >"$work/out" 2>&1 &
pid=$!
id=""
deadline=$((SECONDS + 60))
while [ -z "$id" ] && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.05
    id=$(line_projector)
done
[ -n "$id" ] || { echo "FAIL: no projector window for the line"; cat "$work/out"; exit 1; }
xdotool windowfocus --sync "$id"
expect_title "Prezentace trati – 1/2 – $line_title" "line, start"
xdotool key Next
expect_title "Prezentace trati – 2/2 – $line_title" "line, PgDn"
xdotool key Right Prior
expect_title "Prezentace trati – 1/2 – $line_title" "line, held, then PgUp"

[ "$fail" -eq 0 ] && echo "ok"
exit "$fail"
