"""The three links of the page: their addresses from the build settings, home pages in a new
tab without access back to the page, and a click followed only while its window takes input.

links_test.py SITE OUTPUT_DIR HOME_PAGE CONTACT"""

import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import harness as h

LINK = """
const a = document.getElementById(arguments[0]);
return a && {href: a.href, target: a.getAttribute('target'), rel: a.getAttribute('rel'),
             text: a.textContent.trim(), resolved: new URL(arguments[1]).href};"""


def tabs_after_click(driver, id_):
    """How many tabs are open once a user's click on the link has had time to open one."""
    ActionChains(driver).move_to_element(h.element(driver, id_)).click().perform()
    try:
        h.WebDriverWait(driver, 2).until(lambda d: len(d.window_handles) > 1)
    except h.TimeoutException:
        pass
    return len(driver.window_handles)


def close_other_tabs(driver, page):
    for handle in driver.window_handles:
        if handle != page:
            driver.switch_to.window(handle)
            driver.close()
    driver.switch_to.window(page)


def main(site, _output, home, contact):
    failures = h.Failures()
    cases = [  # link, address, its text, opens a tab of its own
        ("Label8", home, home, True),
        ("Form2-Label14", home, home + "/", True),
        ("Form2-Label6", "mailto:" + contact, contact, False),
    ]
    with h.served(site) as url, h.browser() as driver:
        h.open_page(driver, url)
        page = driver.current_window_handle
        for id_, address, text, new_tab in cases:
            link = driver.execute_script(LINK, id_, address)
            if not failures.check(link is not None, f"no link #{id_}"):
                continue
            failures.check(link["href"] == link["resolved"],
                           f"#{id_} goes to {link['href']}, not {link['resolved']}")
            failures.check(link["text"] == text, f"#{id_} reads {link['text']!r}, not {text!r}")
            if new_tab:
                failures.check(link["target"] == "_blank" and "noopener" in (link["rel"] or ""),
                               f"#{id_}: target={link['target']!r} rel={link['rel']!r}")

        failures.check(tabs_after_click(driver, "Label8") == 2,
                       "a click on #Label8 opened no tab of its own")
        close_other_tabs(driver, page)

        h.give(driver, "open About")
        h.WebDriverWait(driver, 3).until(lambda d: h.element(d, "Form2").get_property("open"))
        failures.check(tabs_after_click(driver, "Label8") == 1,
                       "#Label8 was followed while the About window locks the main window")
        close_other_tabs(driver, page)
        failures.check(tabs_after_click(driver, "Form2-Label14") == 2,
                       "a click on #Form2-Label14 opened no tab of its own")
        if len(driver.window_handles) == 2:
            opened = [t for t in driver.window_handles if t != page][0]
            driver.switch_to.window(opened)
            failures.check(driver.execute_script("return window.opener") is None,
                           "the opened home page can reach the simulator through window.opener")
        close_other_tabs(driver, page)

        # By keyboard: the About window's second link, reached by Tab, opens with Space.
        h.element(driver, "Form2").send_keys(Keys.TAB, Keys.TAB)
        failures.check(driver.execute_script("return document.activeElement.id") == "Form2-Label14",
                       "two Tabs in the About window do not reach #Form2-Label14")
        ActionChains(driver).send_keys(Keys.SPACE).perform()
        try:
            h.WebDriverWait(driver, 2).until(lambda d: len(d.window_handles) > 1)
        except h.TimeoutException:
            pass
        failures.check(len(driver.window_handles) == 2, "Space on #Form2-Label14 opened no tab")
        close_other_tabs(driver, page)
    failures.exit()


if __name__ == "__main__":
    main(*sys.argv[1:])
