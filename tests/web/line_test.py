"""The line window on the page: fetched only when first opened, opened from its address or
the list of scenes, driven by keys; the aspects it shows are the line's as lumitrak-table
writes them for the address the page keeps, the news names the signals whose aspect changed
in order along the line, a signal clicked opens the main window in its state, the address
opened anew shows the same line, and an address that names no line changes nothing."""

import csv
import io
import subprocess

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import harness as h

LINE_MODULE = {"line.mjs", "line.wasm", "line_window.js", "line.js"}
WIDTH, HEIGHT = 1000, 800

FETCHED = """
return performance.getEntriesByType('resource').map(e => new URL(e.name).pathname.split('/').pop());"""

# Each signal of the row as the page shows it: its name, the aspect beneath it, what a screen
# reader hears, the link it opens; and the address and the live region's news.
SHOWN = """
const body = document.getElementById('line-body');
if (!body || body.hidden || document.getElementById('line').hidden) return null;
return {
  signals: [...document.querySelectorAll('#line-signals .line-signal')].map(b => ({
    name: b.querySelector('.line-name').textContent,
    aspect: b.querySelector('.line-aspect').textContent,
    label: b.getAttribute('aria-label'), link: b.dataset.link})),
  address: location.hash,
  news: [...document.getElementById('line-live').children].map(e => e.textContent),
  cab: document.getElementById('line-cab').hidden ? null
       : document.querySelector('#line-cab .line-cab-aspect').textContent,
  cabTitle: document.querySelector('#line-cab .line-cab-title').textContent,
  masts: [...document.querySelectorAll('#line-track .line-mast')].map(m => +m.getAttribute('y2')),
  routes: document.querySelectorAll('#line-track .line-route').length,
  notice: document.getElementById('line-notice').hidden ? ''
          : document.getElementById('line-notice').textContent,
};"""


@pytest.fixture(scope="module")
def table(pytestconfig):
    tool = pytestconfig.getoption("table")
    if not tool:
        raise pytest.UsageError("the line's test needs --table LUMITRAK_TABLE")

    def rows(address):
        """The line of ADDRESS as the core writes it: [(place, aspect, lamps)]."""
        text = subprocess.run([tool, "--trat", address, "--csv"], check=True,
                              capture_output=True, text=True).stdout
        return [(row["place"], row["aspect"], row["lamps"])
                for row in csv.DictReader(io.StringIO(text))]

    def refusal(address):
        """Why the core takes ADDRESS for no line, as the table tool says it."""
        done = subprocess.run([tool, "--trat", address, "--csv"], capture_output=True, text=True)
        assert done.returncode == 2, done.stdout
        return done.stderr.split("--trat: ", 1)[1].rsplit(" (try --help)", 1)[0]

    return {"rows": rows, "refusal": refusal}


def shown(driver):
    return driver.execute_script(SHOWN)


def wait_shown(driver, condition):
    """The line as shown once CONDITION holds of it."""
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: (s := shown(d)) is not None and condition(s))
    return shown(driver)


def open_line(driver, url, fragment):
    driver.get("about:blank")
    h.open_page(driver, url + "#" + fragment, WIDTH, HEIGHT)
    return wait_shown(driver, lambda s: len(s["signals"]) > 0)


def aspects(state):
    return [(signal["name"], signal["aspect"]) for signal in state["signals"]]


def expected(table, state):
    """What the core says the line of the address the page shows looks like."""
    return [(place, aspect) for place, aspect, _ in table["rows"](state["address"][1:])]


def check_news(table, before, after):
    """The news the change should bring: every signal whose row differs, in order along the
    line, then the cab repeater when it shows otherwise."""
    old = {place: (aspect, lamps) for place, aspect, lamps in table["rows"](before["address"][1:])}
    signals = [f"{place}: {aspect}" for place, aspect, lamps in table["rows"](after["address"][1:])
               if old.get(place) != (aspect, lamps)]
    assert after["news"][:len(signals)] == signals
    cab = after["news"][len(signals):]
    if after["cab"] is not None and after["cab"] != before["cab"]:
        assert len(cab) == 1 and cab[0].endswith(": " + after["cab"])
    else:
        assert cab == []


def test_the_line_is_fetched_only_when_first_opened(driver, url, pytestconfig):
    # The page as one file carries the line and fetches nothing.
    served = not pytestconfig.getoption("single_file")
    driver.get("about:blank")
    h.open_page(driver, url, WIDTH, HEIGHT)
    if served:
        assert set(driver.execute_script(FETCHED)) & LINE_MODULE == set()
    h.element(driver, "line-open").click()
    h.WebDriverWait(driver, h.PATIENCE).until(
        lambda d: d.find_elements(By.CSS_SELECTOR, "#line-scenes a"))
    if served:
        assert set(driver.execute_script(FETCHED)) & LINE_MODULE == LINE_MODULE
    # Each scene is offered by its title and opens its line.
    scene = driver.find_element(By.CSS_SELECTOR, '#line-scenes a[href="#trat=vjezd-odbocka-40"]')
    assert scene.text.startswith("Vjezd na vedlejší kolej")
    scene.send_keys(Keys.ENTER)
    state = wait_shown(driver, lambda s: len(s["signals"]) > 0)
    assert [name for name, _ in aspects(state)] == ["Pr", "L", "S3"]
    assert state["address"].startswith("#trat=Pr,L:40,S3:stuj")


def test_settings_and_the_train_by_keys_follow_the_core(driver, url, table):
    state = open_line(driver, url, "trat=vjezd-odbocka-40")
    assert aspects(state) == expected(table, state)
    # Each signal is a named element with its aspect.
    assert [s["label"] for s in state["signals"]] == [f"{n}: {a}" for n, a in aspects(state)]
    # The cab repeater goes by the name the line's view gives it, as on the desktop.
    assert state["cabTitle"] == "Návěstní opakovač"
    # The entry signal L at 40 km/h turns the route onto the side track, where the exit signal
    # S3 stands: its mast reaches further down than those of Pr and L on the main track; only
    # L's stretch is a route while S3 stands at "Stůj".
    pr, l, s3 = state["masts"]
    assert pr == l < s3
    assert state["routes"] == 1

    # The exit signal S3 cleared by keys: one step down its list of settings.
    before = state
    choice = driver.find_element(By.CSS_SELECTOR, 'select[aria-label$=" S3"]')
    choice.send_keys(Keys.DOWN)
    state = wait_shown(driver, lambda s: s["address"] != before["address"])
    assert "S3:volno" in state["address"]
    assert state["routes"] == 2  # S3's route back to the main track, cleared
    assert aspects(state) == expected(table, state)
    check_news(table, before, state)
    named = [item.split(":")[0] for item in state["news"]]
    assert named.index("L") < named.index("S3")  # in order along the line

    # The train moved by its key runs past L, which falls to "Stůj" behind it.
    before = state
    driver.find_elements(By.CSS_SELECTOR, "#line-signals .line-signal")[1].send_keys("v")
    state = wait_shown(driver, lambda s: s["address"] != before["address"])
    assert state["address"].endswith("&vlak=2")
    assert "L:stuj" in state["address"]
    assert aspects(state) == expected(table, state)
    check_news(table, before, state)
    assert state["news"][0].startswith("Pr: ")


def test_a_train_held_at_stop_does_not_move(driver, url, table):
    state = open_line(driver, url, "trat=L:stuj,S1:volno&vlak=1")
    h.element(driver, "line-move").click()
    h.WebDriverWait(driver, h.PATIENCE).until(
        lambda d: d.find_element(By.ID, "line-live").text.startswith("Vlak stojí"))
    assert shown(driver)["address"] == state["address"]


def test_a_signal_clicked_opens_the_main_window_in_its_state(driver, url, table, looks):
    state = open_line(driver, url, "trat=L:40,S3:60,1:stuj")
    rows = table["rows"](state["address"][1:])
    signal = driver.find_elements(By.CSS_SELECTOR, "#line-signals .line-signal")[0]
    link = signal.get_attribute("data-link")
    signal.click()
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: d.execute_script(
        "return location.hash") == "#" + link)
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: not h.displayed(d, "line"))
    lamps = h.lamps_cell(h.lamps(driver, h.MAIN_LAMPS, looks), h.MAIN_LAMPS, empty="")
    assert lamps == rows[0][2].replace(":steady", "")


def test_the_address_written_opens_the_same_line(driver, url):
    state = open_line(driver, url, "trat=prujezd-odbocka-60")
    driver.find_element(By.CSS_SELECTOR, 'select[aria-label$=" 1"]').send_keys(Keys.UP)
    changed = wait_shown(driver, lambda s: s["address"] != state["address"])
    again = open_line(driver, url, changed["address"][1:])
    assert aspects(again) == aspects(changed)
    assert again["address"] == changed["address"]


BAD = [  # an address that names no line
    "trat=",
    "trat=L:zelena",
    "trat=L:40,L:stuj",
    "trat=L:40&vlak=5",
    "trat=neznama-scena",
    "trat=S1:volno,Pr",
    "trat=L:40&vlak=1&vlak=2",
]


@pytest.mark.parametrize("address", BAD)
def test_an_address_that_names_no_line_changes_nothing(driver, url, table, address):
    state = open_line(driver, url, "trat=vjezd-hlavni")
    driver.execute_script("location.hash = arguments[0]", address)
    after = wait_shown(driver, lambda s: s["notice"] != "")
    assert table["refusal"](address) in after["notice"]
    assert after["notice"].startswith("Trať nelze otevřít")
    assert aspects(after) == aspects(state)
