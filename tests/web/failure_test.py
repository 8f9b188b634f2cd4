"""The page when the logic cannot run: a copy of the site without its module's .wasm, with a
corrupt one, and a browser without WebAssembly. Each shows the one-sentence alert and no
main window.

failure_test.py SITE OUTPUT_DIR"""

import pathlib
import shutil
import sys

import harness as h

# Run before any script of the page: a browser without WebAssembly.
NO_WEBASSEMBLY = "delete globalThis.WebAssembly;"


def shows_failure(driver, url, what, failures, before=None):
    h.set_viewport(driver, h.NARROW, h.HEIGHT)
    if before is not None:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.get(url)
    try:
        h.WebDriverWait(driver, 10).until(lambda d: h.displayed(d, "failure"))
    except h.TimeoutException:
        pass
    shown = h.displayed(driver, "failure")
    failures.check(shown, f"{what}: #failure is not shown")
    if shown:
        alert = h.element(driver, "failure")
        sentence = alert.text.strip()
        print(f"{what}: {sentence!r}", flush=True)
        failures.check(alert.get_attribute("role") == "alert",
                       f"{what}: #failure has role {alert.get_attribute('role')!r}")
        failures.check(sentence and "\n" not in sentence,
                       f"{what}: the alert is not one sentence: {sentence!r}")
    failures.check(not h.displayed(driver, "Form1"), f"{what}: #Form1 is shown")


def main(site, output):
    failures = h.Failures()
    copies = pathlib.Path(output)
    shutil.rmtree(copies, ignore_errors=True)
    missing, corrupt = copies / "missing", copies / "corrupt"
    shutil.copytree(site, missing)
    (missing / "signal.wasm").unlink()
    shutil.copytree(site, corrupt)
    (corrupt / "signal.wasm").write_bytes(b"\0asm but not a module")
    cases = [("no signal.wasm", missing, None), ("a corrupt signal.wasm", corrupt, None),
             ("no WebAssembly", pathlib.Path(site), NO_WEBASSEMBLY)]
    for what, folder, before in cases:
        with h.browser() as driver, h.served(folder) as url:
            shows_failure(driver, url, what, failures, before)
    failures.exit()


if __name__ == "__main__":
    main(*sys.argv[1:])
