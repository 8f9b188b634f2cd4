"""The About window on the page: a modal dialog that locks the main window while it is
open, closed by Escape or by its close button, with the focus back on the button that
opened it and the main window taking input again; a screen reader meets the diagram as one
picture, not its captions one by one.

about_test.py SITE OUTPUT_DIR"""

import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import harness as h

ACTIVE = "const a = document.activeElement; return a ? a.id : null;"
IN_MAIN = "return document.getElementById('Form1').contains(document.activeElement);"


def open_about(driver, failures, where):
    h.give(driver, "open About")
    h.WebDriverWait(driver, 3).until(lambda d: h.element(d, "Form2").get_property("open"))
    failures.check(h.element(driver, "Form2").get_attribute("open") is not None,
                   f"{where}: #Form2 shown without its open attribute")


DIAGRAM = ("Schéma umístění návěstidel: předvěst PřL1 stojí nejméně v zábrzdné vzdálenosti "
           "před hlavním návěstidlem L1")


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
            names.append(current["name"]["value"])
        stack.extend(child for child in current.get("childIds", []) if child in by_id)
    return names


def closed(driver):
    try:
        h.WebDriverWait(driver, 3).until(lambda d: not h.element(d, "Form2").get_property("open"))
    except h.TimeoutException:
        return False
    return not h.displayed(driver, "Form2")


def main(site, _output):
    failures = h.Failures()
    with h.served(site) as url, h.browser() as driver:
        h.open_page(driver, url)
        before = h.lamps(driver, h.LAMPS)
        open_about(driver, failures, "Button3")
        size = driver.execute_script(
            "const r = document.getElementById('Form2-client').getBoundingClientRect();"
            "return [r.width, r.height]")
        failures.check(size == [289, 309], f"the About client box is {size}, not 289 x 309")

        # What a screen reader meets in the window: the diagram as one picture with its own
        # name, the logo, the texts and the links; not the diagram's captions one by one.
        heard = heard_names(driver, "Form2-client")
        for name in (DIAGRAM, "Logo Lumitrak", "verze 5.00"):
            failures.check(name in heard, f"a screen reader does not meet {name!r} in About")
        for caption in ("L1", "PřL1", "min. zábrzdná vzdálenost"):
            failures.check(caption not in heard,
                           f"a screen reader meets the diagram's caption {caption!r} on its own")

        # A user's click where #c1 is lands on whatever covers it, and must change nothing.
        ActionChains(driver).move_to_element(h.element(driver, "c1")).click().perform()
        failures.check(not h.element(driver, "c1").is_selected(), "c1 ticked under About")
        failures.check(h.lamps(driver, h.LAMPS) == before, "a lamp changed under About")
        for step in range(6):
            ActionChains(driver).send_keys(Keys.TAB).perform()
            failures.check(not driver.execute_script(IN_MAIN),
                           f"Tab {step + 1} took the focus to #{driver.execute_script(ACTIVE)} "
                           "in the locked main window")

        ActionChains(driver).send_keys(Keys.ESCAPE).perform()
        failures.check(closed(driver), "Escape left the About window on the screen")
        failures.check(driver.execute_script(ACTIVE) == "Button3",
                       f"after Escape the focus is on #{driver.execute_script(ACTIVE)}")
        h.give(driver, "toggle c1")
        failures.check(h.element(driver, "c1").is_selected()
                       and h.lamps(driver, ["s3"])["s3"]["look"] == "steady",
                       "after About closed, a click on c1 did not show stop")

        open_about(driver, failures, "Button3 again")
        h.element(driver, "Form2-close").click()
        failures.check(closed(driver), "the close button left the About window on the screen")
        failures.check(driver.execute_script(ACTIVE) == "Button3",
                       f"after the close button the focus is on #{driver.execute_script(ACTIVE)}")
    failures.exit()


if __name__ == "__main__":
    main(*sys.argv[1:])
