"""The page as an installed program with no network: the manifest named and coloured as the
main window, its icons, and Chromium's installability check; after a first visit, with the
server stopped and the browser offline, a reload brings the window back in its start state,
a sample of the table's rows forms right, and the learning mode opens. The chart is fetched
only when asked for, and kept from then on."""

import hashlib
import json
import math
import urllib.parse

import pytest
from PIL import Image
from selenium.webdriver.common.by import By

import harness as h
import worker as w
from rules_test import CELLS, lamp_faults, read_row

CHART = "prehled-navesti.pdf"


def main_window(layout):
    [window] = [w for w in layout["windows"] if w["id"] == "Form1"]
    return window


def test_the_manifest_names_and_colours_the_program_as_its_main_window(site, layout):
    manifest = json.loads((site / "manifest.webmanifest").read_text(encoding="utf-8"))
    window = main_window(layout)
    page = (site / "index.html").read_text(encoding="utf-8")
    base = "http://host/"
    scope = urllib.parse.urljoin(base, manifest["scope"])
    assert {key: manifest.get(key) for key in
            ["name", "short_name", "display", "theme_color", "background_color"]} == {
        "name": window["title"], "short_name": "Lumitrak", "display": "standalone",
        "theme_color": window["background"], "background_color": window["background"]}
    assert urllib.parse.urljoin(base, manifest["start_url"]).startswith(scope)
    assert '<link rel="manifest" href="manifest.webmanifest">' in page
    sizes = {(icon["sizes"], icon["purpose"]) for icon in manifest["icons"]}
    assert {("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")} <= sizes
    for icon in manifest["icons"]:
        with Image.open(site / icon["src"]) as image:
            assert f"{image.width}x{image.height}" == icon["sizes"], icon["src"]


def blocks(image, size):
    """The picture the icon is enlarged from, one pixel a block, and whether every block is of
    one colour (so enlarged without smoothing)."""
    factor = image.width // size
    small = image.resize((size, size), Image.NEAREST)
    back = small.resize(image.size, Image.NEAREST)
    return small, list(back.getdata()) == list(image.getdata()) and factor * size == image.width


def test_the_icons_are_the_program_picture_sharp_and_the_maskable_one_within_its_safe_circle(
        site, layout):
    manifest = json.loads((site / "manifest.webmanifest").read_text(encoding="utf-8"))
    background = tuple(int(main_window(layout)["background"][i:i + 2], 16) for i in (1, 3, 5))
    plain = [icon["src"] for icon in manifest["icons"] if icon["purpose"] == "any"]
    [maskable] = [icon["src"] for icon in manifest["icons"] if icon["purpose"] == "maskable"]
    pictures = []
    for src in plain:
        with Image.open(site / src) as image:
            small, sharp = blocks(image.convert("RGB"), 32)
        assert sharp, f"{src} is not the 32 x 32 picture enlarged pixel for pixel"
        pictures.append(list(small.getdata()))
    assert all(picture == pictures[0] for picture in pictures)

    with Image.open(site / maskable) as image:
        icon = image.convert("RGB")
    size = icon.width
    inked = [(x, y) for y in range(size) for x in range(size) if icon.getpixel((x, y)) != background]
    left, top = min(x for x, _ in inked), min(y for _, y in inked)
    right, bottom = max(x for x, _ in inked) + 1, max(y for _, y in inked) + 1
    # Everything off the window's colour lies within the circle of radius 0.4 of the width.
    centre = size / 2
    assert max(math.hypot(x + 0.5 - centre, y + 0.5 - centre) for x, y in inked) <= 0.4 * size
    assert abs((left + right) / 2 - centre) <= 1 and abs((top + bottom) / 2 - centre) <= 1
    small, sharp = blocks(icon.crop((left, top, right, bottom)), 32)
    assert sharp and list(small.getdata()) == pictures[0], "the maskable icon is another picture"


def without_manifest_link(folder):
    page = folder / "index.html"
    page.write_text(page.read_text(encoding="utf-8").replace(
        '<link rel="manifest" href="manifest.webmanifest">', ""), encoding="utf-8")


INSTALLABILITY = [  # what is done to a copy of the site, the errors Chromium then reports
    pytest.param(None, set(), id="the site as built"),
    pytest.param(without_manifest_link, {"no-manifest"}, id="no manifest link"),
]


@pytest.mark.parametrize("spoil, errors", INSTALLABILITY)
def test_chromium_finds_the_page_installable(site, output, spoil, errors):
    folder = site
    if spoil is not None:
        folder = w.copy_site(site, output / spoil.__name__)
        spoil(folder)
        w.new_build(folder)
    with h.served(folder) as url, h.browser() as driver:
        h.open_page(driver, url)
        w.controlled(driver)
        found = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
        assert {error["errorId"] for error in found} == errors, found
        if spoil is None:
            assert driver.execute_cdp_cmd("Page.getAppManifest", {})["errors"] == []


def sample(rows):
    """The start state and every ninth row after it, the longest path among them."""
    chosen = rows[::9] + [max(rows, key=lambda row: len(row["path"]))]
    return list({row["row"]: row for row in chosen}.values())


def test_after_a_first_visit_the_page_works_offline(site, reference, looks):
    with h.browser() as driver:
        with h.served(site) as url:
            h.open_page(driver, url)
            w.controlled(driver)
        # The server is gone, and the browser says it is offline.
        w.offline(driver)
        faults = {}
        for row in sample(reference["rows"]):
            h.open_page(driver, url, h.WIDE)
            assert driver.execute_script("return navigator.onLine") is False
            for event in row["path"]:
                h.give(driver, event)
            seen, panels, lamps = read_row(driver, reference, looks)
            found = {**seen, "panels": panels, "lamp faults": lamp_faults(lamps, reference["lamps"])}
            expected = {**{key: row[key] for key in CELLS}, "panels": [], "lamp faults": []}
            if found != expected:
                faults[row["row"]] = (found, expected)
        assert faults == {}
        h.open_page(driver, url)
        h.element(driver, "learn-practice").click()
        h.WebDriverWait(driver, h.PATIENCE).until(lambda d: h.displayed(d, "learn-prompt"))
        assert h.element(driver, "learn-prompt").text


FETCHED = "return performance.getEntriesByType('resource').map(e => new URL(e.name).pathname)"


def test_the_chart_is_linked_fetched_when_asked_for_and_kept_then(site):
    chart = hashlib.sha256((site / CHART).read_bytes()).hexdigest()
    with h.browser() as driver:
        with h.served(site) as url:
            h.open_page(driver, url)
            w.controlled(driver)
            h.open_page(driver, url)
            link = h.element(driver, "chart-link")
            assert link.is_displayed() and link.text == "Přehled návěstí (PDF)"
            assert link.get_attribute("href") == url + CHART
            assert not driver.find_elements(By.CSS_SELECTOR, "#Form1 #chart-link, #Form2 #chart-link")
            assert [name for name in driver.execute_script(FETCHED) if name.endswith(".pdf")] == []
            [(version, files)] = w.kept(driver).items()
            assert CHART not in files and "index.html" in files

            link.click()
            h.WebDriverWait(driver, h.PATIENCE).until(lambda d: len(d.window_handles) == 2)
            driver.switch_to.window(driver.window_handles[1])
            h.WebDriverWait(driver, h.PATIENCE).until(lambda d: d.current_url == url + CHART)
            driver.close()
            driver.switch_to.window(driver.window_handles[0])
            h.WebDriverWait(driver, h.PATIENCE).until(lambda d: CHART in w.kept(d).get(version, set()))
        # Kept, it comes with the server gone.
        w.offline(driver)
        status, kind, hash, _ = w.fetched(driver, CHART)
        assert (status, kind, hash) == (200, "application/pdf", chart)
