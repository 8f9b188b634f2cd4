"""The page when the logic cannot run: a copy of the site without its module's .wasm, with a
corrupt one, and a browser without WebAssembly. Each shows the one-sentence alert and no
main window. Without the learning mode's module, its panel says so in one sentence and the
simulator works on."""

import shutil

import pytest
from selenium.webdriver.common.by import By

import harness as h

# Run before any script of the page: a browser without WebAssembly.
NO_WEBASSEMBLY = "delete globalThis.WebAssembly;"


def without_wasm(folder):
    (folder / "signal.wasm").unlink()


def with_corrupt_wasm(folder):
    (folder / "signal.wasm").write_bytes(b"\0asm but not a module")


CASES = [  # what is wrong with the copy of the site, a script run before the page's own
    pytest.param(without_wasm, None, id="no signal.wasm"),
    pytest.param(with_corrupt_wasm, None, id="a corrupt signal.wasm"),
    pytest.param(None, NO_WEBASSEMBLY, id="no WebAssembly"),
]


@pytest.mark.parametrize("spoil, before", CASES)
def test_one_sentence_instead_of_the_windows(site, output, spoil, before):
    folder = site
    if spoil is not None:
        folder = output / spoil.__name__
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(site, folder)
        spoil(folder)
    with h.browser() as driver, h.served(folder) as url:
        h.set_viewport(driver, h.NARROW, h.HEIGHT)
        if before is not None:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.get(url)
        try:
            h.WebDriverWait(driver, h.PATIENCE).until(lambda d: h.displayed(d, "failure"))
        except h.TimeoutException:
            pass
        assert h.displayed(driver, "failure"), "#failure is not shown"
        alert = h.element(driver, "failure")
        sentence = alert.text.strip()
        print(repr(sentence))
        assert alert.get_attribute("role") == "alert"
        assert sentence and "\n" not in sentence, "the alert is not one sentence"
        assert not h.displayed(driver, "Form1"), "#Form1 is shown"


def test_without_the_learning_module_one_sentence_and_the_simulator_works(site, output, reference,
                                                                          looks):
    folder = output / "without_learning_wasm"
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(site, folder)
    (folder / "learning.wasm").unlink()
    with h.browser() as driver, h.served(folder) as url:
        h.open_page(driver, url)
        h.element(driver, "learn-practice").click()
        h.WebDriverWait(driver, h.PATIENCE).until(
            lambda d: d.find_elements(By.CSS_SELECTOR, "#learn [role=alert]"))
        [alert] = driver.find_elements(By.CSS_SELECTOR, "#learn [role=alert]")
        sentence = alert.text.strip()
        assert sentence.endswith(".") and "\n" not in sentence, sentence
        assert not h.displayed(driver, "failure")
        row = min((row for row in reference["rows"] if row["main"] != "dark"),
                  key=lambda row: len(row["path"]))
        for event in row["path"]:
            h.give(driver, event)
        assert h.lamps_cell(h.lamps(driver, h.MAIN_LAMPS, looks), h.MAIN_LAMPS) == row["main"]
