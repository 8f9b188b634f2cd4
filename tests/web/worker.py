"""What the tests of the page offline share: waiting for the service worker to keep the page, a
copy of the site given a new version as the site's build would give it, what the worker has
kept, and the browser cut off from the network."""

import pathlib
import shutil
import subprocess
import sys

import harness as h

SOURCES = pathlib.Path(__file__).resolve().parents[2]
NOTICE = "Je k dispozici nová verze simulátoru; použije se při příštím načtení stránky."

# Once the worker controls the page, every file of its version is kept: it is installed only
# when all of them are.
CONTROLLED = "return !!navigator.serviceWorker.controller"
KEPT = """
const done = arguments[arguments.length - 1];
(async () => {
    const names = [];
    for (const cache of await caches.keys()) {
        if (cache.startsWith('lumitrak-site-')) {
            const keys = await (await caches.open(cache)).keys();
            names.push(...keys.map(k => cache + ' ' + new URL(k.url).pathname.slice(1)));
        }
    }
    return names;
})().then(done, e => done(String(e)));"""
# A file as this page is given it: its status, type, the SHA-256 of its bytes and its text.
FETCH = """
const done = arguments[arguments.length - 1];
fetch(arguments[0]).then(async r => {
    const bytes = await r.arrayBuffer();
    const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    done([r.status, r.headers.get('content-type'),
          Array.from(hash, b => b.toString(16).padStart(2, '0')).join(''),
          new TextDecoder().decode(bytes)]);
}, e => done([0, null, null, String(e)]));"""

def controlled(driver):
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: d.execute_script(CONTROLLED))


def kept(driver):
    """{version cache: set of the files it keeps} as the page's origin has them."""
    found = {}
    for entry in driver.execute_async_script(KEPT):
        cache, name = entry.split(" ", 1)
        found.setdefault(cache, set()).add(name)
    return found


def fetched(driver, name):
    return driver.execute_async_script(FETCH, name)


def copy_site(site, folder):
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(site, folder)
    return folder


def new_build(folder):
    """Writes the copy's worker again, as the site's build does after a change."""
    subprocess.run([sys.executable, str(SOURCES / "web" / "site_worker.py"),
                    str(folder / "sw.js"), str(folder)], check=True)


def offline(driver, cut=True):
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": cut, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


def shown_notices(driver):
    """The texts of the status lines shown that tell of a new version."""
    return [e.text for e in driver.find_elements(h.By.CSS_SELECTOR, "[role=status]")
            if e.is_displayed() and "verze" in e.text]
