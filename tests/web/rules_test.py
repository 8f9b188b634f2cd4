"""Every reachable state through the page: from a fresh load, the state's shortest path given
as real clicks and keys, then the panel as the DOM shows it against the reference table.
The distant signal and the repeater are read with their side panel shown, as a user sees them.
"""

import harness as h

CELLS = ["ticked", "c3", "c6", "main", "enabled", "distant", "repeater", "label6"]
# What a lamp's data-lit may be for each look: a flashing lamp is in either phase.
LIT_FOR_LOOK = {"dark": ["0"], "steady": ["1"], "slow": ["0", "1"], "fast": ["0", "1"]}


def lamp_faults(lamps, names):
    """A lamp that is no named image, or whose lit state contradicts its look."""
    wrong = []
    for id_, lamp in lamps.items():
        if lamp["role"] != "img" or lamp["label"] != names[id_]:
            wrong.append(f"{id_} role={lamp['role']!r} label={lamp['label']!r}")
        if lamp["lit"] not in LIT_FOR_LOOK.get(lamp["look"], []):
            wrong.append(f"{id_} look={lamp['look']!r} data-lit={lamp['lit']!r}")
    return wrong


def read_row(driver, reference, looks):
    """The cells of the table as the page shows them, showing the side panels to read them;
    what is wrong with the panels shown; and every lamp read."""
    d = h.element
    seen = h.ticked_and_lists(driver, reference["tickedOrder"])
    main = h.lamps(driver, h.MAIN_LAMPS, looks)
    seen["main"] = h.lamps_cell(main, h.MAIN_LAMPS)
    seen["enabled"] = h.enabled_cell(driver, reference["selectorOrder"])
    panels = []

    d(driver, "c9").click()
    if not d(driver, "c10").is_selected():
        d(driver, "c10").click()
    if not (h.displayed(driver, "GroupBox2") and not h.displayed(driver, "GroupBox3")):
        panels.append("c9 and c10 ticked, yet the distant panel is not the one shown")
    distant = h.lamps(driver, h.DISTANT_LAMPS, looks)
    seen["distant"] = h.lamps_cell(distant, h.DISTANT_LAMPS)

    d(driver, "c11").click()
    if not (h.displayed(driver, "GroupBox3") and not h.displayed(driver, "GroupBox2")):
        panels.append("c11 chosen, yet the repeater panel is not the one shown")
    repeater = h.lamps(driver, h.REPEATER_LAMPS, looks)
    if repeater["o5"]["look"] != "dark":
        panels.append("o5 lit with CheckBox2 unticked")
    seen["repeater"] = h.lamps_cell(repeater, h.REPEATER_LAMPS[:4])
    seen["label6"] = "shown" if h.displayed(driver, "Label6") else "hidden"
    return seen, panels, {**main, **distant, **repeater}


def lists(items):
    for item in items:
        if item["kind"] == "list":
            yield item
        yield from lists(item.get("children", []))


def test_the_speed_lists_offer_the_desktops_items(driver, url, layout, reference):
    h.open_page(driver, url)
    desktop = {item["id"]: item["items"] for window in layout["windows"]
               for item in lists(window["children"])}
    page = {id_: driver.execute_script(
        "return [...document.getElementById(arguments[0]).options].map(o => o.text)", id_)
        for id_ in desktop}
    assert page == desktop
    assert all(len(items) == reference["speedCount"] for items in desktop.values()), desktop


def test_row(driver, url, row, reference, looks):
    h.open_page(driver, url, h.WIDE)
    for event in row["path"]:
        h.give(driver, event)
    seen, panels, lamps = read_row(driver, reference, looks)
    found = {**seen, "panels": panels, "lamp faults": lamp_faults(lamps, reference["lamps"])}
    expected = {**{key: row[key] for key in CELLS}, "panels": [], "lamp faults": []}
    assert found == expected, f"after {' / '.join(row['path']) or 'no event'}"
