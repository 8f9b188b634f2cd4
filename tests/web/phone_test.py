"""The page on a phone and in a small window: at a viewport narrower than the window, the
window is scaled down to fit as a whole, keeping its proportions, with no sideways scroll,
and never up where it fits; every control takes a touch where it is drawn, a touch on a
check box ticks it and the lamps follow, and the About window fits on the screen. Touches
are real touch events on an emulated touch screen. The phone's pictures are kept in the
output folder."""

import io

import pytest
from PIL import Image

import harness as h

PHONE = {"width": 360, "height": 740, "ratio": 3, "mobile": True}
VIEWPORTS = [  # a phone, a phone smaller than the narrow window, a desktop browser's window
    pytest.param(PHONE, id="phone 360x740"),
    pytest.param({"width": 280, "height": 300, "ratio": 2, "mobile": True}, id="phone 280x300"),
    pytest.param({"width": 1000, "height": 700, "ratio": 1, "mobile": False}, id="desktop 1000x700"),
]

RECT = """
const r = document.getElementById(arguments[0]).getBoundingClientRect();
return {x: r.x, y: r.y, w: r.width, h: r.height};"""
# The drawn box of a control: a check box's or radio's label around its indicator and
# caption, a list's or button's own box.
CONTROL_RECT = """
const e = document.getElementById(arguments[0]);
const r = (e.closest('label') ?? e).getBoundingClientRect();
return {x: r.x, y: r.y, w: r.width, h: r.height};"""
PAGE = """
return {scrollWidth: document.scrollingElement.scrollWidth, innerWidth: innerWidth,
        innerHeight: innerHeight};"""
# Whether what takes a press at x, y is the control with the id (its label included).
HIT = """
const [id, x, y] = arguments;
const hit = document.elementFromPoint(x, y), control = document.getElementById(id);
return hit !== null && (hit === control || hit === control.closest('label')
                        || control.contains(hit));"""


def emulate(driver, viewport):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": viewport["width"], "height": viewport["height"],
        "deviceScaleFactor": viewport["ratio"], "mobile": viewport["mobile"]})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {
        "enabled": viewport["mobile"], "maxTouchPoints": 1})


def open_on(driver, url, viewport):
    emulate(driver, viewport)
    driver.get("about:blank")
    driver.get(url)
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: d.execute_script(h.LIVE))


def centre(box):
    return box["x"] + box["w"] / 2, box["y"] + box["h"] / 2


def touch(driver, id_):
    """A finger put down and lifted at the centre of the control as it is drawn, scrolled
    to first where the screen is too low for the window."""
    driver.execute_script("document.getElementById(arguments[0]).scrollIntoView("
                          "{block: 'nearest', behavior: 'instant'})", id_)
    x, y = centre(driver.execute_script(CONTROL_RECT, id_))
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def wide_window(driver):
    """The side panel's selector ticked by touch, the window widened for it."""
    touch(driver, "c9")
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: h.element(d, "c9").is_selected())
    h.WebDriverWait(driver, h.PATIENCE).until(
        lambda d: d.execute_script("return document.getElementById('Form1').offsetWidth") == h.WIDE)


def expected_box(width, viewport):
    """Where the window of a width must be drawn: scaled to the viewport's width, never up,
    at the page's left edge when it fills it."""
    scale = min(1, viewport["width"] / width)
    return scale, {"w": width * scale, "h": h.HEIGHT * scale}


def fitted(driver, width, viewport):
    """What is wrong with the window as drawn, and the page's sideways scroll."""
    scale, want = expected_box(width, viewport)
    # A change of the window's width is followed at the next frame.
    try:
        h.WebDriverWait(driver, h.PATIENCE).until(
            lambda d: abs(d.execute_script(RECT, "Form1")["w"] - want["w"]) < 0.01)
    except h.TimeoutException:
        pass  # said below
    box = driver.execute_script(RECT, "Form1")
    page = driver.execute_script(PAGE)
    wrong = []
    if abs(box["w"] - want["w"]) > 0.01 or abs(box["h"] - want["h"]) > 0.01:
        wrong.append(f"drawn {box['w']} x {box['h']}, not {want['w']} x {want['h']} "
                     f"(scaled by {scale})")
    if box["x"] < 0 or box["x"] + box["w"] > page["innerWidth"] + 0.01:
        wrong.append(f"drawn from {box['x']} to {box['x'] + box['w']}, out of the "
                     f"{page['innerWidth']} px viewport")
    if page["scrollWidth"] > page["innerWidth"]:
        wrong.append(f"the page scrolls sideways: {page['scrollWidth']} px in "
                     f"{page['innerWidth']}")
    return wrong


def controls(layout):
    """The ids of the main window's controls that take input, by the events they send."""
    return [id_ for id_ in layout["events"] if not id_.startswith("Form2")]


@pytest.mark.parametrize("viewport", VIEWPORTS)
def test_the_window_fits_the_viewport_as_a_whole(driver, url, viewport, output):
    open_on(driver, url, viewport)
    assert fitted(driver, h.NARROW, viewport) == [], "the narrow window"
    wide_window(driver)
    assert fitted(driver, h.WIDE, viewport) == [], "the wide window"
    if viewport is PHONE:
        shot = Image.open(io.BytesIO(driver.get_screenshot_as_png()))
        shot.save(output / "phone-wide-window.png")


@pytest.mark.parametrize("viewport", VIEWPORTS)
def test_every_control_takes_a_press_where_it_is_drawn(driver, url, layout, viewport):
    open_on(driver, url, viewport)
    wide_window(driver)
    assert fitted(driver, h.WIDE, viewport) == []
    shown = [id_ for id_ in controls(layout) if h.displayed(driver, id_)]
    missed = [id_ for id_ in shown
              if not driver.execute_script(HIT, id_, *centre(
                  driver.execute_script(CONTROL_RECT, id_)))]
    assert len(shown) > 10 and missed == []


def toggle_rows(reference):
    """The rows reached from the start by ticking check boxes alone."""
    return [row for row in reference["rows"]
            if row["path"] and all(event.startswith("toggle ") for event in row["path"])]


def test_a_touch_on_a_check_box_ticks_it_and_the_lamps_follow(driver, url, reference, looks):
    rows = toggle_rows(reference)
    assert len(rows) >= 5
    wrong = {}
    for row in rows:
        open_on(driver, url, PHONE)
        wide_window(driver)
        if not h.element(driver, "c10").is_selected():
            touch(driver, "c10")
        for event in row["path"]:
            box = event.split()[1]
            before = h.element(driver, box).is_selected()
            touch(driver, box)
            h.WebDriverWait(driver, h.PATIENCE).until(
                lambda d: h.element(d, box).is_selected() != before)
        ticked = " ".join(b for b in reference["tickedOrder"]
                          if h.element(driver, b).is_selected() and b != "c9")
        seen = {"ticked": ticked or "none",
                "main": h.lamps_cell(h.lamps(driver, h.MAIN_LAMPS, looks), h.MAIN_LAMPS),
                "distant": h.lamps_cell(h.lamps(driver, h.DISTANT_LAMPS, looks),
                                        h.DISTANT_LAMPS)}
        expected = {key: row[key] for key in seen}
        if seen != expected:
            wrong[" / ".join(row["path"])] = {"page": seen, "table": expected}
    assert wrong == {}


@pytest.mark.parametrize("viewport", VIEWPORTS)
def test_the_about_window_fits_on_the_screen(driver, url, viewport, output):
    open_on(driver, url, viewport)
    about = h.element(driver, "Form2")
    if viewport["mobile"]:
        touch(driver, "Button3")
    else:
        h.element(driver, "Button3").click()
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: about.get_property("open"))
    natural = driver.execute_script(
        "const d = arguments[0]; return {w: d.offsetWidth, h: d.offsetHeight};", about)
    scale = min(1, viewport["width"] / natural["w"], viewport["height"] / natural["h"])
    try:  # an opened window is fitted at the next frame
        h.WebDriverWait(driver, h.PATIENCE).until(
            lambda d: abs(d.execute_script(RECT, "Form2")["w"] - natural["w"] * scale) < 0.01)
    except h.TimeoutException:
        pass  # said below
    box = driver.execute_script(RECT, "Form2")
    assert (round(box["w"], 2), round(box["h"], 2)) == \
        (round(natural["w"] * scale, 2), round(natural["h"] * scale, 2))
    # In the middle of the screen, all of it on it.
    assert abs(viewport["width"] - box["w"] - 2 * box["x"]) <= 1
    assert abs(viewport["height"] - box["h"] - 2 * box["y"]) <= 1
    assert box["x"] >= 0 and box["y"] >= 0
    if viewport is PHONE:
        Image.open(io.BytesIO(driver.get_screenshot_as_png())).save(
            output / "phone-about-window.png")
    # Its close button takes the touch where it is drawn, and the main window input again.
    if viewport["mobile"]:
        touch(driver, "Form2-close")
    else:
        h.element(driver, "Form2-close").click()
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: not about.get_property("open"))
    # The dialog's close event, which gives the main window input again, comes in a task of its
    # own after the dialog has closed: on a busy machine, a while after.
    try:
        h.WebDriverWait(driver, h.PATIENCE).until(
            lambda d: d.execute_script("return document.getElementById('Form1').inert") is False)
    except h.TimeoutException:
        pass  # said below
    assert driver.execute_script("return document.getElementById('Form1').inert") is False
