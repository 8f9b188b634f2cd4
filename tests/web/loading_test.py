"""What the page loads: on the first load, the modules it fetches are exactly those its
modulepreload lines and module scripts name, and the learning mode's module is not among them;
it comes when the learner first opens the learning mode, by a button or an address, and what
the learner asks while it is on its way is done once it is in. Every module of the page is
imported, or is the service worker the page registers."""

import re

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import harness as h

# import ... from "./x.js", import "./x.js" and import("./x.mjs")
IMPORT = re.compile(r"""\bimport\b(?:[^"';]*?\bfrom\b)?\s*\(?\s*["']\./([^"']+)["']""")
# navigator.serviceWorker.register("./x.js"): a script of its own, which the browser runs apart.
WORKER = re.compile(r"""\.register\(\s*["']\./([^"']+)["']""")
# The page is written by the site's build, which writes an attribute without a value as ="".
CLASSIC = re.compile(r"""<script nomodule(?:="")? src="([^"]+)">""")
PRELOAD = re.compile(r"""<link rel="modulepreload" href="([^"]+)">""")
ENTRY = re.compile(r"""<script type="module" src="([^"]+)">""")
LEARNING_MODULE = {"learning.mjs", "learning.wasm"}

# The names of the files the page has fetched so far.
FETCHED = """
return performance.getEntriesByType('resource').map(e => new URL(e.name).pathname.split('/').pop());"""
# Run before the page's scripts: the learning module's .wasm is held back until released.
HOLD_LEARNING = """
const held = [];
window.releaseLearning = () => held.splice(0).forEach(go => go());
const fetchNow = window.fetch;
window.fetch = function (input, init) {
    if (String(input.url ?? input).endsWith('learning.wasm')) {
        return new Promise(resolve => held.push(() => resolve(fetchNow.call(this, input, init))));
    }
    return fetchNow.call(this, input, init);
};"""


def imported(site, entry):
    """Every module reached from the entry by its imports, the entry among them, and the
    workers they register."""
    reached, waiting = set(), [entry]
    while waiting:
        name = waiting.pop()
        if name in reached:
            continue
        reached.add(name)
        text = (site / name).read_text(encoding="utf-8")
        waiting.extend(IMPORT.findall(text) + WORKER.findall(text))
    return reached


def test_every_module_of_the_page_is_imported(site):
    page = (site / "index.html").read_text(encoding="utf-8")
    # The entry, and the one that keeps early input, which runs before the entry's imports are in.
    entries = ENTRY.findall(page)
    assert "lumitrak.js" in entries
    modules = {path.name for path in site.glob("*.js")} | {path.name for path in site.glob("*.mjs")}
    # The one classic script, for browsers without modules, is named by the page itself.
    classic = set(CLASSIC.findall(page))
    reached = set().union(*(imported(site, entry) for entry in entries))
    assert sorted(modules - reached - classic) == []


def fetched(driver):
    return set(driver.execute_script(FETCHED))


def open_practice(driver, url):
    h.element(driver, "learn-practice").click()


def open_progress(driver, url):
    h.element(driver, "learn-progress").click()


def open_setup(driver, url):
    h.element(driver, "learn-exam").click()


def address(fragment):
    def go(driver, url):
        driver.get(url + fragment)
    return go


OPENINGS = [  # how the learner opens the learning mode, what it then shows
    pytest.param(None, None, id="not opened"),
    pytest.param(open_practice, "#learn-prompt, #learn-body p", id="practice"),
    pytest.param(open_progress, "#learn-due", id="progress"),
    pytest.param(open_setup, "#learn-seed", id="exam"),
    pytest.param(address("#procvicovani"), "#learn-prompt, #learn-body p", id="#procvicovani"),
    pytest.param(address("#zkouska=31"), "#learn-prompt", id="#zkouska=31"),
]


@pytest.mark.parametrize("opening, shown", OPENINGS)
def test_the_learning_module_comes_only_when_opened(driver, url, site, opening, shown):
    driver.get("about:blank")
    h.open_page(driver, url)
    first = fetched(driver)
    page = (site / "index.html").read_text(encoding="utf-8")
    assert sorted(name for name in first if name.endswith((".js", ".mjs"))) == \
        sorted(set(PRELOAD.findall(page)) | set(ENTRY.findall(page)))
    assert first & LEARNING_MODULE == set()
    if opening is None:
        return
    opening(driver, url)
    h.WebDriverWait(driver, h.PATIENCE).until(
        lambda d: any(e.is_displayed() for e in d.find_elements(By.CSS_SELECTOR, shown)))
    assert fetched(driver) & LEARNING_MODULE == LEARNING_MODULE


def press_escape(driver):
    # Out of the simulated window, whose keys are its own.
    ActionChains(driver).click(h.element(driver, "learn-title")).send_keys(Keys.ESCAPE).perform()


def click_practice(driver):
    h.element(driver, "learn-practice").click()


ASKED_WHILE_LOADING = [  # what the learner does after opening progress, what then shows
    pytest.param(press_escape, None, id="Escape leaves"),
    pytest.param(click_practice, "#learn-prompt, #learn-body p", id="practice after progress"),
]


@pytest.mark.parametrize("then, shown", ASKED_WHILE_LOADING)
def test_what_is_asked_while_the_module_loads_is_done(driver, url, reference, looks, then, shown):
    held = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                  {"source": HOLD_LEARNING})["identifier"]
    try:
        driver.get("about:blank")
        h.open_page(driver, url)
        h.element(driver, "learn-progress").click()
        h.WebDriverWait(driver, h.PATIENCE).until(lambda d: h.displayed(d, "learn"))
        assert h.element(driver, "learn-title").text == "Učení se načítá…"
        # The simulator goes on meanwhile.
        row = min((row for row in reference["rows"] if row["main"] != "dark"),
                  key=lambda row: len(row["path"]))
        for event in row["path"]:
            h.give(driver, event)
        assert h.lamps_cell(h.lamps(driver, h.MAIN_LAMPS, looks), h.MAIN_LAMPS) == row["main"]
        then(driver)
        driver.execute_script("window.releaseLearning()")
        if shown is None:
            h.WebDriverWait(driver, h.PATIENCE).until(lambda d: not h.displayed(d, "learn"))
            assert driver.execute_script("return location.hash") == ""
        else:
            h.WebDriverWait(driver, h.PATIENCE).until(
                lambda d: any(e.is_displayed() for e in d.find_elements(By.CSS_SELECTOR, shown)))
            assert not driver.find_elements(By.ID, "learn-due"), "the progress is shown last"
    finally:
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": held})
