"""The About window on the page: a modal dialog of the desktop window's size that locks the
main window while it is open, closed by Escape or by its close button, with the focus back on
the button that opened it and the main window taking input again; a screen reader meets what
it meets in the desktop's window, the diagram as one picture, not its captions one by one."""

import re

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import harness as h

ACTIVE = "const a = document.activeElement; return a ? a.id : null;"
IN_MAIN = "return document.getElementById('Form1').contains(document.activeElement);"


def open_about(driver):
    h.give(driver, "open About")
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: h.element(d, "Form2").get_property("open"))
    assert h.element(driver, "Form2").get_attribute("open") is not None, \
        "#Form2 shown without its open attribute"


def words(text):
    return re.sub(r"\s+", " ", text).strip()


def heard_names(driver, id_):
    """The names of the parts of the element with the id in the browser's accessibility tree."""
    driver.execute_cdp_cmd("Accessibility.enable", {})
    node = driver.execute_cdp_cmd("DOM.describeNode", {
        "objectId": driver.execute_cdp_cmd("Runtime.evaluate", {
            "expression": f"document.getElementById({id_!r})"})["result"]["objectId"]})
    tree = driver.execute_cdp_cmd("Accessibility.getPartialAXTree",
                                  {"backendNodeId": node["node"]["backendNodeId"],
                                   "fetchRelatives": False})
    root = tree["nodes"][0]["nodeId"] if tree["nodes"] else None
    names = []
    full = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    by_id = {n["nodeId"]: n for n in full}
    stack = [root] if root in by_id else []
    while stack:
        current = by_id[stack.pop()]
        if not current.get("ignored") and current.get("name", {}).get("value"):
            names.append(words(current["name"]["value"]))
        stack.extend(child for child in current.get("childIds", []) if child in by_id)
    return names


def desktop_parts(items):
    """(heard, what it is heard as) of each part of the desktop's window that has a name or
    a text: the name it is heard by, else its text."""
    for item in items:
        said = item.get("name") or item.get("text") or item.get("title")
        if said and words(said):
            yield item.get("heard", True), words(said)
        yield from desktop_parts(item.get("children", []))


def closed(driver):
    try:
        h.WebDriverWait(driver, h.PATIENCE).until(lambda d: not h.element(d, "Form2").get_property("open"))
    except h.TimeoutException:
        return False
    return not h.displayed(driver, "Form2")


def test_the_window_is_the_desktops_size_and_heard_as_the_desktops(driver, url, layout):
    h.open_page(driver, url)
    open_about(driver)
    about = layout["windows"][1]
    size = driver.execute_script(
        "const r = document.getElementById('Form2-client').getBoundingClientRect();"
        "return [r.width, r.height]")
    assert size == [about["w"], about["h"]]

    heard = heard_names(driver, "Form2-client")
    parts = list(desktop_parts(about["children"]))
    assert [said for on, said in parts if on and said not in heard] == [], \
        "parts a screen reader meets on the desktop but not on the page"
    assert [said for on, said in parts if not on and said in heard] == [], \
        "parts a screen reader meets on the page on their own, not on the desktop"


def test_the_main_window_takes_no_input_under_it(driver, url, looks):
    h.open_page(driver, url)
    before = h.lamps(driver, h.LAMPS, looks)
    open_about(driver)
    # A user's click where #c1 is lands on whatever covers it, and must change nothing.
    ActionChains(driver).move_to_element(h.element(driver, "c1")).click().perform()
    assert not h.element(driver, "c1").is_selected(), "c1 ticked under About"
    assert h.lamps(driver, h.LAMPS, looks) == before, "a lamp changed under About"
    for step in range(6):
        ActionChains(driver).send_keys(Keys.TAB).perform()
        assert not driver.execute_script(IN_MAIN), \
            f"Tab {step + 1} took the focus to #{driver.execute_script(ACTIVE)} in the locked " \
            "main window"


def press_escape(driver):
    ActionChains(driver).send_keys(Keys.ESCAPE).perform()


def click_close_button(driver):
    h.element(driver, "Form2-close").click()


@pytest.mark.parametrize("close", [press_escape, click_close_button],
                         ids=["Escape", "close button"])
def test_it_closes_and_gives_the_main_window_back(driver, url, reference, looks, close):
    h.open_page(driver, url)
    open_about(driver)
    close(driver)
    assert closed(driver), "the About window is still on the screen"
    assert driver.execute_script(ACTIVE) == "Button3", "the focus is not back on its button"
    [stop] = [row for row in reference["rows"] if row["path"] == ["toggle c1"]]
    h.give(driver, "toggle c1")
    assert h.element(driver, "c1").is_selected(), "c1 does not take a click after About"
    assert h.lamps_cell(h.lamps(driver, h.MAIN_LAMPS, looks), h.MAIN_LAMPS) == stop["main"]
