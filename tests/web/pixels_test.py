"""The page against the desktop's pictures: the scenes lumitrak-screenshot renders from the Qt
windows, formed on the page by the same events at the window's exact viewport. Every
component's box must be where the layout puts it, and every pixel of a lamp or a shape
must be the desktop's; text may differ by anti-aliasing, and is only counted. So on a screen
of one device pixel per pixel, and of two, where the desktop runs scaled by 2
(QT_SCALE_FACTOR) and the page at a device scale factor of 2 must show its pictures drawn
at that ratio, fetching that sheet of pictures and no other.
Both pictures and a picture of the differences are kept in the output folder, 1x/ and 2x/."""

import io
import os
import pathlib
import re
import subprocess

import pytest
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

# A check box's or radio's element is its indicator; the label around it is the whole widget.
WIDGET_RECT = """
const r = document.getElementById(arguments[0]).closest('label').getBoundingClientRect();
return [r.x, r.y, r.width, r.height];"""

TEXT_KINDS = ("label", "link")
RATIOS = [1, 2]
# The sheets the pictures' stylesheet offers in its image-set(): file, ratio.
OFFERED = re.compile(r'url\("([^"]+)"\) (\d+)x')

# The files of the sheets of pictures the page has fetched.
SHEETS_FETCHED = """
return performance.getEntriesByType('resource').map(e => new URL(e.name).pathname)
    .filter(path => path.startsWith('/pictures/') && path.endsWith('.png'));"""


def scaled(box, ratio):
    return tuple(v * ratio for v in box)


def differing(a, b, box=None, uncounted=()):
    """Pixels of box (x, y, w, h; all when None) where the two pictures differ, leaving out
    those inside any of the boxes uncounted."""
    x, y = (box[0], box[1]) if box else (0, 0)
    if box is not None:
        a = a.crop((x, y, x + box[2], y + box[3]))
        b = b.crop((x, y, x + box[2], y + box[3]))
    mask = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v else 0)
    for ux, uy, uw, uh in uncounted:
        mask.paste(0, (ux - x, uy - y, ux - x + uw, uy - y + uh))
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


def pixels_of(png):
    return Image.open(io.BytesIO(png)).convert("RGB").tobytes()


# Run before the page's scripts: the page's timers can be held, each that falls due meanwhile
# running once they are let go. Held, the lamps keep their light however long a picture
# takes, which on a busy machine is longer than a phase of the fast rate.
HOLD_TIMERS = """
if (!window.timersHeld) {
    const later = window.setTimeout.bind(window), owed = [];
    window.timersHeld = {on: false,
                         release() { this.on = false; for (const run of owed.splice(0)) later(run); }};
    window.setTimeout = (run, ms, ...args) => later(() => {
        if (window.timersHeld.on) owed.push(() => run(...args)); else run(...args);
    }, ms);
}"""


def shoot_in_phase(driver, lit, check, drawn_as_desktop):
    """A screenshot taken while every visible lamp is lit as in the desktop's picture, the
    page's timers held meanwhile, and drawn so in it (drawn_as_desktop(picture, ids)).
    Flashing lamps pass through the desktop's phase every 1080 ms at the latest; when they
    never do, the fault is reported and the picture taken as it is, as it is too after a few
    pictures that never showed the lamps as the desktop does."""
    ids = visible_lamps(driver)
    undrawn = 0
    wanted = {id_: "1" if lit[id_] else "0" for id_ in ids}
    driver.execute_script(WATCH_LIT)
    for _ in range(40):
        try:
            h.WebDriverWait(driver, h.PATIENCE, poll_frequency=0.01).until(
                lambda d: {k: v["lit"] for k, v in h.lamps(d, ids).items()} == wanted)
        except h.TimeoutException:
            now = {k: v["lit"] for k, v in h.lamps(driver, ids).items()}
            wrong = [k for k in ids if now[k] != wanted[k]]
            check(False, f"the lamps are never lit as on the desktop: data-lit "
                         f"{ {k: now[k] for k in wrong} }, desktop "
                         f"{ {k: wanted[k] for k in wrong} }")
            break
        driver.execute_script("window.timersHeld.on = true")
        try:
            before = driver.execute_script("return window.litChanges")
            # A tick may fall between the wait and the hold: the phase is checked again.
            if {k: v["lit"] for k, v in h.lamps(driver, ids).items()} != wanted:
                continue
            # The picture counts once two frames have been drawn since and the next picture
            # is the same, with no lamp changed meanwhile, and it shows the lamps as the page
            # has them: a busy machine was seen to hand over an older frame even so.
            driver.execute_async_script(
                "const done = arguments[0];"
                "requestAnimationFrame(() => requestAnimationFrame(() => done()));")
            png = driver.get_screenshot_as_png()
            again = driver.get_screenshot_as_png()
            if driver.execute_script("return window.litChanges") == before and \
                    pixels_of(png) == pixels_of(again):
                picture = Image.open(io.BytesIO(png)).convert("RGB")
                undrawn += not drawn_as_desktop(picture, ids)
                if undrawn in (0, 5):
                    return picture
        finally:
            driver.execute_script("window.timersHeld.release()")
    return Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB")


def layout_items(layout):
    """Every component of both windows from the layout's trees, where each box is relative
    to the box it lies in, in window coordinates: id (None for a component without a name),
    kind, x, y, w, h, window, and the named components it lies in."""
    found = []

    def walk(children, window, x0, y0, within):
        for child in children:
            box = child["box"]
            x, y = x0 + box["x"], y0 + box["y"]
            found.append({"id": child.get("id"), "kind": child["kind"], "x": x, "y": y,
                          "w": box["w"], "h": box["h"], "window": window, "within": within})
            for part in ("indicator", "caption"):
                if part in child:
                    inner = child[part]
                    found[-1][part] = (x + inner["x"], y + inner["y"], inner["w"], inner["h"])
            inner = within + [child["id"]] if "id" in child else within
            walk(child.get("children", []), window, x, y, inner)

    for window in layout["windows"]:
        walk(window["children"], window["id"], 0, 0, [])
    return found


def compare(check, name, page, qt, items, origin, driver, out, ratio):
    """Boxes; then the pixels of lamps, shapes and the indicators of check boxes and radios,
    leaving out text drawn over them; then the count of all differing pixels. Boxes are in
    CSS pixels, the pictures of ratio device pixels each. Gives the ids of the components
    compared."""
    if not check(page.size == qt.size, f"page {page.size}, desktop {qt.size}"):
        return set()

    def box_of(script, id_):
        x, y, w, h_ = driver.execute_script(script, id_)
        return (x - origin[0], y - origin[1], w, h_)

    shown = [i for i in items
             if all(h.displayed(driver, j) for j in i["within"] + ([i["id"]] if i["id"] else []))]
    texts = [(i["x"], i["y"], i["w"], i["h"]) for i in shown if i["kind"] in TEXT_KINDS]
    texts += [i["caption"] for i in shown if "caption" in i]
    texts = [scaled(box, ratio) for box in texts]
    checked = set()
    inside = under_text = exact = 0
    for item in shown:
        id_ = item["id"]
        want = (item["x"], item["y"], item["w"], item["h"])
        if id_ and "indicator" in item:
            box = box_of(WIDGET_RECT, id_)
            check(box == want, f"#{id_}'s label at {box}, the desktop's box is "
                                        f"{want}")
            box = box_of(RECT, id_)
            check(box == item["indicator"], f"#{id_} at {box}, the desktop's "
                                                     f"indicator is {item['indicator']}")
        elif id_:
            box = box_of(RECT, id_)
            check(box == want, f"#{id_} at {box}, the desktop's box is {want}")
        checked |= {id_} if id_ else set()
        exact_box = want if item["kind"] in ("lamp", "shape") else item.get("indicator")
        if exact_box:
            count, _ = differing(page, qt, scaled(exact_box, ratio), texts)
            under_text += differing(page, qt, scaled(exact_box, ratio))[0] - count
            inside += count
            exact += 1
            check(count == 0, f"{count} pixels differ inside {item['kind']} "
                                       f"{'#' + id_ if id_ else 'without a name'} at {exact_box}")
    total, mask = differing(page, qt)
    print(f"{name} at {ratio}x: {total} of {page.width * page.height} pixels differ; {inside} of them in "
          f"{exact} lamps, shapes and indicators (and {under_text} where text lies over them); "
          f"{len(checked)} named boxes compared", flush=True)
    stem = pathlib.Path(name).stem
    page.save(out / f"{stem}-page.png")
    qt.save(out / f"{stem}-desktop.png")
    diff_picture(page, mask).save(out / f"{stem}-diff.png")
    return checked


def scene_of(reference, name):
    [scene] = [scene for scene in reference["scenes"] if scene["file"] == name]
    return scene


def main_window_scene(driver, url, scene, items, desktop, check, ratio):
    h.open_page(driver, url, ratio=ratio)
    for event in scene["events"]:
        if not event.startswith("tick"):
            h.give(driver, event)
    # The viewport made the window's size again, as a desktop window's client area is.
    width = h.WIDE if "toggle c9" in scene["events"] else h.NARROW
    h.set_viewport(driver, width, h.HEIGHT, ratio)
    # A window that was scaled down to the narrower viewport follows at the next frame.
    filling = [0, 0, width, h.HEIGHT]
    try:
        h.WebDriverWait(driver, h.PATIENCE).until(lambda d: d.execute_script(RECT, "Form1") == filling)
    except h.TimeoutException:
        pass  # said below
    origin = driver.execute_script(RECT, "Form1")
    check(origin == [0, 0, width, h.HEIGHT],
          f"#Form1 at {origin}, not filling the {width} x {h.HEIGHT} viewport")
    qt = Image.open(desktop / scene["file"]).convert("RGB")
    main_items = [i for i in items if i["window"] == "Form1"]

    def drawn_as_desktop(picture, ids):
        """Whether the picture's lamps are the desktop's, pixel for pixel; any picture of
        another size, which the comparison tells."""
        boxes = [scaled((i["x"], i["y"], i["w"], i["h"]), ratio) for i in main_items
                 if i["kind"] == "lamp" and i["id"] in ids]
        return picture.size != qt.size or all(differing(picture, qt, box)[0] == 0
                                              for box in boxes)

    page = shoot_in_phase(driver, scene["lit"], check, drawn_as_desktop)
    return compare(check, scene["file"], page, qt, main_items, origin, driver, desktop.parent,
                   ratio)


def about_window_scene(driver, url, name, items, desktop, check, ratio):
    h.open_page(driver, url, ratio=ratio)
    h.give(driver, "open About")
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: h.element(d, "Form2").get_property("open"))
    x, y, w, h_ = driver.execute_script(RECT, "Form2")
    # Centred: equal space left and right, above and below, to the pixel.
    check(abs((h.NARROW - w) - 2 * x) <= 1 and abs((h.HEIGHT - h_) - 2 * y) <= 1,
          f"the About window at {x},{y} ({w} x {h_}) is not centred")
    x, y, w, h_ = (round(v) for v in driver.execute_script(RECT, "Form2-client"))
    shot = driver.get_screenshot_as_png()
    crop = scaled((x, y, x + w, y + h_), ratio)
    page = Image.open(io.BytesIO(shot)).convert("RGB").crop(crop)
    qt = Image.open(desktop / name).convert("RGB")
    about_items = [i for i in items if i["window"] == "Form2"]
    return compare(check, name, page, qt, about_items, (x, y), driver, desktop.parent, ratio)


def side_by_side(output, reference, items, ratio):
    """For the eye: the main signal at 1x in the scene with the most lamps lit, each pixel
    repeated to the size of the same at the ratio, beside it at the ratio."""
    scene = max(reference["scenes"], key=lambda s: sum(s["lit"].get(i, False) for i in h.MAIN_LAMPS))
    stem = pathlib.Path(scene["file"]).stem
    [head] = [i for i in items if i["id"] == "GroupBox1"]
    box = (head["x"], head["y"], head["x"] + head["w"], head["y"] + head["h"])
    plain = output / "1x" / f"{stem}-page.png"
    if not plain.exists():
        return
    low = Image.open(plain).crop(box)
    low = low.resize((low.width * ratio, low.height * ratio), Image.NEAREST)
    high = Image.open(output / f"{ratio}x" / f"{stem}-page.png").crop(scaled(box, ratio))
    both = Image.new("RGB", (low.width * 2 + 8, low.height), "white")
    both.paste(low, (0, 0))
    both.paste(high, (low.width + 8, 0))
    both.save(output / f"signal-1x-beside-{ratio}x.png")


@pytest.fixture(scope="module", params=RATIOS, ids=[f"{ratio}x" for ratio in RATIOS])
def compared(request, driver, url, reference, layout, output, pytestconfig):
    """Every scene formed on the page at a device pixel ratio and compared with the desktop's
    picture at that scale: what is wrong in each scene, by its file's name, the ids of all
    the components compared, and the sheets of pictures the page fetched."""
    ratio = request.param
    screenshot = pytestconfig.getoption("screenshot")
    if not screenshot:
        raise pytest.UsageError("the pixel test needs --screenshot")
    desktop = output / f"{ratio}x" / "desktop"
    desktop.mkdir(parents=True, exist_ok=True)
    subprocess.run([screenshot, str(desktop)], check=True,
                   env={**os.environ, "QT_SCALE_FACTOR": str(ratio)})
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": HOLD_TIMERS})
    items = layout_items(layout)
    wrong, checked = {}, set()
    names = [scene["file"] for scene in reference["scenes"]] + [reference["about"]]
    for name in names:
        wrong[name] = []

        def check(ok, message, lines=wrong[name]):
            if not ok:
                lines.append(message)
            return ok

        if name == reference["about"]:
            checked |= about_window_scene(driver, url, name, items, desktop, check, ratio)
        else:
            checked |= main_window_scene(driver, url, scene_of(reference, name), items,
                                         desktop, check, ratio)
    if ratio > 1:
        side_by_side(output, reference, items, ratio)
    return {"wrong": wrong, "checked": checked, "items": items, "ratio": ratio,
            "sheets": set(driver.execute_script(SHEETS_FETCHED))}


def test_scene(compared, scene):
    assert compared["wrong"][scene] == []


def test_the_sheet_of_the_screens_ratio_is_the_only_one_fetched(compared, site):
    css = (site / "pictures" / "pictures.css").read_text(encoding="utf-8")
    offered = {int(ratio): name for name, ratio in OFFERED.findall(css)}
    assert sorted(offered) == [1, 2, 3]
    assert compared["sheets"] == {f"/pictures/{offered[compared['ratio']]}"}


def test_every_named_component_is_compared_in_some_scene(compared):
    never = [i["id"] for i in compared["items"] if i["id"] and i["id"] not in compared["checked"]]
    assert never == []
