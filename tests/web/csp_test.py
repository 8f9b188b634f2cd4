"""The page locked down: its Content-Security-Policy, sent by the server and written in the
page, allows no inline script and no eval (the module's WebAssembly compiles); a session
through every part of the page meets no violation and no complaint in the console; and a script
planted in a copy of the page is refused by the header alone and by the meta tag alone, and
runs only with neither."""

import base64
import contextlib
import hashlib
import re
import shutil
import subprocess
import sys
import time
import urllib.request

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import harness as h
import worker as w

# Run before any script of the page: every violation the page meets is kept.
WATCH = """
window.violations = [];
document.addEventListener('securitypolicyviolation', e => window.violations.push(
    [e.effectiveDirective, e.blockedURI, e.sourceFile, e.lineNumber].join(' ')));"""
META = re.compile(r'<meta http-equiv="Content-Security-Policy" content="([^"]+)">\n')


def directives(policy):
    return {words[0]: words[1:] for words in (part.split() for part in policy.split(";")) if words}


def header_policy(url):
    with urllib.request.urlopen(url) as answer:
        return answer.headers["Content-Security-Policy"]


def test_the_policy_allows_no_inline_script_and_no_eval(site, url):
    page = (site / "index.html").read_text(encoding="utf-8")
    [meta] = META.findall(page)
    header = directives(header_policy(url))
    # The meta tag cannot carry frame-ancestors, which the header adds; the rest is the same.
    assert header.pop("frame-ancestors") == ["'none'"]
    assert directives(meta) == header
    assert header["default-src"] == ["'self'"] and header["object-src"] == ["'none'"]
    assert header["script-src"] == ["'self'", "'wasm-unsafe-eval'"]
    # Of inline styles, only the one the build wrote, by its hash.
    [style] = re.findall(r"<style>(.*?)</style>", page, re.S)
    digest = base64.b64encode(hashlib.sha256(style.encode("utf-8")).digest()).decode("ascii")
    assert header["style-src"] == ["'self'", f"'sha256-{digest}'"]
    assert not [d for d, sources in header.items()
                if {"'unsafe-inline'", "'unsafe-eval'", "*"} & set(sources)]


def csp_complaints(driver):
    return [entry["message"] for entry in driver.get_log("browser")
            if "Content Security Policy" in entry["message"] or "Refused to" in entry["message"]]


def seen_violations(driver):
    return driver.execute_script("return window.violations ?? ['no watch on this page']")


# Views opened by their addresses, each with the sign that it is drawn, its module and
# pictures in.
VIEWS = [
    ("#prezentace", "const p = document.getElementById('projector');"
                    "return !!p && !p.hidden && !!p.querySelector('#projector-signals svg')"),
    ("#zkouska=31", "const q = document.getElementById('learn-prompt');"
                    "return !!q && q.checkVisibility()"),
]


def test_a_session_through_the_page_meets_no_violation(driver, url, reference):
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
    driver.get_log("browser")
    found = []
    h.open_page(driver, url, h.WIDE)
    w.controlled(driver)
    # The window, a few states, the About window.
    for row in reference["rows"][::15]:
        h.open_page(driver, url, h.WIDE)
        for event in row["path"]:
            h.give(driver, event)
        found += seen_violations(driver)
    h.give(driver, "open About")
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: h.displayed(d, "Form2"))
    h.element(driver, "Form2").send_keys(Keys.ESCAPE)
    # The learning mode: practice answered, the progress, the exam's setup.
    h.element(driver, "learn-practice").click()
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: d.find_elements(By.CSS_SELECTOR, ".learn-option"))
    driver.find_elements(By.CSS_SELECTOR, ".learn-option")[0].click()
    h.element(driver, "learn-progress").click()
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: h.displayed(d, "learn-due"))
    h.element(driver, "learn-exam").click()
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: h.displayed(d, "learn-seed"))
    found += seen_violations(driver)
    # The projector view, from its address, and the exam from its own.
    for fragment, shown in VIEWS:
        driver.get("about:blank")
        h.open_page(driver, url + fragment)
        h.WebDriverWait(driver, h.PATIENCE).until(lambda d: d.execute_script(shown))
        found += seen_violations(driver)
    assert (found, csp_complaints(driver)) == ([], [])


def plant_inline(folder):
    return '<script>document.documentElement.dataset.planted = "ran";</script>'


def plant_eval(folder):
    (folder / "planted.js").write_text(
        "try { eval('document.documentElement.dataset.planted = \"ran\"'); } catch (e) {}\n",
        encoding="utf-8")
    return '<script src="planted.js"></script>'


@contextlib.contextmanager
def plain_served(folder):
    """The folder served with no header of the page's own."""
    port = h.free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1",
                               str(port), "--directory", str(folder)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    url = f"http://127.0.0.1:{port}/"
    try:
        deadline = time.monotonic() + h.PATIENCE
        while True:
            try:
                urllib.request.urlopen(url, timeout=1).close()
                break
            except OSError:
                if server.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("the plain server did not start") from None
                time.sleep(0.05)
        yield url
    finally:
        server.terminate()
        server.wait(5)


PLANTS = [pytest.param(plant_inline, "inline", id="an inline script"),
          pytest.param(plant_eval, "eval", id="eval in a script file")]
def site_page_of(folder):
    """Where the site's page is kept beside a copy of the site in folder."""
    return folder.with_name(folder.name + ".site.html")


@contextlib.contextmanager
def served_with_the_sites_policy(folder):
    """The folder served by the page's own server with the policy of the site's page, as a
    copy of the page without its meta tag states none."""
    with h.served_here(folder, policy_of=site_page_of(folder)) as url:
        yield url


GUARDS = [  # the server, whether the page keeps its meta tag, whether the plant is refused
    pytest.param(h.served, True, True, id="header and meta"),
    pytest.param(served_with_the_sites_policy, False, True, id="header alone"),
    pytest.param(plain_served, True, True, id="meta alone"),
    pytest.param(plain_served, False, False, id="neither"),
]


@pytest.mark.parametrize("plant, blocked", PLANTS)
@pytest.mark.parametrize("serve, meta, refused", GUARDS)
def test_a_planted_script_is_refused(site, output, plant, blocked, serve, meta, refused):
    folder = w.copy_site(site, output / f"{plant.__name__}-{serve.__name__}-{meta}")
    page = folder / "index.html"
    shutil.copyfile(page, site_page_of(folder))
    text = page.read_text(encoding="utf-8").replace("</head>", plant(folder) + "\n</head>")
    if not meta:
        text = META.sub("", text)
    page.write_text(text, encoding="utf-8")
    with h.browser() as driver, serve(folder) as url:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
        h.open_page(driver, url)
        ran = driver.execute_script("return document.documentElement.dataset.planted === 'ran'")
        assert ran is not refused
        violations = [v for v in seen_violations(driver) if v.split(" ")[1] == blocked]
        assert bool(violations) is refused, seen_violations(driver)
        assert all(v.startswith("script-src") for v in violations), violations
