"""What the browser tests (and bench/web) share: the site served on a free port, a headless
Chromium with an exact viewport, real input on the page's controls, and the page's state read
from its DOM. Everything started here is stopped however a test ends. The tests' fixtures
(conftest.py) are made of these."""

import contextlib
import functools
import json
import pathlib
import re
import runpy
import select
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import types

from selenium import webdriver
from selenium.common.exceptions import TimeoutException, WebDriverException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

NARROW, WIDE, HEIGHT = 307, 440, 377
MAIN_LAMPS = [f"s{i}" for i in range(1, 9)]
DISTANT_LAMPS = ["p1", "p2"]
REPEATER_LAMPS = [f"o{i}" for i in range(1, 6)]
LAMPS = MAIN_LAMPS + DISTANT_LAMPS + REPEATER_LAMPS
# Seconds any wait on the page may take: a page that works is there long before, however busy
# the machine; only a fault waits this long.
PATIENCE = 60
# The first character of each speed, which picks it in a focused list by type-ahead.
SPEED_KEYS = ["b", "4", "6", "8", "1"]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


# The page's own server, so that every test sees the headers a user's browser gets.
SERVER = pathlib.Path(__file__).resolve().parents[2] / "web" / "serve.py"
ADDRESS = re.compile(r"http://127\.0\.0\.1:\d+/")


@contextlib.contextmanager
def served(site):
    """Serves the folder site over HTTP with web/serve.py on a free port (a page from file://
    cannot fetch its .wasm)."""
    server = subprocess.Popen([sys.executable, str(SERVER), str(site), "0"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              stdin=subprocess.DEVNULL, text=True)
    try:
        # It prints its address once it listens.
        ready, _, _ = select.select([server.stdout], [], [], PATIENCE)
        printed = ADDRESS.search(server.stdout.readline()) if ready else None
        if printed is None:
            raise RuntimeError("the server did not start")
        yield printed.group(0)
    finally:
        server.terminate()
        try:
            server.wait(5)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
        server.stdout.close()


def page_server():
    """The page's own server (web/serve.py), its names as attributes, to serve from within a
    test; run under a name of its own, so that it does not start serving."""
    return types.SimpleNamespace(**runpy.run_path(str(SERVER), run_name="serve"))


@contextlib.contextmanager
def served_here(site, handler=None, policy_of=None):
    """Serves the folder site as web/serve.py does, from this process: its requests answered
    by handler (a subclass of the server's SiteHandler, made with the folder), and with the
    policy the page policy_of states when given. Yields the address."""
    serve = page_server()
    handler = handler or serve.SiteHandler
    server = serve.site_server(str(site), ("127.0.0.1", 0),
                               functools.partial(handler, directory=str(site)), policy_of)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_port}/"
    finally:
        server.shutdown()
        server.server_close()
        thread.join()


def alone(single_file, folder):
    """The address of a copy of the page as one file in FOLDER, with nothing beside it, as an
    e-mail attachment is opened."""
    copy = folder / single_file.name
    shutil.copyfile(single_file, copy)
    return copy.as_uri()


def spread(rows, count):
    """COUNT of the rows spread evenly over them, the first and the last among them; all of
    them for no count."""
    if not count or count >= len(rows):
        return rows
    if count == 1:
        return rows[:1]
    return [rows[round(i * (len(rows) - 1) / (count - 1))] for i in range(count)]


def started_chrome(options):
    """The driver of a new Chromium. Selenium gives chromedriver a port it found free and let
    go of; with many tests starting at once another process may take it first, and chromedriver
    then ends at once. A driver that never started is started again, twice at most."""
    for _ in range(2):
        try:
            return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        except WebDriverException as error:
            if "unexpectedly exited" not in str(error):
                raise
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


@contextlib.contextmanager
def browser(*arguments, page_load_strategy="normal"):
    """Headless Chromium; arguments are added to its command line. With page_load_strategy
    "none", commands do not wait for a page to load."""
    options = Options()
    options.page_load_strategy = page_load_strategy
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                     "--disable-dev-shm-usage", "--force-device-scale-factor=1",
                     # Nothing but the local server: a followed link never leaves the machine.
                     "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1", *arguments]:
        options.add_argument(argument)
    profile = tempfile.TemporaryDirectory(prefix="lumitrak-web-")
    options.add_argument(f"--user-data-dir={profile.name}")
    driver = started_chrome(options)
    try:
        yield driver
    finally:
        driver.quit()
        profile.cleanup()


def set_viewport(driver, width, height, ratio=1):
    """An exact viewport of width x height CSS pixels, ratio device pixels each."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})


# The main window is shown and the session has started: the window drawn by the site's build
# is busy until then.
LIVE = """
const f = document.getElementById('Form1'), s = document.getElementById('s1');
return !!(f && s && f.checkVisibility() && s.hasAttribute('aria-description')
          && !f.hasAttribute('aria-busy'));"""


def open_page(driver, url, width=NARROW, height=HEIGHT, ratio=1):
    """Loads the page at an exact viewport and waits until the logic has drawn the lamps."""
    set_viewport(driver, width, height, ratio)
    driver.get(url)
    try:
        WebDriverWait(driver, PATIENCE).until(lambda d: d.execute_script(LIVE))
    except TimeoutException:
        raise RuntimeError("the page never showed its main window") from None


def element(driver, id_):
    return driver.find_element(By.ID, id_)


def displayed(driver, id_):
    found = driver.find_elements(By.ID, id_)
    return bool(found) and found[0].is_displayed()


def choose_item(driver, list_id, index):
    """Picks a speed as a user does by keyboard: the list focused, the item's first key typed."""
    select = element(driver, list_id)
    # A letter soon after the last one would extend that search instead of starting anew; the
    # list forgets its search when it loses the focus, as when a user clicks elsewhere first.
    driver.execute_script("arguments[0].blur()", select)
    select.send_keys(SPEED_KEYS[index])
    WebDriverWait(driver, PATIENCE).until(lambda d: select.get_property("selectedIndex") == index)


def give(driver, event):
    """One event from web_reference's path, as real input: "toggle c4", "choose c3 2",
    "choose c11", "click closed c3", "open About"."""
    words = event.split()
    if words[0] == "toggle" or (words[0] == "choose" and len(words) == 2):
        element(driver, words[1]).click()
    elif words[0] == "choose":
        choose_item(driver, words[1], int(words[2]))
    elif words[:2] == ["click", "closed"]:
        element(driver, words[2]).click()
        element(driver, words[2]).send_keys(Keys.ESCAPE)  # closes the list it opened
    elif event == "open About":
        element(driver, "Button3").click()
    else:
        raise ValueError(f"no input for {event!r}")


TICKED = """
return [arguments[0].filter(id => document.getElementById(id).checked),
        document.getElementById('c3').selectedIndex, document.getElementById('c6').selectedIndex];"""


def ticked_and_lists(driver, boxes):
    """The table's way of writing the ticked ones of the boxes, in their order, and the item
    chosen in each speed list: {"ticked": ..., "c3": ..., "c6": ...}, in one look."""
    ticked, c3, c6 = driver.execute_script(TICKED, boxes)
    return {"ticked": " ".join(ticked) or "none", "c3": c3, "c6": c6}


READ_LAMPS = """
return arguments[0].map(id => {
    const e = document.getElementById(id);
    return e && [e.getAttribute('role'), e.getAttribute('aria-label'),
                 e.getAttribute('aria-description'), e.getAttribute('data-lit')];
});"""


def lamps(driver, ids, looks=None):
    """Each lamp's look and whether it is lit now, by id. looks: the look ("dark", "steady",
    "slow", "fast") of each description a lamp reads; a description it does not name, or
    every one without it, is kept as it is."""
    found = {}
    for id_, state in zip(ids, driver.execute_script(READ_LAMPS, ids)):
        if state is None:
            found[id_] = {"look": "missing", "lit": None, "role": None, "label": None}
            continue
        role, label, description, lit = state
        found[id_] = {"look": (looks or {}).get(description, description), "lit": lit,
                      "role": role, "label": label}
    return found


def lamps_cell(looks, ids, empty="dark"):
    """The table's way of writing lamps: "s1:slow s5", or "dark" when none is lit."""
    items = []
    for id_ in ids:
        look = looks[id_]["look"]
        if look == "steady":
            items.append(id_)
        elif look != "dark":
            items.append(f"{id_}:{look}")
    return " ".join(items) or empty


def enabled_cell(driver, selectors):
    """The table's way of writing the enabled ones of the selectors, in their order."""
    flags = driver.execute_script(
        "return arguments[0].map(id => !document.getElementById(id).disabled)", selectors)
    return " ".join(id_ for id_, on in zip(selectors, flags) if on) or "none"


def reference(tool):
    return json.loads(subprocess.run([tool], check=True, capture_output=True, text=True).stdout)
