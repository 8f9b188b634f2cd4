"""The page before its module is in: served with one file held back until the test lets it go
(the simulator's module, its loader, a script of the page's, the script that keeps early
input). The main window the site's build drew shows the start state, the same the session
shows once it is in; the page then takes that markup as it is, element for element; and input
given meanwhile is handled once the module is in, in the order it came, to the same end as the
same input given after the page has loaded. Going back to the page, the browser brings back no
state of the controls of its own."""

import base64
import contextlib
import hashlib
import io
import re
import shutil
import threading

import pytest
from PIL import Image, ImageChops
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import harness as h

# The markup of the main window and its elements when the document is parsed, before any
# script of the page has run; and from then on, every element put into it or taken out.
KEEP_MARKUP = """
document.addEventListener('readystatechange', () => {
    if (document.readyState !== 'interactive') return;
    const main = document.getElementById('Form1');
    window.parsed = {markup: main.outerHTML, elements: [...main.querySelectorAll('*')]};
    window.movedElements = 0;
    new MutationObserver(records => {
        for (const r of records) window.movedElements += r.addedNodes.length + r.removedNodes.length;
    }).observe(document.getElementById('Form1'), {subtree: true, childList: true});
});"""

# What the page shows of the panel: each control's state, each lamp, the parts shown or not,
# the window's width, the About window, the focus and the last news.
SHOWN = """
const at = id => document.getElementById(id);
const controls = [...document.querySelectorAll('#Form1 input, #Form1 select, #Form1 button')];
return {
    controls: Object.fromEntries(controls.map(c => [c.id, {
        checked: c.checked ?? null, index: c.selectedIndex ?? null, disabled: c.disabled,
        shown: c.checkVisibility()}])),
    lamps: Object.fromEntries([...document.querySelectorAll('#Form1 .lamp')].map(l => [l.id,
        l.getAttribute('aria-description')])),
    groups: ['GroupBox1', 'GroupBox2', 'GroupBox3'].map(id => [id, at(id).checkVisibility(),
        at(id).getAttribute('aria-description')]),
    width: at('Form1').getBoundingClientRect().width,
    about: at('Form2').open,
    news: at('announcer').textContent,
};"""

SHEET_IN = """
return performance.getEntriesByType('resource').some(
    e => new URL(e.name).pathname.endsWith('.png') && e.responseEnd > 0);"""
WINDOW_BOX = """
const r = document.getElementById('Form1').getBoundingClientRect();
return [r.left, r.top, r.right, r.bottom].map(Math.round);"""
UNLIT = "return [...document.querySelectorAll('#Form1 .lamp')].filter(l => l.dataset.lit !== '0').map(l => l.id)"
FOCUSED = "return document.activeElement && document.activeElement.id"


@contextlib.contextmanager
def holding(site, name):
    """Serves site as the page's own server does, with the file name held back until release()
    is called."""
    release = threading.Event()

    class Handler(h.page_server().SiteHandler):
        def do_GET(self):
            if self.path.split("?")[0].lstrip("/") == name:
                release.wait(30)
            super().do_GET()

    with h.served_here(site, Handler) as url:
        try:
            yield url, release.set
        finally:
            # Before the server stops, which waits for the request it holds.
            release.set()


@pytest.fixture
def browser():
    # A page whose scripts are held back does not load: nothing may wait for it.
    with h.browser(page_load_strategy="none") as driver:
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        h.set_viewport(driver, h.NARROW, h.HEIGHT)
        yield driver


def navigate(driver, url):
    """Starts loading url without waiting for the page to load, which waits for its scripts."""
    driver.execute_cdp_cmd("Page.navigate", {"url": url})
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: d.execute_script(
        "const f = document.getElementById('Form1');"
        "return location.href === arguments[0] && document.readyState !== 'loading'"
        " && !!f && f.checkVisibility()", url))
    # The faces and the pictures' sheet are in, and drawn: they come with the stylesheets, not
    # with the scripts.
    driver.execute_async_script("document.fonts.ready.then(() => arguments[0]())")
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: d.execute_script(SHEET_IN))
    driver.execute_async_script(
        "requestAnimationFrame(() => requestAnimationFrame(() => arguments[0]()))")


def keeping_input(driver):
    """Waits until the page keeps early input: the script that does is in and has run."""
    driver.execute_async_script("import('./early_input.js').then(() => arguments[0]())")


def wait_live(driver):
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: d.execute_script(h.LIVE))


def source_of(style):
    """The source that lets the inline style in by its hash in the page's policy."""
    digest = base64.b64encode(hashlib.sha256(style.encode("utf-8")).digest()).decode("ascii")
    return f"'sha256-{digest}'"


def screenshot(driver):
    return Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB")


DRAWN = [  # what is held back, the viewport: the window's own, and ones with room around it
    pytest.param("signal.wasm", (h.NARROW, h.HEIGHT), id="signal.wasm"),
    pytest.param("signal.mjs", (360, 740), id="signal.mjs, 360x740"),
    pytest.param("page.js", (1000, 700), id="page.js, 1000x700"),
]


@pytest.mark.parametrize("held, viewport", DRAWN)
def test_drawn_in_the_start_state_before_the_module_and_taken_as_it_is(site, output, browser,
                                                                         held, viewport):
    h.set_viewport(browser, *viewport)
    browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": KEEP_MARKUP})
    with holding(site, held) as (url, release):
        navigate(browser, url)
        assert browser.execute_script("return document.getElementById('Form1').ariaBusy") == "true"
        assert browser.execute_script(UNLIT) == [], "lamps lit before the module is in"
        before, drawn = browser.execute_script(SHOWN), screenshot(browser)
        box = browser.execute_script(WINDOW_BOX)
        release()
        wait_live(browser)
        after, live = browser.execute_script(SHOWN), screenshot(browser)
        # The bars beside the window come with the scripts; the window stays where it was.
        assert browser.execute_script(WINDOW_BOX) == box
    drawn.save(output / f"before-{held}-{viewport[0]}.png")
    live.save(output / f"after-{held}-{viewport[0]}.png")
    assert before == after
    assert ImageChops.difference(drawn.crop(box), live.crop(box)).getbbox() is None, \
        "the window changed when the session started"
    parsed = browser.execute_script("return window.parsed.markup")
    assert parsed.replace(' aria-busy="true"', "", 1) == \
        browser.execute_script("return document.getElementById('Form1').outerHTML")
    assert browser.execute_script("""
        const now = [...document.getElementById('Form1').querySelectorAll('*')];
        return now.length === window.parsed.elements.length
            && now.every((element, i) => element === window.parsed.elements[i]);"""), \
        "the main window's elements are not those the document came with"
    assert browser.execute_script("return window.movedElements") == 0


def give_as_user(driver, event):
    """An event of the panel as real input; a speed in a list that is disabled cannot be
    typed, and is not."""
    words = event.split()
    if words[0] == "choose" and len(words) == 3:
        if h.element(driver, words[1]).is_enabled():
            h.choose_item(driver, words[1], int(words[2]))
    else:
        h.give(driver, event)


INPUTS = [  # what is given before the module is in, held back
    pytest.param(["toggle c1", "toggle c2"], "signal.wasm", id="c1 then c2"),
    pytest.param(["toggle c2", "toggle c1"], "signal.wasm", id="c2 then c1"),
    pytest.param(["toggle c4", "toggle c4"], "signal.wasm", id="c4 twice"),
    pytest.param(["choose c6 2", "toggle c4"], "signal.wasm", id="speed then c4"),
    pytest.param(["toggle c4", "choose c6 2"], "signal.wasm", id="c4 then speed"),
    pytest.param(["toggle c4", "open About"], "signal.wasm", id="c4 then About"),
    pytest.param(["toggle c2", "toggle c1"], "page.js", id="c2 then c1, scripts held"),
    pytest.param(["choose c6 2", "toggle c4"], "signal.mjs", id="speed then c4, loader held"),
    pytest.param(["toggle c4"], "early_input.js", id="c4 before any script"),
]


@pytest.mark.parametrize("events, held", INPUTS)
def test_input_before_the_module_is_handled_in_order_once_it_is_in(site, browser, events, held):
    with holding(site, held) as (url, release):
        navigate(browser, url)
        start = browser.execute_script(SHOWN)
        if held != "early_input.js":
            keeping_input(browser)
        for event in events:
            give_as_user(browser, event)
        assert browser.execute_script(UNLIT) == [], "the page answered before the module was in"
        release()
        wait_live(browser)
        early = browser.execute_script(SHOWN)
    with holding(site, None) as (url, _):
        navigate(browser, url)
        wait_live(browser)
        for event in events:
            give_as_user(browser, event)
        later = browser.execute_script(SHOWN)
    assert later != start, "the input changes nothing"
    assert early == later


def test_a_control_gone_to_before_the_module_keeps_the_focus(site, browser):
    with holding(site, "signal.wasm") as (url, release):
        navigate(browser, url)
        keeping_input(browser)
        h.element(browser, "c1").click()
        ActionChains(browser).send_keys(Keys.TAB).perform()
        assert browser.execute_script(FOCUSED) == "c2"
        release()
        wait_live(browser)
        assert browser.execute_script(FOCUSED) == "c2"
        # The click was the session's: the lamps it lights are lit.
        assert h.element(browser, "c1").is_selected() and browser.execute_script(UNLIT) != []


def test_going_back_to_the_page_shows_the_start_state(site, output):
    """The browser brings back no state of the controls of its own, which the session would
    not know: a page gone back to (not kept whole) starts as a page loaded afresh."""
    folder = output / "with_another_page"
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(site, folder)
    (folder / "other.html").write_text("<!doctype html><title>other</title><p>other</p>\n")
    with h.browser("--disable-features=BackForwardCache") as driver, h.served(folder) as url:
        h.open_page(driver, url)
        start = driver.execute_script(SHOWN)
        for event in ["toggle c4", "choose c3 2"]:
            h.give(driver, event)
        driver.get(url + "other.html")
        driver.back()
        assert driver.execute_script("return performance.getEntriesByType('navigation')[0].type") \
            == "back_forward"
        h.WebDriverWait(driver, h.PATIENCE).until(lambda d: d.execute_script(h.LIVE))
        assert driver.execute_script(SHOWN) == start


def test_a_text_the_build_placed_otherwise_than_this_browser_is_moved(site, output):
    """The build reckons where each face's baseline falls, as this browser puts it; had it
    reckoned otherwise, as for another browser, the page moves the texts once it has measured
    the faces, and the window equals the one drawn right."""
    folder = output / "texts_placed_otherwise"
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(site, folder)
    index = folder / "index.html"
    page = index.read_text(encoding="utf-8")
    [style] = re.findall(r"<style>(.*?)</style>", page, re.S)
    rules = style.splitlines()
    moved = "\n".join(re.sub(r"\btop: (-?\d+)px", lambda m: f"top: {int(m[1]) + 3}px", rule)
                      if "font:" in rule else rule for rule in rules)
    assert moved != style, "the page's style places no text"
    # The style is let in by its hash: the policy names the moved one's instead.
    page = page.replace(style, moved).replace(source_of(style), source_of(moved))
    index.write_text(page, encoding="utf-8")
    shots = []
    for served in (folder, site):
        with h.browser() as driver, h.served(served) as url:
            h.open_page(driver, url)
            shots.append(screenshot(driver))
    assert ImageChops.difference(*shots).getbbox() is None
