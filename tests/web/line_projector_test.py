"""A line on the page's projector (#prezentace=trat:…) by real key presses: the line's module
fetched only then; the train stepped on with → and PgDn and back with ← and PgUp, held at both
ends, each step's line drawn as vector figures with the aspects and lamps lumitrak-table gives
for it; where the train is and what changed beneath; Escape leaves; an address that names no
line is refused with one sentence."""

import csv
import io
import subprocess

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import harness as h

WIDTH, HEIGHT = 1280, 720
LINE_FILES = {"line.wasm", "line_projector.js"}
FETCHED = """
return performance.getEntriesByType('resource').map(e => new URL(e.name).pathname.split('/').pop());"""
LOOK_NAMES = {"1": "steady", "270": "fast", "540": "slow"}

READ = """
const p = document.getElementById('projector');
const heads = [...document.querySelectorAll('#projector-signals svg[data-name]')].map(head => ({
  name: head.dataset.name,
  lamps: [...head.querySelectorAll('[data-lamp]')].map(l => [l.dataset.lamp, l.dataset.look,
                                                            l.getAttribute('visibility'), l.tagName]),
}));
const captions = [...document.querySelectorAll('#projector-signals .projector-line-caption')]
  .map(c => c.dataset.aspect);
const line = document.querySelector('#projector-signals svg.projector-line');
return {shown: !p.hidden, position: p.dataset.position, count: p.dataset.count,
        address: p.dataset.address ?? null, label: p.getAttribute('aria-label'),
        headline: document.getElementById('projector-name').textContent,
        news: document.getElementById('projector-meaning').textContent,
        heads, captions, width: line ? line.getBoundingClientRect().width : 0,
        images: p.querySelectorAll('img').length};
"""

PLACES = [("L", "60"), ("S2", "60"), ("1", "volno")]


@pytest.fixture(scope="module")
def table(pytestconfig):
    tool = pytestconfig.getoption("table")
    if not tool:
        raise pytest.UsageError("the line projector's test needs --table LUMITRAK_TABLE")

    def rows(address):
        """[(place, aspect, lamps)] of the line of ADDRESS, as the core writes it."""
        text = subprocess.run([tool, "--trat", address, "--csv"], check=True,
                              capture_output=True, text=True).stdout
        return [(row["place"], row["aspect"], row["lamps"]) for row in csv.DictReader(io.StringIO(text))]

    return rows


def seen(driver):
    return driver.execute_script(READ)


def press(driver, key):
    ActionChains(driver).send_keys(key).perform()


def step_address(passed):
    """The line once the train has passed PASSED signals: each of them back at "Stůj"."""
    places = [f"{name}:{'stuj' if i < passed else state}" for i, (name, state) in enumerate(PLACES)]
    return "trat=Pr," + ",".join(places) + f"&vlak={passed + 1}"


def flashing(driver):
    """Whether the distant signal's fast-flashing lamp is shown now; None without one."""
    for head in seen(driver)["heads"]:
        for lamp, look, shown, _ in head["lamps"]:
            if head["name"] == "Pr" and look == "270":
                return shown
    return None


def drawn_lamps(head):
    """The head's lamps in the table's form, from their looks; each shown as its look says."""
    for lamp, look, shown, tag in head["lamps"]:
        assert tag in ("circle", "rect"), lamp
        if look == "0":
            assert shown == "hidden", lamp
        elif look == "1":
            assert shown == "visible", lamp
    return {f"{lamp}:{LOOK_NAMES[look]}" for lamp, look, _, _ in head["lamps"] if look != "0"}


def expect_step(driver, table, passed):
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: seen(d)["address"] == step_address(passed),
                                              f"never at step {passed + 1}")
    state = seen(driver)
    rows = table(step_address(passed))
    assert (state["shown"], state["position"], state["count"]) == (True, str(passed + 1), "4")
    assert state["label"].startswith(f"Prezentace trati – {passed + 1}/4 – ")
    assert [head["name"] for head in state["heads"]][:len(rows)] == [place for place, _, _ in rows]
    assert state["captions"][:len(rows)] == [aspect for _, aspect, _ in rows]
    for head, (place, _, lamps) in zip(state["heads"], rows):
        assert drawn_lamps(head) == set(lamps.split()), place
    # The cab repeater beside the line while a signal is ahead of the train.
    assert len(state["heads"]) == len(rows) + (1 if passed < len(PLACES) else 0)
    ahead = PLACES[passed][0] if passed < len(PLACES) else None
    assert state["headline"] == (f"Vlak před návěstidlem {ahead}" if ahead
                                 else f"Vlak za posledním návěstidlem {PLACES[-1][0]}")
    if passed > 0:
        assert f"{PLACES[passed - 1][0]}: Stůj" in state["news"].split(". ")
    assert state["width"] > 0.6 * WIDTH and state["images"] == 0


def test_the_train_stepped_through_the_line(driver, url, table, pytestconfig):
    served = not pytestconfig.getoption("single_file")
    h.open_page(driver, f"{url}#prezentace=volno", WIDTH, HEIGHT)
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: seen(d)["position"] == "1")
    if served:
        assert set(driver.execute_script(FETCHED)) & LINE_FILES == set()
    driver.execute_script("location.hash = arguments[0]",
                          "prezentace=trat:Pr," + ",".join(f"{n}:{s}" for n, s in PLACES))
    expect_step(driver, table, 0)
    if served:
        assert set(driver.execute_script(FETCHED)) & LINE_FILES == LINE_FILES
    assert "L: Rychlost 60 km/h a očekávejte 60 km/h" in seen(driver)["news"]
    # The distant signal's lamp flashes fast on the page's clock: it turns while looked at.
    first = flashing(driver)
    assert first is not None
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: flashing(d) not in (first, None),
                                              "the flashing lamp never turned")
    for passed, key in enumerate([Keys.ARROW_RIGHT, Keys.PAGE_DOWN, Keys.ARROW_RIGHT], start=1):
        press(driver, key)
        expect_step(driver, table, passed)
    press(driver, Keys.PAGE_DOWN)  # held at the last step
    press(driver, Keys.ARROW_LEFT)
    expect_step(driver, table, 2)
    for passed, key in [(1, Keys.PAGE_UP), (0, Keys.ARROW_LEFT)]:
        press(driver, key)
        expect_step(driver, table, passed)
    press(driver, Keys.PAGE_UP)  # held at the first
    press(driver, Keys.ARROW_RIGHT)
    expect_step(driver, table, 1)
    press(driver, Keys.ESCAPE)
    assert not seen(driver)["shown"]
    assert driver.execute_script("return location.hash") == ""
    assert h.displayed(driver, "Form1")


@pytest.mark.parametrize("list_, sentence", [
    ("trat:nic", "Trať nelze promítnout, protože trať ani scénu „nic“ simulátor nezná."),
    ("trat:L:40,S3:zeleno", "Trať nelze promítnout, protože stav „zeleno“ návěstidla „S3“ simulátor "
                            "nezná (zná stuj, volno, 40, 60, 80, 100, privolavaci, posun a tma)."),
])
def test_a_line_the_address_does_not_name_is_refused(driver, url, list_, sentence):
    h.open_page(driver, f"{url}#prezentace={list_}", WIDTH, HEIGHT)
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: h.element(d, "state-notice").text != "")
    assert h.element(driver, "state-notice").text == sentence
    assert not seen(driver)["shown"]
    assert driver.execute_script("return location.hash") == ""
