"""Links to every state on the page: the state formed by real clicks and keys, the link the
button copies, and the page loaded afresh from that link showing the same state; an address
changed by hand moving the page; and links that name no state refused with one sentence
and the start state."""

import pytest
from selenium.webdriver.support.ui import WebDriverWait

import harness as h

SIDES = ["", "predvest", "opakovac"]
# The start state: nothing ticked, the speeds unrestricted, every lamp dark, no side panel.
START = {"ticked": "none", "c3": 0, "c6": 0, "main": "dark", "side": "", "blue": False}


def variant(row):
    """Every side panel with either state of the blue lamp's box, in turn over the rows."""
    index = row["row"] - 1
    return SIDES[index % 3], (index // 3) % 2 == 1


def fragment(row):
    side, blue = variant(row)
    return (f"navest={row['slug']}" + (f"&panel={side}" if side else "")
            + ("&modra=1" if blue else ""))


def side_events(side, blue):
    """The side panel and the box set by clicks, before the aspect is formed."""
    if blue:
        events = ["toggle c9", "choose c11", "toggle CheckBox2"]
        events += [] if side == "opakovac" else ["choose c10"]
        return events + (["toggle c9"] if side == "" else [])
    return [] if side == "" else ["toggle c9"] + (["choose c11"] if side == "opakovac" else [])


# Which side panel is shown, in one look.
SIDE = """
const shown = id => { const e = document.getElementById(id);
                      return !!e && e.checkVisibility({opacityProperty: true,
                                                       visibilityProperty: true}); };
return shown('GroupBox2') ? 'predvest' : shown('GroupBox3') ? 'opakovac' : '';"""


def read_state(driver, reference, looks):
    state = h.ticked_and_lists(driver, reference["tickedOrder"])
    lamps = h.lamps(driver, h.LAMPS, looks)
    side = driver.execute_script(SIDE)
    state.update(main=h.lamps_cell(lamps, h.MAIN_LAMPS), side=side,
                 blue=lamps["o5"]["look"] == "steady")
    if side == "predvest":
        state["distant"] = h.lamps_cell(lamps, h.DISTANT_LAMPS)
    if side == "opakovac":
        state["repeater"] = h.lamps_cell(lamps, h.REPEATER_LAMPS[:4])
    return state


def expected_state(row):
    side, blue = variant(row)
    state = {key: row[key] for key in ["ticked", "c3", "c6", "main"]}
    state.update(side=side, blue=blue)
    if side == "predvest":
        state["distant"] = row["distant"]
    if side == "opakovac":
        state["repeater"] = row["repeater"]
    return state


def open_fresh(driver, address):
    """A load of its own, as from another tab: not a move within the page shown."""
    driver.get("about:blank")
    h.open_page(driver, address, h.WIDE)


def notice(driver):
    shown = h.displayed(driver, "state-notice")
    return h.element(driver, "state-notice").text if shown else ""


@pytest.fixture(scope="module")
def clipboard(driver, url):
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def read():
        return driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], e => arguments[0]('! ' + e))")
    return read


def test_link_round_trip(driver, url, row, reference, looks, clipboard):
    h.open_page(driver, url, h.WIDE)
    for event in side_events(*variant(row)) + row["path"]:
        h.give(driver, event)
    formed = read_state(driver, reference, looks)
    assert formed == expected_state(row)

    h.element(driver, "state-copy").click()
    WebDriverWait(driver, h.PATIENCE).until(lambda d: notice(d) != "")
    copied = clipboard()
    assert copied == f"{url}#{fragment(row)}"
    assert copied in notice(driver)

    open_fresh(driver, copied)
    assert read_state(driver, reference, looks) == formed
    assert notice(driver) == ""


def test_an_address_changed_by_hand_moves_the_page(driver, url, reference, looks):
    h.open_page(driver, url, h.WIDE)
    for row in reference["rows"]:
        driver.execute_script("location.hash = arguments[0]", fragment(row))
        WebDriverWait(driver, h.PATIENCE).until(
            lambda d: read_state(d, reference, looks) == expected_state(row),
            f"#{fragment(row)}")
    assert notice(driver) == ""


REFUSED = [
    ("navest=rychlost-30-km-h", "návěst „rychlost-30-km-h“ simulátor nezná"),
    ("navest=Volno", "návěst „Volno“ simulátor nezná"),
    ("navest=privolavaci-navest-3", "návěst „privolavaci-navest-3“ simulátor nezná"),
    ("navest", "adresa „#navest“ není odkaz na návěst"),
    ("navest=", "adresa „#navest=“ není odkaz na návěst"),
    ("navest=volno&panel=bok", "adresa „#navest=volno&panel=bok“ není odkaz na návěst"),
    ("navest=volno&modra=ano", "adresa „#navest=volno&modra=ano“ není odkaz na návěst"),
    ("navest=volno&&modra=1", "adresa „#navest=volno&&modra=1“ není odkaz na návěst"),
]


@pytest.mark.parametrize("address,says", REFUSED, ids=[a for a, _ in REFUSED])
def test_a_link_that_names_no_state_is_refused(driver, url, reference, looks, address, says):
    def refusal(text):
        return (text.startswith(f"Odkaz nelze otevřít, protože {says}")
                and text.endswith(", a simulátor proto začíná ve výchozím stavu.")
                and text.count(".") == 1)

    # Loaded with the page, and typed over a state already shown.
    open_fresh(driver, f"{url}#{address}")
    assert refusal(notice(driver)), notice(driver)
    assert read_state(driver, reference, looks) == START
    driver.execute_script("location.hash = 'navest=volno&panel=opakovac&modra=1'")
    WebDriverWait(driver, h.PATIENCE).until(lambda d: read_state(d, reference, looks)["side"] == "opakovac")
    driver.execute_script("location.hash = arguments[0]", address)
    WebDriverWait(driver, h.PATIENCE).until(lambda d: refusal(notice(d)))
    assert read_state(driver, reference, looks) == START
