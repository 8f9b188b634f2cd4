"""Figures of the web edition in headless Chromium, printed as one Markdown table: the weight
of what the page fetches on its first load and of the learning mode's module, which it fetches
when the learner first opens practice, and of all the site's files; the time to the first
paint against a one-line page served the same way; and what each 270 ms tick costs in DOM
mutations and script time. Nothing passes or fails here.

With AGAINST, another build of the site (the page before a change), that page is loaded too,
the three in a new random order each round, and the paint times are compared pair by pair.

web_bench.py SITE WEB_REFERENCE [RUNS] [SECONDS] [AGAINST] [SINGLE_FILE]"""

import contextlib
import pathlib
import random
import re
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
import harness as h  # noqa: E402

TICK = 0.270
# The page before the learning mode, and what the learning mode may add to its first load,
# both as files on the disk; what a first visit may bring over the network; and the page as one
# file.
PAGE_BEFORE_LEARNING, LEARNING_ALLOWANCE = 150_629, 60_000
FIRST_VISIT_GOAL, SINGLE_FILE_GOAL = 150_000, 250 * 1024

# Every file the page has fetched so far and its size, by name: uncompressed, or as it came
# over the network (gzipped where the server sends it so) with arguments[0].
FETCHED = """
const sizes = {};
for (const e of performance.getEntriesByType('navigation').concat(
         performance.getEntriesByType('resource'))) {
    const name = new URL(e.name).pathname.replace(/^\\//, '') || 'index.html';
    const size = arguments[0] ? e.encodedBodySize : e.decodedBodySize;
    sizes[name] = Math.max(sizes[name] ?? 0, size);
}
return sizes;"""
EMPTY = "<!doctype html><meta charset=utf-8><title>Lumitrak</title><p>Lumitrak</p>\n"
# What the page's scripts and what only they use ask for: the script elements, and the
# preloads of modules and of the files they fetch.
SCRIPTED = re.compile(r'<script\b[^>]*>.*?</script>\s*|<link rel="modulepreload"[^>]*>\s*'
                      r'|<link rel="preload"[^>]*as="fetch"[^>]*>\s*', re.S)


def without_scripts(html):
    """The page's markup as the site's build drew it, styles, faces and pictures and all,
    with nothing of its scripts: the floor of its first paint."""
    return SCRIPTED.sub("", html)

# The moment the logic has drawn the lamps, kept by the page itself before any of its scripts;
# the window the site's build drew is busy until then.
MARK_READY = """
new MutationObserver((_, observer) => {
    const s1 = document.getElementById('s1');
    const busy = document.getElementById('Form1')?.hasAttribute('aria-busy');
    if (s1 && s1.hasAttribute('aria-description') && !busy) {
        window.lumitrakReady = performance.now();
        observer.disconnect();
    }
}).observe(document, {subtree: true, childList: true, attributes: true});
"""

PAINTS = """
const p = {};
for (const e of performance.getEntriesByType('paint')) p[e.name] = e.startTime;
return [p['first-paint'] ?? null, p['first-contentful-paint'] ?? null,
        window.lumitrakReady ?? null];"""

# Every mutation record from now on, sorted into lamp changes, lamp rewrites (the same value
# set again) and everything else.
WATCH = """
const lamps = new Set(arguments[0]);
window.counts = {changed: 0, rewritten: 0, other: 0, updates: 0};
new MutationObserver(records => {
    window.counts.updates += 1;
    for (const r of records) {
        if (r.type === 'attributes' && lamps.has(r.target.id)) {
            const now = r.target.getAttribute(r.attributeName);
            window.counts[now === r.oldValue ? 'rewritten' : 'changed'] += 1;
        } else {
            window.counts.other += 1;
        }
    }
}).observe(document.body, {subtree: true, attributes: true, attributeOldValue: true,
                           childList: true, characterData: true});
"""


def weight(site):
    sizes = {}
    for path in pathlib.Path(site).rglob("*"):
        if path.is_file():
            kind = path.suffix.lstrip(".") or path.name
            if path.parent.name in ("fonts", "pictures"):
                kind = path.parent.name
            sizes[kind] = sizes.get(kind, 0) + path.stat().st_size
    return sizes


def kind_of(name):
    path = pathlib.PurePosixPath(name)
    if path.parent.name in ("fonts", "pictures"):
        return path.parent.name
    return path.suffix.lstrip(".") or path.name


def first_visit(driver):
    """Every load from now on as a first visit's: nothing from the browser's cache, nor from
    the service worker an earlier load installed."""
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})


def fetched_weights(driver, url):
    """The files the page fetches on its first load, uncompressed and as they came, and those
    it fetches besides when the learner opens practice: {name: bytes} each."""
    first_visit(driver)
    driver.get("about:blank")
    h.open_page(driver, url)
    # The faces are in once the window is drawn; what else comes comes now.
    time.sleep(1)
    first = driver.execute_script(FETCHED)
    sent = driver.execute_script(FETCHED, True)
    h.element(driver, "learn-practice").click()
    h.WebDriverWait(driver, 20).until(lambda d: d.execute_script(
        "return !!document.querySelector('#learn-prompt, #learn-body p')"))
    time.sleep(0.5)
    later = {name: size for name, size in driver.execute_script(FETCHED).items()
             if name not in first}
    return first, sent, later


def paint_times(driver, addresses, runs):
    """First paint, first contentful paint and the lamps drawn, for each page of addresses
    ({name: url}; "empty" the one-line page and "markup" the page without its scripts, which
    draw no lamps), loaded in a new random order each round with the cache off."""
    first_visit(driver)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": MARK_READY})
    h.set_viewport(driver, h.NARROW, h.HEIGHT)
    times = {name: [] for name in addresses}
    order = list(addresses.items())
    shuffle = random.Random(1).shuffle
    for run in range(runs + 1):  # the first round fills the server's and the disk's caches
        shuffle(order)
        for name, address in order:
            driver.get("about:blank")
            driver.get(address)
            h.WebDriverWait(driver, 10).until(
                lambda d: d.execute_script(PAINTS)[1] is not None
                and (name in ("empty", "markup") or d.execute_script(PAINTS)[2] is not None))
            if run > 0:
                times[name].append(driver.execute_script(PAINTS))
    return times


def metrics(driver):
    found = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    return {m["name"]: m["value"] for m in found}


def per_tick(driver, url, path, seconds):
    """Mutation records and script, layout and style time per 270 ms tick while the state
    reached by path (with the distant signal shown) flashes on its own; with no path, the
    same for the one-line page."""
    if path is None:
        h.set_viewport(driver, h.WIDE, h.HEIGHT)
        driver.get(url + "empty.html")
    else:
        h.open_page(driver, url, h.WIDE)
        for event in path + ["toggle c9"]:
            h.give(driver, event)
        if not h.element(driver, "c10").is_selected():
            h.give(driver, "choose c10")
    time.sleep(0.6)
    driver.execute_cdp_cmd("Performance.enable", {"timeDomain": "timeTicks"})
    driver.execute_script(WATCH, h.LAMPS)
    before, start = metrics(driver), time.monotonic()
    time.sleep(seconds)
    after, elapsed = metrics(driver), time.monotonic() - start
    counts = driver.execute_script("return window.counts")
    driver.execute_cdp_cmd("Performance.disable", {})
    ticks = elapsed / TICK
    spent = {k: (after[k] - before[k]) * 1e6 / ticks  # microseconds per tick
             for k in ("ScriptDuration", "TaskDuration", "LayoutDuration", "RecalcStyleDuration")}
    return {k: v / ticks for k, v in counts.items()}, spent, ticks


def main(site, tool, runs="15", seconds="10", against="", single_file=""):
    runs, seconds = int(runs), float(seconds)
    rows = h.reference(tool)["rows"]
    sizes = weight(site)
    total = sum(sizes.values())
    with tempfile.TemporaryDirectory(prefix="lumitrak-web-bench-") as folder:
        served = pathlib.Path(folder) / "site"
        shutil.copytree(site, served)
        (served / "empty.html").write_text(EMPTY, encoding="utf-8")
        (served / "markup.html").write_text(
            without_scripts((served / "index.html").read_text(encoding="utf-8")), encoding="utf-8")
        with h.served(served) as url, h.browser() as driver:
            first_load, first_sent, learning = fetched_weights(driver, url)
        with contextlib.ExitStack() as stack:
            url = stack.enter_context(h.served(served))
            addresses = {"page": url, "empty": url + "empty.html", "markup": url + "markup.html"}
            if against:
                addresses["against"] = stack.enter_context(h.served(against))
            times = paint_times(stack.enter_context(h.browser()), addresses, runs)
        with h.served(served) as url, h.browser() as driver:
            # Row 7: s1 flashes fast and p1 slow, both signals shown; row 22: stop, all steady.
            busy = per_tick(driver, url, rows[6]["path"], seconds)
            steady = per_tick(driver, url, rows[21]["path"], seconds)
            idle = per_tick(driver, url, None, seconds)

    def median(name, column):
        return statistics.median(t[column] for t in times[name])

    def row(*cells):
        print("| " + " | ".join(str(c) for c in cells) + " |")

    print(f"\nLumitrak web edition, headless Chromium, {runs} interleaved loads of each page, "
          f"{seconds:g} s of ticks per aspect\n")
    row("Figure", "Page", "One-line page", "Ratio", "Goal")
    row("---", "---:", "---:", "---:", "---")
    first_total = sum(first_load.values())
    limit = PAGE_BEFORE_LEARNING + LEARNING_ALLOWANCE
    row("First load: every file fetched until the learning mode is opened, uncompressed (bytes)",
        first_total, "", "",
        f"<= {PAGE_BEFORE_LEARNING} + {LEARNING_ALLOWANCE}: {'met' if first_total <= limit else 'MISSED'}")
    by_kind = {}
    for name, size in first_load.items():
        by_kind[kind_of(name)] = by_kind.get(kind_of(name), 0) + size
    for kind, size in sorted(by_kind.items(), key=lambda item: -item[1]):
        row(f"  of which {kind}", size, "", f"{100 * size / first_total:.0f} %", "")
    sent_total = sum(first_sent.values())
    row("First visit: the same files as they came over the network, gzipped by the server "
        "where it gains (bytes)", sent_total, "", f"{100 * sent_total / first_total:.0f} %",
        f"<= {FIRST_VISIT_GOAL}: {'met' if sent_total <= FIRST_VISIT_GOAL else 'MISSED'}")
    row("  requests", len(first_load), "", "", "")
    row("Learning mode's module: fetched besides when practice is first opened (bytes)",
        sum(learning.values()), "", "", "")
    for name, size in sorted(learning.items(), key=lambda item: -item[1]):
        row(f"  of which {name}", size, "", "", "")
    row("All files of the site, uncompressed (bytes)", total, "", "", "")
    # The page before the learning mode was weighed so, licences and all.
    row("  all but the learning mode's module", total - sum(learning.values()), "", "",
        f"<= {PAGE_BEFORE_LEARNING} + {LEARNING_ALLOWANCE}: "
        f"{'met' if total - sum(learning.values()) <= limit else 'MISSED'}")
    for kind, size in sorted(sizes.items(), key=lambda item: -item[1]):
        row(f"  of which {kind}", size, "", f"{100 * size / total:.0f} %", "")
    for column, label in ((0, "first-paint"), (1, "first-contentful-paint")):
        a, b = median("page", column), median("empty", column)
        goal = f"<= 1.2x: {'met' if a <= 1.2 * b else 'MISSED'}" if column == 1 else ""
        row(f"Time to {label}, median (ms)", f"{a:.1f}", f"{b:.1f}", f"{a / b:.2f}x", goal)
    for column, label in ((0, "first-paint"), (1, "first-contentful-paint")):
        a, b = median("page", column), median("markup", column)
        pairs = [p[column] / m[column] for p, m in zip(times["page"], times["markup"])]
        goal = f"<= 1.15x: {'met' if a <= 1.15 * b else 'MISSED'}" if column == 1 else ""
        row(f"Time to {label} against the same markup without its scripts, median (ms)",
            f"{a:.1f}", f"{b:.1f}", f"{a / b:.2f}x", goal)
        row(f"  the page over its markup, median of the {len(pairs)} pairs", "", "",
            f"{statistics.median(pairs):.2f}x", "")
    row("Time to interactive: the logic in charge of the drawn window, median (ms)",
        f"{median('page', 2):.1f}", "", "", "")
    if single_file:
        size = pathlib.Path(single_file).stat().st_size
        row("The page as one file, lumitrak.html (bytes)", size, "", "",
            f"<= {SINGLE_FILE_GOAL}: {'met' if size <= SINGLE_FILE_GOAL else 'MISSED'}")
    if against:
        for column, label in ((0, "first-paint"), (1, "first-contentful-paint"),
                              (2, "the lamps drawn")):
            changes = [p[column] - a[column] for p, a in zip(times["page"], times["against"])]
            row(f"Time to {label}, median (ms), the page before (AGAINST)",
                f"{median('against', column):.1f}", "", "", "")
            row(f"  page less page before, median of the {len(changes)} pairs (ms)",
                f"{statistics.median(changes):+.1f}", "", "",
                f"earlier in {sum(c < 0 for c in changes)}, later in {sum(c > 0 for c in changes)}")
    for label, (counts, spent, ticks) in (("busiest (row 7: s1 fast, p1 slow)", busy),
                                          ("steady (row 22: stop)", steady)):
        extra = counts["rewritten"] + counts["other"]
        if counts is busy[0]:
            goal = f"only lamps that changed: {'met' if extra == 0 else 'MISSED'}"
        else:
            goal = f"none: {'met' if extra + counts['changed'] == 0 else 'MISSED'}"
        row(f"{label}: lamp changes per tick ({ticks:.0f} ticks)", f"{counts['changed']:.2f}",
            "", "", "")
        row(f"{label}: mutation records besides lamp changes, per tick", f"{extra:.2f}", "", "",
            goal)
        row(f"{label}: DOM updates (observer callbacks) per tick", f"{counts['updates']:.2f}", "",
            "", "")
        for key in ("ScriptDuration", "TaskDuration", "LayoutDuration", "RecalcStyleDuration"):
            a, b = spent[key], idle[1][key]
            row(f"{label}: {key} per tick (us)", f"{a:.1f}", f"{b:.1f}",
                f"{a / b:.2f}x" if b else "-", "")
    print("\nTimes per tick include the benchmark's own MutationObserver callback; the one-line "
          "page's column is that page left alone for as long.")


if __name__ == "__main__":
    main(*sys.argv[1:])
