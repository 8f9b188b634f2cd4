"""The exam's SCORM package made on the page, in headless Chromium: the zip's size for an exam
of 50 questions, and the time the page takes to make it (the learning module's parts, the page
as one file and JSZip fetched, the zip made), timed in the page with performance.now(): the
first making, which fetches, and the median of the others. Nothing passes or fails here.

    /usr/bin/python3 bench/web/scorm_bench.py SITE [RUNS]

SITE is a built site (build/dev/web/site, or build/web/site from scripts/build-web.sh)."""

import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
import harness as h  # noqa: E402

QUESTIONS = 50
# One making: {ms, bytes}. The learning module is loaded once, outside the timing, as the panel
# has it loaded when the teacher presses the button.
MAKE = """
const [count, done] = arguments;
const base = location.href;
window.benchLearning ??= await (await import(new URL('learning.js', base))).loadLearning({ setNaming() {} });
const { packageBytes } = await import(new URL('teacher_panel.js', base));
const start = performance.now();
const parts = window.benchLearning.scormPackage('Zkouška z návěstí', '42', String(count), '80', true);
const bytes = await packageBytes(parts);
done({ ms: performance.now() - start, bytes: bytes.length });
"""


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    site = pathlib.Path(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 15
    with h.served(site) as address, h.browser() as driver:
        driver.set_script_timeout(h.PATIENCE)
        h.open_page(driver, address, 900, 1000)
        made = [driver.execute_async_script(
            "(async () => {" + MAKE + "})().catch((e) => arguments[1]({ error: String(e) }))",
            QUESTIONS) for _ in range(runs + 1)]
    errors = [each["error"] for each in made if "error" in each]
    if errors:
        sys.exit(f"the package was not made: {errors[0]}")
    sizes = {each["bytes"] for each in made}
    later = [each["ms"] for each in made[1:]]
    print("| Figure | Value |")
    print("|---|---|")
    print(f"| The package's zip, {QUESTIONS} questions | {', '.join(str(s) for s in sorted(sizes))} bytes "
          f"({max(sizes) / 1024:.1f} KB) |")
    print(f"| Making it on the page, first time (fetches JSZip and the page as one file) | {made[0]['ms']:.0f} ms |")
    print(f"| Making it on the page, median of {len(later)} more | {statistics.median(later):.0f} ms "
          f"(from {min(later):.0f} to {max(later):.0f} ms) |")


if __name__ == "__main__":
    main()
