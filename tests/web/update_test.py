"""A new version put on the server: a copy of the site is served and visited, then a file of
it is changed and its worker written again, as the site's build does. The next load still
runs the version it was loaded with, the learning mode included, and says once that a new
version is there; a page opened meanwhile is the new version while the first one goes on with
its own; and the load after that is the new version, with no notice."""

import hashlib

from selenium.webdriver.common.by import By

import harness as h
import worker as w

MARK = "the next build"
DOCUMENT = "return new XMLSerializer().serializeToString(document)"


def change(folder):
    """The next build: the page and the learning mode's loader each a line longer."""
    with open(folder / "index.html", "a", encoding="utf-8") as page:
        page.write(f"<!-- {MARK} -->\n")
    with open(folder / "learning.mjs", "a", encoding="utf-8") as module:
        module.write(f"// {MARK}\n")
    w.new_build(folder)


def practise(driver):
    h.element(driver, "learn-practice").click()
    h.WebDriverWait(driver, h.PATIENCE).until(
        lambda d: d.find_elements(By.CSS_SELECTOR, "#learn-prompt, #learn [role=alert]"))
    assert h.displayed(driver, "learn-prompt"), h.element(driver, "learn").text


def version_seen(driver):
    """Whether the document and the learning module this page gets are the next build's."""
    document = MARK in driver.execute_script(DOCUMENT)
    status, _, _, module = w.fetched(driver, "learning.mjs")
    assert status == 200
    return document, MARK in module


def test_a_new_version_is_told_of_once_and_taken_on_the_next_load(site, output):
    folder = w.copy_site(site, output / "deployed")
    old_worker = hashlib.sha256((folder / "sw.js").read_bytes()).hexdigest()
    with h.served(folder) as url, h.browser() as driver:
        h.open_page(driver, url)
        w.controlled(driver)
        h.open_page(driver, url)
        assert w.shown_notices(driver) == []

        change(folder)
        assert hashlib.sha256((folder / "sw.js").read_bytes()).hexdigest() != old_worker
        # The load after the change: the browser finds the new worker meanwhile.
        h.open_page(driver, url)
        first = driver.current_window_handle
        h.WebDriverWait(driver, h.PATIENCE).until(lambda d: w.shown_notices(d))
        assert version_seen(driver) == (False, False)
        practise(driver)
        assert w.shown_notices(driver) == [w.NOTICE]

        # A page opened now is the new version; the first one keeps its own.
        driver.switch_to.new_window("tab")
        h.open_page(driver, url)
        assert version_seen(driver) == (True, True)
        assert w.shown_notices(driver) == []
        driver.close()
        driver.switch_to.window(first)
        assert version_seen(driver) == (False, False)
        assert w.shown_notices(driver) == [w.NOTICE]

        # The next load is the new version, and says nothing more.
        h.open_page(driver, url)
        assert version_seen(driver) == (True, True)
        practise(driver)
        assert w.shown_notices(driver) == []
        h.open_page(driver, url)
        assert version_seen(driver) == (True, True)
        assert w.shown_notices(driver) == []
