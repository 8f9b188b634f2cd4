"""The About window on the page: a modal dialog that locks the main window while it is
open, closed by Escape or by its close button, with the focus back on the button that
opened it and the main window taking input again.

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
