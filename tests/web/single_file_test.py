"""lumitrak.html, the page as one file: within its weight, opened alone from the disk with no
policy violated, its policy refusing what is planted in a copy unless its hash is added, and
early input kept by one keeper. The page's behaviour on it is the other tests', run with
--single-file."""

import base64
import hashlib
import pathlib
import re

import pytest

import harness as h

# A hard limit: the file goes by e-mail and onto learning platforms. It carries three modules:
# the simulator's, the learning mode's and the line of signals' (some 45 KB of the file).
LIMIT = 320 * 1024  # 320 KB of 1024 bytes, as the build reports the file
RECORD_VIOLATIONS = """
window.violations = [];
document.addEventListener('securitypolicyviolation',
                          e => violations.push(e.effectiveDirective + ' ' + e.blockedURI));"""
RAN = "return document.documentElement.dataset.planted ?? null"
POLICY = re.compile(r'(<meta http-equiv="Content-Security-Policy" content=")([^"]*)(">)')


def planted_script(mark):
    return f'document.documentElement.dataset.planted = "{mark}";'


def script(mark):
    return f"<script>{planted_script(mark)}</script>", planted_script(mark)


def style(mark):
    rule = f'html {{ --planted: "{mark}"; }}'
    return f"<style>{rule}</style>", rule


def handler(mark):
    # An attribute's script: a hash allows it only with 'unsafe-hashes', which the file has not.
    return f"<img alt=\"\" src=\"data:,\" onerror='{planted_script(mark)}'>", None


def style_mark(driver):
    value = driver.execute_script(
        "return getComputedStyle(document.documentElement).getPropertyValue('--planted')")
    return value.strip().strip('"') or None


def script_mark(driver):
    return driver.execute_script(RAN)


PLANTS = [  # what is planted, how its effect is read, the directive refusing it
    ("inline script", script, script_mark, "script-src-elem"),
    ("inline style", style, style_mark, "style-src-elem"),
    ("handler", handler, script_mark, "script-src-attr"),
]
# Each refused as it is, and each that can have a hash let in by it.
CASES = [pytest.param(plant, effect, directive, False, id=f"{name}, unknown")
         for name, plant, effect, directive in PLANTS]
CASES += [pytest.param(plant, effect, directive, True, id=f"{name}, its hash added")
          for name, plant, effect, directive in PLANTS if plant("")[1] is not None]


def sha256(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def planted_copy(single_file, folder, markup, allowed):
    """A copy of the page with MARKUP before </body>, and ALLOWED's hash in its policy."""
    page = single_file.read_text(encoding="utf-8")
    assert len(POLICY.findall(page)) == 1, "the page has not one policy of its own"
    if allowed is not None:
        page = POLICY.sub(lambda m: m[1] + m[2].replace(
            "script-src ", f"script-src {sha256(allowed)} ").replace(
            "style-src ", f"style-src {sha256(allowed)} ") + m[3], page)
    at = page.rindex("</body>")
    copy = folder / "lumitrak.html"
    copy.write_text(page[:at] + markup + "\n" + page[at:], encoding="utf-8")
    return copy.as_uri()


@pytest.fixture(scope="module")
def single_file(pytestconfig):
    found = pytestconfig.getoption("single_file")
    if not found:
        raise pytest.UsageError("this test needs --single-file")
    return pathlib.Path(found)


@pytest.fixture(scope="module")
def watched(driver):
    """The driver, recording every policy violation of the pages it opens."""
    added = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": RECORD_VIOLATIONS})["identifier"]
    yield driver
    driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": added})


def violations(driver):
    return driver.execute_script("return window.violations")


def test_it_is_within_its_weight(single_file):
    size = single_file.stat().st_size
    assert size <= LIMIT, f"lumitrak.html is {size} bytes, over {LIMIT}"


def test_opened_alone_it_runs_and_violates_no_policy(watched, url):
    h.open_page(watched, url, h.WIDE)
    h.give(watched, "toggle c4")
    # The learning mode, carried too, inflated when first asked for.
    h.element(watched, "learn-practice").click()
    h.WebDriverWait(watched, h.PATIENCE).until(lambda d: d.find_elements(h.By.ID, "learn-prompt"))
    assert violations(watched) == []


@pytest.mark.parametrize("plant, effect, directive, hashed", CASES)
def test_what_is_planted_runs_only_by_its_hash(watched, single_file, tmp_path, plant, effect,
                                               directive, hashed):
    markup, text = plant("planted")
    h.open_page(watched, planted_copy(single_file, tmp_path, markup, text if hashed else None))
    if hashed:
        assert (effect(watched), violations(watched)) == ("planted", [])
    else:
        assert (effect(watched), violations(watched)) == (None, [f"{directive} inline"])


def test_a_browser_that_cannot_inflate_is_told_so(driver, url, single_file):
    """As one without modules is told, by the page's own sentence, and no window is drawn."""
    page = single_file.read_text(encoding="utf-8")
    # The site's build writes the page, an attribute without a value as ="".
    [too_old] = re.findall(r'<script nomodule(?:="")?>.*?textContent\s*=\s*"([^"]+)".*?</script>',
                           page, re.S)
    removed = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                     {"source": "delete window.DecompressionStream;"})["identifier"]
    try:
        driver.get(url)
        h.WebDriverWait(driver, h.PATIENCE).until(lambda d: h.displayed(d, "failure"))
        assert (h.element(driver, "failure").text, h.displayed(driver, "Form1")) == (too_old, False)
    finally:
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": removed})


# How many keep early input, and how much the last one asked holds.
KEEPERS = """
let answers = 0, kept = null;
document.dispatchEvent(new CustomEvent('lumitrak-early-input', {detail: {
    set keeper(keeper) { answers += 1; kept = keeper; }}}));
return [answers, kept && kept.inputs.length];"""


def test_early_input_is_kept_once_and_handed_over(driver, url):
    """The module that keeps early input runs on its own, before the bundle that carries it
    again: the two are one keeper, which has handed over once the page is in and keeps
    nothing after."""
    h.open_page(driver, url)
    h.give(driver, "toggle c4")
    assert driver.execute_script(KEEPERS) == [1, 0]
