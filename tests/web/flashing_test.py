"""Flashing lamps through the page's DOM, watched for about three seconds with the distant
signal shown: lamps of one rate change in the same DOM update and never disagree, and the
slow rate changes only with every second change of the fast one (both from one clock).

flashing_test.py SITE OUTPUT_DIR WEB_REFERENCE"""

import sys
import time

import harness as h

# Row of the table, then the lamps that flash fast and slow there.
CASES = [
    (8, [], ["s2", "p1"]),      # 80 km/h expected under 40: s2 follows p1, the odd pair
    (11, ["s1", "p1"], []),     # 60 km/h under 60: the yellow pair
    (38, ["s2", "p2"], []),     # 100 km/h expected, repeated: the green pair
    (7, ["s1"], ["p1"]),        # 60 km/h expected under 40: one lamp of each rate
]

# Every callback is one DOM update; it keeps the time, the changes and all watched lamps.
WATCH = """
const ids = arguments[0];
window.batches = [];
new MutationObserver(records => {
    const changed = records.filter(r => r.attributeName === 'data-lit').map(r => r.target.id);
    if (changed.length === 0) return;
    const lit = {};
    for (const id of ids) lit[id] = document.getElementById(id).getAttribute('data-lit');
    window.batches.push({t: performance.now(), changed, lit});
}).observe(document.body, {subtree: true, attributes: true, attributeFilter: ['data-lit']});
"""


def check_case(failures, batches, fast, slow, where):
    least = 8 if fast else 4  # a change every 270 ms, or every 540 ms
    failures.check(len(batches) >= least, f"{where}: only {len(batches)} updates in 3 s")
    slow_seen = 0
    fast_since_slow = None
    # The first tick of a rate after the aspect was set brings the main lamp into step with
    # the distant one, so one of the pair may keep its light then; from then on they change
    # together.
    in_step = {"fast": False, "slow": False}
    for i, batch in enumerate(batches):
        changed = set(batch["changed"])
        for rate, group in (("fast", fast), ("slow", slow)):
            moved = changed & set(group)
            failures.check(not moved or moved == set(group) or not in_step[rate],
                           f"{where}: update {i} changed {sorted(moved)} of the {rate} {group}")
            in_step[rate] = in_step[rate] or bool(moved)
            failures.check(len({batch["lit"][id_] for id_ in group}) <= 1,
                           f"{where}: update {i}: {rate} lamps disagree: "
                           f"{ {id_: batch['lit'][id_] for id_ in group} }")
        if fast and slow:
            if changed & set(slow):
                failures.check(bool(changed & set(fast)),
                               f"{where}: update {i} changed the slow lamps without the fast")
                if fast_since_slow is not None:
                    failures.check(fast_since_slow == 2,
                                   f"{where}: {fast_since_slow} fast changes between two slow")
                fast_since_slow = 0
                slow_seen += 1
            if changed & set(fast) and fast_since_slow is not None:
                fast_since_slow += 1
    if fast and slow:
        failures.check(slow_seen >= 3, f"{where}: the slow lamps changed {slow_seen} times")


def main(site, _output, tool):
    rows = h.reference(tool)["rows"]
    failures = h.Failures()
    with h.served(site) as url, h.browser() as driver:
        for number, fast, slow in CASES:
            row = rows[number - 1]
            where = f"row {number} ({row['main']}, {row['distant']})"
            h.open_page(driver, url, h.WIDE)
            for event in row["path"] + ["toggle c9"]:
                h.give(driver, event)
            if not h.element(driver, "c10").is_selected():
                h.give(driver, "choose c10")
            failures.check(h.displayed(driver, "GroupBox2"), f"{where}: no distant panel shown")
            driver.execute_script(WATCH, fast + slow)
            time.sleep(3)
            batches = driver.execute_script("return window.batches")
            print(f"{where}: {len(batches)} updates, "
                  f"{sum(len(b['changed']) for b in batches)} lamp changes", flush=True)
            check_case(failures, batches, fast, slow, where)
    failures.exit()


if __name__ == "__main__":
    main(*sys.argv[1:])
