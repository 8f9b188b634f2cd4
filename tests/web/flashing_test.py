"""Flashing lamps through the page's DOM, watched over a dozen changes of the fast rate or a
half-dozen of the slow with the distant signal shown: lamps of one rate change in the same DOM
update and never disagree, and the slow rate changes only with every second change of the fast
one (both from one clock)."""

import pytest

import harness as h

ROWS = [  # rows of the table, each with the lamps that flash there
    8,   # 80 km/h expected under 40: s2 follows p1, slow, the odd pair
    11,  # 60 km/h under 60: the yellow pair, fast
    38,  # 100 km/h expected, repeated: the green pair, fast
    7,   # 60 km/h expected under 40: one lamp of each rate
]


def flashing(row, rate):
    """The lamps of the main and the distant signal that the row's cells give the rate."""
    cells = f"{row['main']} {row['distant']}".split()
    return [cell.split(":")[0] for cell in cells if cell.endswith(f":{rate}")]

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


# The updates watched: a dozen of the fast rate, or a half-dozen of the slow.
FAST_CHANGES, SLOW_CHANGES = 12, 6


def watched_enough(batches, fast, slow):
    """Whether the updates hold enough changes of each rate that flashes."""
    def changes(group):
        return sum(1 for batch in batches if set(batch["changed"]) & set(group))
    return ((not fast or changes(fast) >= FAST_CHANGES)
            and (not slow or changes(slow) >= SLOW_CHANGES))


def maybe_owed(batches, step):
    """Whether each update may carry owed ticks of the timer of step ms: one that comes late
    on a busy machine brings every tick owed, and only one that comes more than a step after
    the update before can."""
    times = [batch["t"] for batch in batches]
    return [False] + [b - a > step for a, b in zip(times, times[1:])]


def faults(batches, fast, slow, timers):
    """What is wrong with the updates the page made: each a line. An update that carries
    two ticks of the fast timer or more (owed ones, late on a busy machine) shows their sum
    alone, so the order of the rates is checked over the updates that cannot."""
    wrong = []
    owed = maybe_owed(batches, timers["fast" if fast else "slow"])

    def check(ok, message):
        if not ok:
            wrong.append(message)

    check(watched_enough(batches, fast, slow), f"only {len(batches)} updates")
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
            check(not moved or moved == set(group) or not in_step[rate],
                  f"update {i} changed {sorted(moved)} of the {rate} {group}")
            in_step[rate] = in_step[rate] or bool(moved)
            check(len({batch["lit"][id_] for id_ in group}) <= 1,
                  f"update {i}: {rate} lamps disagree: "
                  f"{ {id_: batch['lit'][id_] for id_ in group} }")
        slow_seen += bool(changed & set(slow))
        if owed[i]:
            fast_since_slow = None
        elif fast and slow:
            if changed & set(slow):
                check(bool(changed & set(fast)),
                      f"update {i} changed the slow lamps without the fast")
                if fast_since_slow is not None:
                    check(fast_since_slow == 2,
                          f"{fast_since_slow} fast changes between two slow")
                fast_since_slow = 0
            if changed & set(fast) and fast_since_slow is not None:
                fast_since_slow += 1
    if fast and slow:
        check(slow_seen >= 3, f"the slow lamps changed {slow_seen} times")
    return wrong


@pytest.mark.parametrize("number", ROWS, ids=[f"row{number}" for number in ROWS])
def test_lamps_of_one_rate_change_together(driver, url, reference, layout, number):
    row = reference["rows"][number - 1]
    fast, slow = flashing(row, "fast"), flashing(row, "slow")
    assert fast or slow, f"row {number} has no flashing lamp"
    h.open_page(driver, url, h.WIDE)
    for event in row["path"] + ["toggle c9"]:
        h.give(driver, event)
    if not h.element(driver, "c10").is_selected():
        h.give(driver, "choose c10")
    assert h.displayed(driver, "GroupBox2"), "no distant panel shown"
    driver.execute_script(WATCH, fast + slow)
    # However slowly the machine lets the page tick, a tick missed or doubled shows in the
    # updates themselves, not in how many came in a given time.
    try:
        h.WebDriverWait(driver, h.PATIENCE).until(
            lambda d: watched_enough(d.execute_script("return window.batches"), fast, slow))
    except h.TimeoutException:
        pass  # told below, with what did come
    batches = driver.execute_script("return window.batches")
    print(f"{len(batches)} updates, {sum(len(b['changed']) for b in batches)} lamp changes")
    fast_ms, slow_ms = sorted(timer["ms"] for timer in layout["timers"])
    wrong = faults(batches, fast, slow, {"fast": fast_ms, "slow": slow_ms})
    assert wrong == [], f"row {number} ({row['main']}, {row['distant']})"
