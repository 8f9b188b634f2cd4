"""The projector view on the page by real key presses: every aspect in the table's order
forward with → and PgDn and back with ← and PgUp, each with its name, its lamps drawn as
vector figures filling the screen, and the side signal shown beside it; the ends hold; a
teacher's own list; Escape leaves; an unknown aspect in the list is refused."""

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import harness as h

WIDTH, HEIGHT = 1280, 720
FORWARD = [Keys.ARROW_RIGHT, Keys.PAGE_DOWN]
BACK = [Keys.ARROW_LEFT, Keys.PAGE_UP]
# What a drawn lamp may show for each look: a flashing lamp is in either phase.
SHOWN_FOR_LOOK = {"dark": ["hidden"], "steady": ["visible"], "slow": ["visible", "hidden"],
                  "fast": ["visible", "hidden"]}
LOOK_CODES = {"0": "dark", "1": "steady", "270": "fast", "540": "slow"}

READ = """
const p = document.getElementById('projector');
const signals = [...document.querySelectorAll('#projector-signals svg')];
const lamps = {};
for (const lamp of document.querySelectorAll('#projector-signals [data-lamp]')) {
    lamps[lamp.dataset.lamp] = [lamp.getAttribute('visibility'), lamp.dataset.look, lamp.tagName];
}
const r = signals.map(s => s.getBoundingClientRect());
return {shown: !p.hidden, position: p.dataset.position, count: p.dataset.count,
        name: document.getElementById('projector-name').textContent,
        signals: signals.map(s => s.dataset.signal), lamps,
        height: Math.max(0, ...r.map(b => b.height)), images: p.querySelectorAll('img').length};
"""


def seen(driver):
    return driver.execute_script(READ)


def press(driver, key):
    ActionChains(driver).send_keys(key).perform()


def main_cell(state):
    """The main signal's lamps as the table writes them, from their looks."""
    items = []
    for lamp in h.MAIN_LAMPS:
        look = LOOK_CODES[state["lamps"][lamp][1]]
        items.append(lamp if look == "steady" else f"{lamp}:{look}" if look != "dark" else None)
    return " ".join(item for item in items if item) or "dark"


def faults(state):
    """Drawn lamps whose showing contradicts their look, or that are no vector figure."""
    return [f"{lamp}: {shown} for {look}, {tag}" for lamp, (shown, look, tag) in state["lamps"].items()
            if shown not in SHOWN_FOR_LOOK[LOOK_CODES[look]] or tag not in ("circle", "rect")]


def expect(driver, position, count, row, signals):
    WebDriverWait(driver, h.PATIENCE).until(lambda d: seen(d)["position"] == str(position),
                                   f"never at {position}")
    state = seen(driver)
    assert (state["shown"], state["count"], state["name"], state["signals"]) == \
        (True, str(count), row["aspect"], signals)
    assert main_cell(state) == row["main"], row["aspect"]
    assert faults(state) == []
    # Filling the screen: the main signal takes most of the height above the text.
    assert state["height"] > 0.6 * HEIGHT and state["images"] == 0


def test_every_aspect_forward_and_back(driver, url, reference):
    h.open_page(driver, f"{url}#prezentace", WIDTH, HEIGHT)
    rows = reference["rows"]
    expect(driver, 1, len(rows), rows[0], ["GroupBox1"])
    for i in range(1, len(rows)):
        press(driver, FORWARD[i % 2])
        expect(driver, i + 1, len(rows), rows[i], ["GroupBox1"])
    press(driver, Keys.ARROW_RIGHT)
    expect(driver, len(rows), len(rows), rows[-1], ["GroupBox1"])
    for i in range(len(rows) - 2, -1, -1):
        press(driver, BACK[i % 2])
        expect(driver, i + 1, len(rows), rows[i], ["GroupBox1"])
    press(driver, Keys.PAGE_UP)
    expect(driver, 1, len(rows), rows[0], ["GroupBox1"])
    press(driver, Keys.ESCAPE)
    assert not seen(driver)["shown"]
    assert driver.execute_script("return location.hash") == ""
    assert h.displayed(driver, "Form1")


def by_slug(reference, slug):
    return next(row for row in reference["rows"] if row["slug"] == slug)


def test_a_teachers_list_with_the_side_signal_kept(driver, url, reference):
    h.open_page(driver, f"{url}#navest=volno&panel=opakovac", WIDTH, HEIGHT)
    slugs = ["rychlost-40-km-h-a-vystraha", "privolavaci-navest-2", "volno"]
    h.element(driver, "state-present").click()  # the whole list, from the state shown
    WebDriverWait(driver, h.PATIENCE).until(lambda d: seen(d)["shown"])
    press(driver, Keys.ESCAPE)
    driver.execute_script("location.hash = arguments[0]", "prezentace=" + ",".join(slugs))
    for i, slug in enumerate(slugs):
        if i:
            press(driver, Keys.ARROW_RIGHT)
        expect(driver, i + 1, 3, by_slug(reference, slug), ["GroupBox1", "GroupBox3"])
    assert all(f"o{n}" in seen(driver)["lamps"] for n in range(1, 6))


def test_an_unknown_aspect_in_the_list_is_refused(driver, url):
    h.open_page(driver, f"{url}#prezentace=volno,zeleno", WIDTH, HEIGHT)
    assert not seen(driver)["shown"]
    assert h.element(driver, "state-notice").text == (
        "Odkaz nelze otevřít, protože návěst „zeleno“ simulátor nezná, a simulátor proto začíná "
        "ve výchozím stavu.")
