"""Fixtures of the browser tests: the options naming the built page and the tools, the page
served on a free port, a headless Chromium, the layout the page is built from, and what the
program says the page must show (web_reference). CTest runs each test file as

    /usr/bin/python3 -m pytest -p no:cacheprovider tests/web/X_test.py --site SITE
        --output OUTPUT_DIR [--reference WEB_REFERENCE] [--screenshot LUMITRAK_SCREENSHOT]
        [--desktop-sheet EXAM_SHEET_DUMP]
        [--home-page ADDRESS --contact ADDRESS] [--single-file LUMITRAK_HTML [--rows N]]
        [--scorm-package DIR --scorm-runtime SCORM12_JS]

With --single-file the tests open lumitrak.html, the page as one file, from the disk, alone in
a folder, instead of the served site.
"""

import functools
import json
import pathlib
import subprocess

import pytest

import harness as h


def pytest_addoption(parser):
    group = parser.getgroup("lumitrak", "the web page's tests")
    group.addoption("--site", help="the folder of the built page")
    group.addoption("--output", help="a folder for what the tests leave to look at")
    group.addoption("--reference", help="the web_reference tool")
    group.addoption("--screenshot", help="lumitrak-screenshot, for the desktop's pictures")
    group.addoption("--desktop-sheet",
                    help="exam_sheet_dump, an exam taken on the desktop and its result sheet")
    group.addoption("--home-page", help="the home-page address the windows were built with")
    group.addoption("--contact", help="the contact address the windows were built with")
    group.addoption("--single-file",
                    help="lumitrak.html, opened from the disk in place of the served site")
    group.addoption("--table", help="lumitrak-table, for the lines of signals")
    group.addoption("--rows", type=int, help="only N of the table's rows, spread over it")
    group.addoption("--scorm-package", help="the folder of the exam's default SCORM package")
    group.addoption("--scorm-runtime",
                    help="the learning platform's SCORM 1.2 run-time (scorm-again's scorm12.js)")


def option(config, name):
    value = config.getoption(name)
    if value is None:
        raise pytest.UsageError(f"this test needs --{name.replace('_', '-')}")
    return value


@functools.lru_cache(maxsize=None)
def run_reference(tool):
    return h.reference(tool)


def reference_of(config):
    return run_reference(option(config, "reference"))


def pytest_generate_tests(metafunc):
    """Cases the program gives: each row of the reference table, each screenshot scene."""
    if "row" in metafunc.fixturenames:
        rows = h.spread(reference_of(metafunc.config)["rows"], metafunc.config.getoption("rows"))
        metafunc.parametrize("row", rows, ids=[f"row{row['row']}" for row in rows])
    if "scene" in metafunc.fixturenames:
        reference = reference_of(metafunc.config)
        scenes = [scene["file"] for scene in reference["scenes"]] + [reference["about"]]
        metafunc.parametrize("scene", scenes)


@pytest.fixture(scope="session")
def site(pytestconfig):
    return pathlib.Path(option(pytestconfig, "site"))


@pytest.fixture(scope="session")
def output(pytestconfig):
    folder = pathlib.Path(option(pytestconfig, "output"))
    folder.mkdir(parents=True, exist_ok=True)
    return folder


@pytest.fixture(scope="session")
def reference(pytestconfig):
    return reference_of(pytestconfig)


@pytest.fixture(scope="session")
def looks(reference):
    """The look of a lamp by the description it reads."""
    return {text: look for look, text in reference["looks"].items()}


@pytest.fixture(scope="session")
def news_of(pytestconfig):
    """The logic's news of each of the events, given in turn from the start."""
    tool = option(pytestconfig, "reference")

    def news(events):
        lines = subprocess.run([tool, "news", *events], check=True, capture_output=True,
                               text=True).stdout.splitlines()
        return [json.loads(line) for line in lines]

    return news


@pytest.fixture(scope="session")
def layout(site):
    return json.loads((site / "layout.json").read_text(encoding="utf-8"))


@pytest.fixture(scope="module")
def url(pytestconfig, site, tmp_path_factory):
    single_file = pytestconfig.getoption("single_file")
    if single_file:
        yield h.alone(pathlib.Path(single_file), tmp_path_factory.mktemp("alone"))
        return
    with h.served(site) as address:
        yield address


@pytest.fixture(scope="module")
def driver():
    with h.browser() as browser:
        yield browser
