"""What the page says in its live region (#announcer): after each event, the logic's news of
it, item by item in order: the main signal by its aspect after a choice that changes its
lamps, a side panel by its name and lamps when it is shown. Nothing else is said: nothing
while flashing lamps tick, nothing for an input the window refuses, nothing for an event
the logic has no news of."""

import pytest
from selenium.webdriver.common.action_chains import ActionChains

import harness as h

SAID = "return [...document.getElementById('announcer').children].map(c => c.textContent)"

# Counts every change of the live region, and of any lamp's light, from the moment it is
# installed: a region written again with the same text is spoken again, so it counts too.
WATCH = """
window.announcerChanges = 0;
window.litChanges = 0;
new MutationObserver(records => { window.announcerChanges += records.length; })
    .observe(document.getElementById('announcer'),
             {subtree: true, childList: true, characterData: true, attributes: true});
new MutationObserver(records => { window.litChanges += records.length; })
    .observe(document.body, {subtree: true, attributes: true, attributeFilter: ['data-lit']});
"""
CHANGES = "return [window.announcerChanges, window.litChanges]"


def said(driver):
    return driver.execute_script(SAID)


def last_said(news):
    """What the live region holds after events with this news: that of the last event that
    had any."""
    for items in reversed(news):
        if items:
            return [item["text"] for item in items]
    return []


def titles(items):
    for item in items:
        if "id" in item and "title" in item:
            yield item["id"], item["title"].strip()
        yield from titles(item.get("children", []))


def form(driver, url, events):
    h.open_page(driver, url, h.WIDE)
    for event in events:
        h.give(driver, event)


CHOICES = [  # rows of the table, formed by their shortest paths
    1,   # a choice that leaves the lamps dark: nothing to say
    22,  # stop
    25,  # caution
    27,  # a speed under caution: two choices
    39,  # three choices
    43,  # stop, then the calling-on signal over it
]


@pytest.mark.parametrize("number", CHOICES, ids=[f"row{number}" for number in CHOICES])
def test_a_choice_is_said_by_the_main_signals_aspect(driver, url, reference, news_of, number):
    row = reference["rows"][number - 1]
    form(driver, url, row["path"])
    news = news_of(row["path"])
    assert said(driver) == last_said(news)
    main = [item["text"] for items in news[-1:] for item in items if item["about"] == "GroupBox1"]
    for text in main:
        assert text.startswith(f"{row['aspect']};"), "the news does not name the aspect first"


SIDE_PANELS = [  # a row of the table, then the events that show a side panel
    (22, ["toggle c9"]),                # the distant signal, c10 chosen from the start
    (7, ["toggle c9"]),                 # the distant signal, flashing
    (25, ["toggle c9", "choose c11"]),  # the repeater
]


@pytest.mark.parametrize("number, shown", SIDE_PANELS,
                         ids=[f"row{number}-{'-'.join(shown)}" for number, shown in SIDE_PANELS])
def test_a_side_panel_shown_is_said_by_its_name_and_lamps(driver, url, reference, layout,
                                                          news_of, number, shown):
    events = reference["rows"][number - 1]["path"] + shown
    form(driver, url, events)
    news = news_of(events)[-1]
    assert news, "the logic has no news of this panel shown: the case tests nothing"
    assert said(driver) == [item["text"] for item in news]
    names = dict(title for window in layout["windows"] for title in titles(window["children"]))
    for item in news:
        assert item["text"].startswith(f"{names[item['about']]}: ")


def test_nothing_is_said_while_the_lamps_flash(driver, url, reference):
    # Lamps of both rates: the main signal's fast, the distant signal's slow.
    row = next(r for r in reference["rows"] if ":fast" in r["main"] and ":slow" in r["distant"])
    form(driver, url, row["path"] + ["toggle c9"])
    before = said(driver)
    assert before, "nothing said after the choices: the case tests nothing"
    driver.execute_script(WATCH)
    # A dozen changes of light: several ticks of each rate, each a chance to say something.
    try:
        h.WebDriverWait(driver, h.PATIENCE).until(lambda d: d.execute_script(CHANGES)[1] >= 12)
    except h.TimeoutException:
        pass  # told below, with what did come
    announcer_changes, lit_changes = driver.execute_script(CHANGES)
    assert lit_changes >= 12, "the lamps hardly flashed: the case tests nothing"
    assert (announcer_changes, said(driver)) == (0, before)


def test_nothing_is_said_for_inputs_the_window_refuses(driver, url, reference, news_of):
    # The first row where some selectors are disabled and something has been said.
    row = next(r for r in reference["rows"] if set(reference["selectorOrder"]) -
               set(r["enabled"].split()) and last_said(news_of(r["path"])))
    disabled = [s for s in reference["selectorOrder"] if s not in row["enabled"].split()]
    form(driver, url, row["path"])
    before = said(driver)
    driver.execute_script(WATCH)
    for id_ in disabled:
        ActionChains(driver).move_to_element(h.element(driver, id_)).click().perform()
    # The main window is locked under the About window: a click on its link is refused.
    h.give(driver, "open About")
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: h.element(d, "Form2").get_property("open"))
    ActionChains(driver).move_to_element(h.element(driver, "Label8")).click().perform()
    # Closing the About window is taken, and changes no lamp: there is no news to say.
    h.element(driver, "Form2-close").click()
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: not h.element(d, "Form2").get_property("open"))
    announcer_changes, _ = driver.execute_script(CHANGES)
    assert (announcer_changes, said(driver)) == (0, before), f"after clicks on {disabled}"
