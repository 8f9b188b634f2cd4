"""The page against the desktop's pictures: the scenes lumitrak-screenshot renders from the Qt
windows, formed on the page by the same events at the window's exact viewport. Every
component's box must be where the layout puts it, and every pixel of a lamp or a shape
must be the desktop's; text may differ by anti-aliasing, and is only counted.
Both pictures and a picture of the differences are kept in OUTPUT_DIR.

pixels_test.py SITE OUTPUT_DIR WEB_REFERENCE LUMITRAK_SCREENSHOT"""

import io
import json
import pathlib
import subprocess
import sys

from PIL import Image, ImageChops

import harness as h

# Counts the changes of any lamp's lit state from the moment it is installed.
WATCH_LIT = """
window.litChanges = 0;
new MutationObserver(records => { window.litChanges += records.length; })
    .observe(document.body, {subtree: true, attributes: true, attributeFilter: ['data-lit']});
"""

RECT = """
const r = document.getElementById(arguments[0]).getBoundingClientRect();
return [r.x, r.y, r.width, r.height];"""


def differing(a, b, box=None):
    """Pixels of box (x, y, w, h; all when None) where the two pictures differ."""
    if box is not None:
        x, y, w, h_ = box
        a, b = a.crop((x, y, x + w, y + h_)), b.crop((x, y, x + w, y + h_))
    mask = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v else 0)
    return mask.histogram()[255], mask


def diff_picture(page, mask):
    """The page faded to grey, with every differing pixel in red."""
    faded = Image.blend(page.convert("L").convert("RGB"), Image.new("RGB", page.size, "white"),
                        0.6)
    faded.paste(Image.new("RGB", page.size, (255, 0, 0)), mask=mask)
    return faded


def visible_lamps(driver):
    shown = list(h.MAIN_LAMPS)
    if h.displayed(driver, "GroupBox2"):
        shown += h.DISTANT_LAMPS
    if h.displayed(driver, "GroupBox3"):
        shown += h.REPEATER_LAMPS
    return shown


def shoot_in_phase(driver, lit, failures, name):
    """A screenshot taken while every visible lamp is lit as in the desktop's picture, with
    no lamp changed while it was taken. Flashing lamps pass through the desktop's phase
    every 1080 ms at the latest; when they never do, the fault is reported and the picture
    taken as it is."""
    ids = visible_lamps(driver)
    wanted = {id_: "1" if lit[id_] else "0" for id_ in ids}
    driver.execute_script(WATCH_LIT)
    for _ in range(40):
        try:
            h.WebDriverWait(driver, 3, poll_frequency=0.01).until(
                lambda d: {k: v["lit"] for k, v in h.lamps(d, ids).items()} == wanted)
        except h.TimeoutException:
            now = {k: v["lit"] for k, v in h.lamps(driver, ids).items()}
            wrong = [k for k in ids if now[k] != wanted[k]]
            failures.check(False, f"{name}: the lamps are never lit as on the desktop: data-lit "
                                  f"{ {k: now[k] for k in wrong} }, desktop "
                                  f"{ {k: wanted[k] for k in wrong} }")
            break
        before = driver.execute_script("return window.litChanges")
        png = driver.get_screenshot_as_png()
        if driver.execute_script("return window.litChanges") == before:
            return Image.open(io.BytesIO(png)).convert("RGB")
    return Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB")


def compare(failures, name, page, qt, items, origin, driver, out):
    """Boxes, then lamp and shape pixels, then the count of all differing pixels."""
    if not failures.check(page.size == qt.size, f"{name}: page {page.size}, desktop {qt.size}"):
        return set()
    checked = set()
    inside = 0
    for item in items:
        id_ = item["id"]
        if not h.displayed(driver, id_):
            continue
        checked.add(id_)
        x, y, w, h_ = driver.execute_script(RECT, id_)
        box = (x - origin[0], y - origin[1], w, h_)
        want = (item["x"], item["y"], item["w"], item["h"])
        failures.check(box == want, f"{name}: #{id_} at {box}, the desktop's box is {want}")
        if item.get("kind") in ("lamp", "shape"):
            count, _ = differing(page, qt, want)
            inside += count
            failures.check(count == 0, f"{name}: {count} pixels differ inside {item['kind']} "
                                       f"#{id_} {want}")
    total, mask = differing(page, qt)
    print(f"{name}: {total} of {page.width * page.height} pixels differ, {inside} of them inside "
          f"lamps and shapes; {len(checked)} boxes compared", flush=True)
    stem = pathlib.Path(name).stem
    page.save(out / f"{stem}-page.png")
    qt.save(out / f"{stem}-desktop.png")
    diff_picture(page, mask).save(out / f"{stem}-diff.png")
    return checked


def main(site, output, tool, screenshot):
    out = pathlib.Path(output)
    (out / "desktop").mkdir(parents=True, exist_ok=True)
    subprocess.run([screenshot, str(out / "desktop")], check=True)
    expected = h.reference(tool)
    layout = json.loads((pathlib.Path(site) / "layout.json").read_text(encoding="utf-8"))
    main_items = [i for i in layout["items"] if not i["id"].startswith("Form2")]
    about_items = [i for i in layout["items"] if i["id"].startswith("Form2-")]
    failures = h.Failures()
    checked = set()
    with h.served(site) as url, h.browser() as driver:
        for scene in expected["scenes"]:
            name = scene["file"]
            width = h.WIDE if "toggle c9" in scene["events"] else h.NARROW
            h.open_page(driver, url, width)
            for event in scene["events"]:
                if not event.startswith("tick"):
                    h.give(driver, event)
            origin = driver.execute_script(RECT, "Form1")
            failures.check(origin == [0, 0, width, h.HEIGHT],
                           f"{name}: #Form1 at {origin}, not filling the {width} x {h.HEIGHT} "
                           "viewport")
            page = shoot_in_phase(driver, scene["lit"], failures, name)
            qt = Image.open(out / "desktop" / name).convert("RGB")
            checked |= compare(failures, name, page, qt, main_items, origin, driver, out)

        name = expected["about"]
        h.open_page(driver, url)
        h.give(driver, "open About")
        h.WebDriverWait(driver, 3).until(lambda d: h.element(d, "Form2").get_property("open"))
        x, y, w, h_ = (round(v) for v in driver.execute_script(RECT, "Form2-client"))
        # Centred: equal space left and right, above and below, to the pixel.
        failures.check(abs((h.NARROW - w) - 2 * x) <= 1 and abs((h.HEIGHT - h_) - 2 * y) <= 1,
                       f"{name}: the client box at {x},{y} is not centred in the viewport")
        shot = driver.get_screenshot_as_png()
        page = Image.open(io.BytesIO(shot)).convert("RGB").crop((x, y, x + w, y + h_))
        qt = Image.open(out / "desktop" / name).convert("RGB")
        checked |= compare(failures, name, page, qt, about_items, (x, y), driver, out)

    never = [i["id"] for i in layout["items"] if i["id"] not in checked]
    failures.check(not never, f"never shown in any scene, so never compared: {never}")
    failures.exit()


if __name__ == "__main__":
    main(*sys.argv[1:])
