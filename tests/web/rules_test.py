"""Every reachable state through the page: from a fresh load, the state's shortest path given
as real clicks and keys, then the panel as the DOM shows it against the reference table.
The distant signal and the repeater are read with their side panel shown, as a user sees them.

rules_test.py SITE OUTPUT_DIR WEB_REFERENCE"""

import sys

import harness as h

BOXES = ["c1", "c2", "c7", "c4", "c5", "c8"]  # in the table's order of ticked boxes
SPEEDS = ["bez omezeni", "40 km/h", "60 km/h", "80 km/h", "100 km/h"]


def lamp_faults(looks, names):
    """A lamp that is no named image, or whose lit state contradicts its look."""
    wrong = []
    for id_, lamp in looks.items():
        if lamp["role"] != "img" or lamp["label"] != names[id_]:
            wrong.append(f"{id_} role={lamp['role']!r} label={lamp['label']!r}")
        expected_lit = {"dark": ["0"], "steady": ["1"], "slow": ["0", "1"], "fast": ["0", "1"]}
        if lamp["lit"] not in expected_lit.get(lamp["look"], []):
            wrong.append(f"{id_} look={lamp['look']!r} data-lit={lamp['lit']!r}")
    return wrong


def read_row(driver, failures, where):
    """The cells of the table as the page shows them; shows the side panels to read them."""
    d = h.element
    ticked = [b for b in BOXES if d(driver, b).is_selected()] or ["none"]
    seen = {"ticked": " ".join(ticked), "c3": d(driver, "c3").get_property("selectedIndex"),
            "c6": d(driver, "c6").get_property("selectedIndex")}
    looks = h.lamps(driver, h.MAIN_LAMPS)
    seen["main"] = h.lamps_cell(looks, h.MAIN_LAMPS)
    seen["enabled"] = h.enabled_cell(driver)

    d(driver, "c9").click()
    if not d(driver, "c10").is_selected():
        d(driver, "c10").click()
    failures.check(h.displayed(driver, "GroupBox2") and not h.displayed(driver, "GroupBox3"),
                   f"{where}: c9 and c10 ticked, yet the distant panel is not the one shown")
    distant = h.lamps(driver, h.DISTANT_LAMPS)
    seen["distant"] = h.lamps_cell(distant, h.DISTANT_LAMPS)

    d(driver, "c11").click()
    failures.check(h.displayed(driver, "GroupBox3") and not h.displayed(driver, "GroupBox2"),
                   f"{where}: c11 chosen, yet the repeater panel is not the one shown")
    repeater = h.lamps(driver, h.REPEATER_LAMPS)
    failures.check(repeater["o5"]["look"] == "dark", f"{where}: o5 lit with CheckBox2 unticked")
    seen["repeater"] = h.lamps_cell(repeater, h.REPEATER_LAMPS[:4])
    seen["label6"] = "shown" if h.displayed(driver, "Label6") else "hidden"
    return seen, {**looks, **distant, **repeater}


def main(site, _output, tool):
    expected = h.reference(tool)
    failures = h.Failures()
    keys = ["ticked", "c3", "c6", "main", "enabled", "distant", "repeater", "label6"]
    with h.served(site) as url, h.browser() as driver:
        h.open_page(driver, url)
        for list_id in ("c3", "c6"):
            items = driver.execute_script(
                "return [...document.getElementById(arguments[0]).options].map(o => o.text)",
                list_id)
            failures.check(items == SPEEDS, f"#{list_id} offers {items}, not {SPEEDS}")
        for row in expected["rows"]:
            where = f"row {row['row']}"
            h.open_page(driver, url, h.WIDE)
            for event in row["path"]:
                h.give(driver, event)
            seen, looks = read_row(driver, failures, where)
            for key in keys:
                failures.check(seen[key] == row[key],
                               f"{where} ({' / '.join(row['path'])}): {key} is {seen[key]!r}, "
                               f"the table says {row[key]!r}")
            for fault in lamp_faults(looks, expected["lamps"]):
                failures.check(False, f"{where}: {fault}")
    print(f"{len(expected['rows'])} rows driven through the page")
    failures.exit()


if __name__ == "__main__":
    main(*sys.argv[1:])
