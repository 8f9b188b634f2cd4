"""The line window on the page, a line of ten signals left to flash on its own: the DOM
mutation records per tick of the page's clock inside the line window, sorted into lamps that
changed, lamps written again with the same value, and everything else; beside them the lamps of
the line that flash, which are all that should change.

    /usr/bin/python3 bench/web/line_bench.py SITE [SECONDS]
"""
import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
import harness as h  # noqa: E402

# Ten main signals with the distant signal before them, most of them announcing a speed, so
# that many lamps flash at both rates.
LINE = "trat=Pr,A:60,B:80,C:40,D:100,E:volno,F:60,G:stuj,H:40,I:80,J:volno&vlak=1"
TICK = 0.270

WATCH = """
const line = document.getElementById('line');
window.counts = {changed: 0, rewritten: 0, other: 0};
new MutationObserver(records => {
    for (const r of records) {
        if (r.type === 'attributes' && r.attributeName === 'data-lit') {
            const now = r.target.getAttribute(r.attributeName);
            window.counts[now === r.oldValue ? 'rewritten' : 'changed'] += 1;
        } else {
            window.counts.other += 1;
        }
    }
}).observe(line, {subtree: true, attributes: true, attributeOldValue: true,
                  childList: true, characterData: true});
"""
# The lamps of the line's pictures by their looks: steady, dark, and flashing at each rate.
LOOKS = """
const looks = {};
for (const lamp of document.querySelectorAll('#line [data-look]')) {
    looks[lamp.dataset.look] = (looks[lamp.dataset.look] ?? 0) + 1;
}
return looks;"""


def main(site, seconds="10"):
    seconds = float(seconds)
    with h.served(pathlib.Path(site)) as url, h.browser() as driver:
        h.open_page(driver, url + "#" + LINE, 1800, 900)
        h.WebDriverWait(driver, h.PATIENCE).until(lambda d: d.execute_script(
            "return document.querySelectorAll('#line-signals .line-signal').length") == 11)
        time.sleep(0.6)  # a benchmark: the line left to settle before it is watched
        looks = driver.execute_script(LOOKS)
        driver.execute_script(WATCH)
        start = time.monotonic()
        time.sleep(seconds)
        ticks = (time.monotonic() - start) / TICK
        counts = driver.execute_script("return window.counts")
    fast, slow = looks.get("270", 0), looks.get("540", 0)
    print(f"line: {LINE}")
    print(f"lamps in the line's pictures: {sum(looks.values())}, flashing fast {fast}, slow {slow}")
    # A fast lamp changes at every 270 ms tick, a slow one at every other.
    print(f"expected lamp changes per tick: {fast + slow / 2:.1f}")
    print(f"ticks watched: {ticks:.1f}")
    for kind in ("changed", "rewritten", "other"):
        print(f"{kind} per tick: {counts[kind] / ticks:.2f}")


if __name__ == "__main__":
    main(*sys.argv[1:])
