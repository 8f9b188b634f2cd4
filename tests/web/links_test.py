"""The three links of the page: their addresses from the build settings, home pages in a new
tab without access back to the page, and a click followed only while its window takes input."""

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import harness as h

LINK = """
const a = document.getElementById(arguments[0]);
return a && {href: a.href, target: a.getAttribute('target'), rel: a.getAttribute('rel'),
             text: a.textContent.trim(), resolved: new URL(arguments[1]).href};"""


# Counts the clicks the page has finished with, a link's own following included: a task
# queued as a click arrives runs after its dispatch and default action are over.
CLICKS = """
window.clicksDone = 0;
addEventListener('click', () => setTimeout(() => { window.clicksDone += 1; }), true);"""


def tabs_after_click(driver, id_, opens):
    """How many tabs are open after a user's click on the link: once one has opened when it
    opens one, else once the page has finished with the click."""
    driver.execute_script(CLICKS)
    ActionChains(driver).move_to_element(h.element(driver, id_)).click().perform()
    if opens:
        try:
            h.WebDriverWait(driver, h.PATIENCE).until(lambda d: len(d.window_handles) > 1)
        except h.TimeoutException:
            pass  # told by the count
    else:
        h.WebDriverWait(driver, h.PATIENCE).until(
            lambda d: d.execute_script("return window.clicksDone") > 0)
    return len(driver.window_handles)


def close_other_tabs(driver, page):
    for handle in driver.window_handles:
        if handle != page:
            driver.switch_to.window(handle)
            driver.close()
    driver.switch_to.window(page)


@pytest.fixture(scope="module")
def addresses(pytestconfig):
    """The home page and the contact address the windows were built with."""
    home, contact = pytestconfig.getoption("home_page"), pytestconfig.getoption("contact")
    if not home or not contact:
        raise pytest.UsageError("the links' test needs --home-page and --contact")
    return {"home": home, "contact": contact}


CASES = [  # link, its address and its text made of the addresses, opens a tab of its own
    ("Label8", "{home}", "{home}", True),
    ("Form2-Label14", "{home}", "{home}/", True),
    ("Form2-Label6", "mailto:{contact}", "{contact}", False),
]


@pytest.mark.parametrize("id_, address, text, new_tab", CASES, ids=[c[0] for c in CASES])
def test_link(driver, url, addresses, id_, address, text, new_tab):
    h.open_page(driver, url)
    link = driver.execute_script(LINK, id_, address.format(**addresses))
    assert link is not None, f"no link #{id_}"
    assert link["href"] == link["resolved"]
    assert link["text"] == text.format(**addresses)
    if new_tab:
        assert link["target"] == "_blank" and "noopener" in (link["rel"] or ""), link


def test_a_click_is_followed_only_while_its_window_takes_input(driver, url):
    h.open_page(driver, url)
    page = driver.current_window_handle
    assert tabs_after_click(driver, "Label8", True) == 2, "a click on #Label8 opened no tab of its own"
    close_other_tabs(driver, page)

    h.give(driver, "open About")
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: h.element(d, "Form2").get_property("open"))
    assert tabs_after_click(driver, "Label8", False) == 1, \
        "#Label8 was followed while the About window locks the main window"
    close_other_tabs(driver, page)
    assert tabs_after_click(driver, "Form2-Label14", True) == 2, \
        "a click on #Form2-Label14 opened no tab of its own"
    opened = [t for t in driver.window_handles if t != page][0]
    driver.switch_to.window(opened)
    assert driver.execute_script("return window.opener") is None, \
        "the opened home page can reach the simulator through window.opener"
    close_other_tabs(driver, page)


def test_space_opens_a_link_reached_by_tab(driver, url):
    h.open_page(driver, url)
    page = driver.current_window_handle
    h.give(driver, "open About")
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: h.element(d, "Form2").get_property("open"))
    # The About window's second link, reached by Tab, opens with Space.
    h.element(driver, "Form2").send_keys(Keys.TAB, Keys.TAB)
    assert driver.execute_script("return document.activeElement.id") == "Form2-Label14", \
        "two Tabs in the About window do not reach #Form2-Label14"
    ActionChains(driver).send_keys(Keys.SPACE).perform()
    try:
        h.WebDriverWait(driver, h.PATIENCE).until(lambda d: len(d.window_handles) > 1)
    except h.TimeoutException:
        pass
    assert len(driver.window_handles) == 2, "Space on #Form2-Label14 opened no tab"
    close_other_tabs(driver, page)
