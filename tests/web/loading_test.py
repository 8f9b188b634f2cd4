"""What the page loads: the modules it imports, from the entry module on, are exactly those
its modulepreload lines name, so the browser fetches them all at once from the start and
nothing it does not need; and every module of the page is imported."""

import re

# import ... from "./x.js", import "./x.js" and import("./x.mjs")
IMPORT = re.compile(r"""\bimport\b(?:[^"';]*?\bfrom\b)?\s*\(?\s*["']\./([^"']+)["']""")
PRELOAD = re.compile(r"""<link rel="modulepreload" href="([^"]+)">""")
ENTRY = re.compile(r"""<script type="module" src="([^"]+)">""")


def imported(site, entry):
    """Every module reached from the entry by its imports, the entry among them."""
    reached, waiting = set(), [entry]
    while waiting:
        name = waiting.pop()
        if name in reached:
            continue
        reached.add(name)
        waiting.extend(IMPORT.findall((site / name).read_text(encoding="utf-8")))
    return reached


def test_the_modules_imported_are_the_modules_preloaded(site):
    page = (site / "index.html").read_text(encoding="utf-8")
    [entry] = ENTRY.findall(page)
    preloaded = PRELOAD.findall(page)
    assert len(preloaded) == len(set(preloaded)), "a module is preloaded twice"
    assert sorted(imported(site, entry)) == sorted(preloaded)


def test_every_module_of_the_page_is_imported(site):
    page = (site / "index.html").read_text(encoding="utf-8")
    [entry] = ENTRY.findall(page)
    modules = {path.name for path in site.glob("*.js")} | {path.name for path in site.glob("*.mjs")}
    assert sorted(modules - imported(site, entry)) == []
