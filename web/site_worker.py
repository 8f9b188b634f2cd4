"""Writes the page's service worker, SITE/sw.js, from its source: the line `const SITE = ...;`
becomes the build's version (a hash of every file's name and content), every file of the
folder as it now is with the SHA-256 of its content, and the files the worker keeps only once a
page has asked for them (the chart, the page in one file and the zip library of the teacher's
exam package, which few visits open). Run last, when every other file of the site is in place
(and again once the page in one file is); run again on a changed folder, it gives the changed
folder a new version.

    /usr/bin/python3 web/site_worker.py SW.JS SITE
"""
import fnmatch
import hashlib
import json
import pathlib
import re
import sys

WORKER = "sw.js"
# Downloads of their own: fetched when asked for, so a first visit does not carry them.
ON_DEMAND = ["*.pdf", "lumitrak.html", "jszip.mjs"]
SITE_LINE = re.compile(r"^const SITE = .*;$", re.MULTILINE)


def site_files(site):
    """Every file of the site but the worker itself, which the browser fetches on its own."""
    for path in sorted(site.rglob("*")):
        name = path.relative_to(site).as_posix()
        if path.is_file() and name != WORKER:
            yield name, hashlib.sha256(path.read_bytes()).hexdigest()


def description(site):
    files = dict(site_files(site))
    version = hashlib.sha256("".join(f"{name}\0{hash}\n" for name, hash in files.items())
                             .encode("utf-8")).hexdigest()[:16]
    on_demand = [name for name in files if any(fnmatch.fnmatch(name, p) for p in ON_DEMAND)]
    return {"version": version, "files": files, "onDemand": on_demand}


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, site = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    text = source.read_text(encoding="utf-8")
    line = f"const SITE = {json.dumps(description(site), ensure_ascii=False)};"
    written, count = SITE_LINE.subn(lambda _: line, text)
    if count != 1:
        sys.exit(f"{source}: no single line `const SITE = ...;` to write the site into")
    (site / WORKER).write_text(written, encoding="utf-8")


if __name__ == "__main__":
    main()
