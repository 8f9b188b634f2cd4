"""The exam as a SCORM 1.2 package, against a real learning platform's run-time: scorm-again's
Scorm12API plays the platform in a page of the test's own server, which keeps each commit as
the learner's record (as Moodle keeps it) and opens the package's launch page, extracted from
its zip, in a frame. The package is made on the page by the teacher ("Pro učitele") with real
clicks, and by the site's build with the defaults. Checked: the manifest and the zip; an exam
clicked through, read back from the platform's record (status, score, one interaction per
question with its result) with the learner's name on the sheet; an exam closed halfway and
opened again; a platform whose commits fail; no platform at all; a learner's own exam."""

import functools
import http.server
import json
import pathlib
import re
import shutil
import threading
import urllib.parse
import xml.etree.ElementTree as ET
import zipfile

import pytest
from selenium.webdriver.common.by import By

import harness as h
from learning_test import OPTIONS, paper_exam, panel_path, wait_for

PLATFORM = pathlib.Path(__file__).resolve().parent / "scorm_platform"
CP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ADLCP = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"
# The teacher's package: one exam for all, whose third question asks to build on the panel.
TEACHER_TITLE, TEACHER_SEED, TEACHER_QUESTIONS, TEACHER_PASS = "Zkouška 2.B & <opakování>", 2718, 4, 50
TITLE = re.compile(r"^Zkouška (\d+): otázka (\d+) z (\d+)$")
# The run-time keeps a CMITimespan in its own writing: "0000:01:05.20" comes back "00:01:05.2".
TIMESPAN = re.compile(r"^\d{2,4}:\d\d:\d\d(\.\d{1,2})?$")
TIME = re.compile(r"^\d\d:\d\d:\d\d$")


class Records:
    """The platform's record of each learner: the body of the last commit it took."""

    def __init__(self):
        self.lock = threading.Lock()
        self.by_learner = {}
        self.commits = {}

    def cmi(self, learner):
        with self.lock:
            return json.loads(self.by_learner[learner])["cmi"]

    def count(self, learner):
        with self.lock:
            return self.commits.get(learner, 0)


class PlatformHandler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, records, **kwargs):
        self.records = records
        super().__init__(*args, **kwargs)

    def learner(self):
        return urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query).get("learner", [""])[0]

    def answer(self, status, body, kind="application/json"):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("utf-8")
        if "fail=1" in self.path:
            self.answer(500, "{}")
            return
        with self.records.lock:
            self.records.by_learner[self.learner()] = body
            self.records.commits[self.learner()] = self.records.commits.get(self.learner(), 0) + 1
        self.answer(200, json.dumps({"result": True, "errorCode": 0}))

    def do_GET(self):
        if self.path.startswith("/saved"):
            with self.records.lock:
                saved = self.records.by_learner.get(self.learner())
            self.answer(200 if saved else 404, saved or "{}")
            return
        super().do_GET()

    def log_message(self, *_):
        pass


@pytest.fixture(scope="module")
def platform(pytestconfig, tmp_path_factory):
    """The platform's folder, served: its page and run-time, and the packages extracted into it
    as a platform does on upload. Yields (address, folder, records)."""
    folder = tmp_path_factory.mktemp("platform")
    shutil.copy(pathlib.Path(option(pytestconfig, "scorm_runtime")), folder / "scorm12.js")
    for name in ["platform.html", "platform.js"]:
        shutil.copy(PLATFORM / name, folder / name)
    records = Records()
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(PlatformHandler, directory=str(folder), records=records))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_port}/", folder, records
    finally:
        server.shutdown()
        server.server_close()
        thread.join()


def option(config, name):
    value = config.getoption(name)
    if value is None:
        raise pytest.UsageError(f"this test needs --{name.replace('_', '-')}")
    return value


@pytest.fixture(scope="module")
def default_package(pytestconfig):
    found = sorted(pathlib.Path(option(pytestconfig, "scorm_package")).glob("*.zip"))
    assert len(found) == 1, f"the site's build made {len(found)} packages"
    return found[0]


def downloaded_bytes(driver, folder, name, click):
    folder.mkdir(parents=True, exist_ok=True)
    path = folder / name
    path.unlink(missing_ok=True)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": str(folder)})
    click()
    # Chromium writes the download under another name and renames it when it is whole.
    h.WebDriverWait(driver, h.PATIENCE).until(lambda _: path.exists(), f"{name} was not downloaded")
    return path


@pytest.fixture(scope="module")
def teacher_package(site, driver, output):
    """The package the teacher makes on the served page, by real clicks and typing."""
    with h.served(site) as address:
        h.open_page(driver, address, 900, 1100)
        h.element(driver, "learn-teacher").click()
        form = wait_for(driver, "#teacher-form")
        for id_, value in [("teacher-title", TEACHER_TITLE), ("teacher-count", TEACHER_QUESTIONS),
                           ("teacher-pass", TEACHER_PASS), ("teacher-seed", TEACHER_SEED)]:
            field = h.element(driver, id_)
            field.clear()
            field.send_keys(str(value))
        h.element(driver, "teacher-for-all").click()
        driver.save_screenshot(str(output / "teacher-panel.png"))
        path = downloaded_bytes(driver, output / "downloads", f"zkouska-scorm-{TEACHER_SEED}.zip",
                                h.element(driver, "teacher-make").click)
        wait_for_text(driver, "teacher-message", "je uložen")
        assert form.is_displayed()
        driver.save_screenshot(str(output / "teacher-panel-made.png"))
    return path


def wait_for_text(driver, id_, words):
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: words in h.element(d, id_).text)


def package_contents(path):
    """The package's manifest, read as XML, the names in its zip, and the settings its page
    carries; asserting what every package must be."""
    with zipfile.ZipFile(path) as zipped:
        assert zipped.testzip() is None
        names = zipped.namelist()
        manifest = ET.fromstring(zipped.read("imsmanifest.xml"))
        page = zipped.read("index.html").decode("utf-8")
    assert manifest.tag == f"{CP}manifest" and manifest.get("identifier")
    assert manifest.findtext(f"{CP}metadata/{CP}schema") == "ADL SCORM"
    assert manifest.findtext(f"{CP}metadata/{CP}schemaversion") == "1.2"
    organizations = manifest.find(f"{CP}organizations")
    [organization] = organizations.findall(f"{CP}organization")
    assert organizations.get("default") == organization.get("identifier")
    [item] = organization.findall(f"{CP}item")
    [resource] = manifest.findall(f"{CP}resources/{CP}resource")
    assert item.get("identifierref") == resource.get("identifier")
    assert resource.get(f"{ADLCP}scormtype") == "sco" and resource.get("type") == "webcontent"
    listed = [file.get("href") for file in resource.findall(f"{CP}file")]
    assert resource.get("href") in listed
    assert sorted(listed) == sorted(name for name in names if name != "imsmanifest.xml")
    assert "imsmanifest.xml" in names and len(set(names)) == len(names)
    settings = json.loads(re.search(
        r'<script type="application/json" id="lumitrak-scorm">(.*?)</script>', page, re.S)[1])
    assert item.findtext(f"{ADLCP}masteryscore") == str(settings["passPercent"])
    assert organization.findtext(f"{CP}title") == item.findtext(f"{CP}title") == settings["title"]
    # Nothing fetched from outside: the page's policy lets nothing in but what it carries.
    policy = re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', page)[1]
    assert "default-src 'none'" in policy and "connect-src" not in policy
    assert not re.search(r'''(src|href)=["']?(https?:)?//''', page)
    return manifest, names, settings


def test_the_packages_are_whole(default_package, teacher_package):
    _, names, settings = package_contents(default_package)
    assert names == ["imsmanifest.xml", "index.html"]
    assert settings["seedPerLearner"] == "1"
    manifest, _, settings = package_contents(teacher_package)
    assert settings == {"title": TEACHER_TITLE, "seed": str(TEACHER_SEED),
                        "questions": str(TEACHER_QUESTIONS), "passPercent": str(TEACHER_PASS),
                        "seedPerLearner": "0"}
    assert manifest.find(f".//{ADLCP}masteryscore").text == str(TEACHER_PASS)


def extracted(platform, package, name):
    """The package unpacked into the platform's folder under NAME; its launch page's address."""
    _, folder, _ = platform
    target = folder / name
    shutil.rmtree(target, ignore_errors=True)
    with zipfile.ZipFile(package) as zipped:
        zipped.extractall(target)
    return f"{name}/index.html"


def open_in_platform(driver, platform, launch, learner, name, fail=False, window=False):
    """The platform's page with the package in its frame (or, with WINDOW, in a window it opens),
    switched into the frame or the window once the exam's first question or its sheet shows."""
    address, _, _ = platform
    query = urllib.parse.urlencode({"paket": launch, "learner": learner, "name": name,
                                    **({"fail": "1"} if fail else {}),
                                    **({"okno": "1"} if window else {})})
    driver.switch_to.default_content()
    driver.get("about:blank")
    h.set_viewport(driver, 1000, 1000)
    driver.get(f"{address}platform.html?{query}")
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: d.execute_script("return window.platformReady"))
    if window:
        before = set(driver.window_handles)
        h.element(driver, "open").click()
        h.WebDriverWait(driver, h.PATIENCE).until(lambda d: set(d.window_handles) - before)
        driver.switch_to.window((set(driver.window_handles) - before).pop())
    else:
        driver.switch_to.frame("sco")
    wait_for(driver, "#learn-title")


def exam_position(driver):
    """(seed, number, count) of the open question."""
    found = TITLE.match(wait_for(driver, "#learn-title").text)
    assert found, h.element(driver, "learn-title").text
    return tuple(int(group) for group in found.groups())


def answer(driver, reference, tool, answers):
    """Answers the open question and those after it, right or wrong as ANSWERS says ("RWR"), as
    the paper exam of the same seed gives the right answers. The paper rows answered."""
    seed, number, count = exam_position(driver)
    paper = paper_exam(tool, seed, count)
    rows = paper[number - 1:number - 1 + len(answers)]
    for offset, (row, verdict) in enumerate(zip(rows, answers)):
        if offset:
            h.WebDriverWait(driver, h.PATIENCE).until(
                lambda d, n=number + offset: exam_position(d)[1] == n)
        options = driver.execute_script(OPTIONS)
        if options:
            right = options.index(row["answer"])
            pick = right if verdict == "R" else (right + 1) % len(options)
            driver.find_elements(By.CSS_SELECTOR, "#learn .learn-option")[pick].click()
        elif verdict == "R":
            for event in panel_path(reference, row["answer"]):
                h.give(driver, event)
        h.element(driver, "learn-confirm").click()
    return rows


def notice(driver):
    found = driver.find_elements(By.ID, "scorm-notice")
    return found[0].text if found and found[0].is_displayed() else ""


def interactions(cmi):
    """The interactions of a record, in order, whether the run-time keeps them as a list or by
    their numbers."""
    kept = cmi["interactions"]
    kept = kept.get("childArray", kept) if isinstance(kept, dict) else kept
    if isinstance(kept, dict):
        kept = [kept[key] for key in sorted((k for k in kept if k.isdigit()), key=int)]
    return kept


def test_an_exam_is_graded_by_the_platform(driver, platform, teacher_package, reference,
                                           pytestconfig, output):
    _, _, records = platform
    launch = extracted(platform, teacher_package, "ucitel")
    open_in_platform(driver, platform, launch, "zak-17", "Novák, Jan")
    assert exam_position(driver) == (TEACHER_SEED, 1, TEACHER_QUESTIONS)
    assert notice(driver) == ""
    # In a platform the page is no site to keep offline.
    assert driver.execute_async_script(
        "navigator.serviceWorker.getRegistrations().then(r => arguments[0](r.length))") == 0
    started = records.cmi("zak-17")
    assert started["core"]["lesson_status"] == "incomplete"
    driver.save_screenshot(str(output / "platform-exam.png"))
    rows = answer(driver, reference, pytestconfig.getoption("reference"), "RWRR")
    assert [row["kind"] for row in rows].count("build") == 1

    assert wait_for(driver, "#learn-learner").text == "Žák: Novák, Jan"
    summary = h.element(driver, "learn-summary").text
    assert summary.startswith("3 z 4 bodů (75 %)") and summary.endswith("zkouška složena.")
    driver.switch_to.default_content()
    driver.save_screenshot(str(output / "platform-result.png"))
    cmi = records.cmi("zak-17")
    (output / "cmi.json").write_text(json.dumps(cmi, ensure_ascii=False, indent=1), encoding="utf-8")
    core = cmi["core"]
    assert core["lesson_status"] == "passed"
    assert core["score"] == {"raw": "75", "min": "0", "max": "100"}
    assert TIMESPAN.match(core["session_time"])
    assert core["exit"] == ""
    recorded = interactions(cmi)
    assert [item["result"] for item in recorded] == ["correct", "wrong", "correct", "correct"]
    assert [item["type"] for item in recorded] == [
        "fill-in" if row["kind"] == "build" else "choice" for row in rows]
    assert len({item["id"] for item in recorded}) == 4
    for item, row in zip(recorded, rows):
        assert TIMESPAN.match(item["latency"]) and TIME.match(item["time"])
        [pattern] = [each["pattern"] for each in interactions({"interactions": item["correct_responses"]})]
        if row["kind"] == "build":
            assert pattern == row["answer"]
        assert (item["student_response"] == pattern) == (item["result"] == "correct")


def test_a_closed_exam_resumes_where_it_was_left(driver, platform, default_package, reference,
                                                pytestconfig):
    _, _, records = platform
    tool = pytestconfig.getoption("reference")
    launch = extracted(platform, default_package, "vychozi")
    open_in_platform(driver, platform, launch, "zak-resume", "Dvořák, Petr")
    seed, _, count = exam_position(driver)
    answer(driver, reference, tool, "RW")
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: exam_position(d)[1] == 3)
    commits = records.count("zak-resume")
    left = records.cmi("zak-resume")
    assert left["core"]["lesson_location"] == "3" and left["core"]["exit"] == "suspend"
    # The window closed halfway, then the exam opened again.
    driver.switch_to.default_content()
    driver.get("about:blank")
    open_in_platform(driver, platform, launch, "zak-resume", "Dvořák, Petr")
    assert exam_position(driver) == (seed, 3, count)
    assert notice(driver) == ""
    answer(driver, reference, tool, "R")
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: exam_position(d)[1] == 4)
    h.WebDriverWait(driver, h.PATIENCE).until(
        lambda _: len(interactions(records.cmi("zak-resume"))) == 3)
    assert records.count("zak-resume") > commits
    cmi = records.cmi("zak-resume")
    assert [item["result"] for item in interactions(cmi)] == ["correct", "wrong", "correct"]
    assert cmi["core"]["lesson_location"] == "4"
    assert cmi["suspend_data"].startswith(f"1:{seed}:{count}:")


def test_each_learner_has_an_exam_of_his_own(driver, platform, default_package, pytestconfig):
    tool = pytestconfig.getoption("reference")
    launch = extracted(platform, default_package, "vychozi-zaci")
    seeds = {}
    for learner in ["zak-a", "zak-b", "zak-a"]:
        open_in_platform(driver, platform, launch, learner, learner)
        seed, number, _ = exam_position(driver)
        assert number == 1
        assert seeds.setdefault(learner, seed) == seed
        assert h.element(driver, "learn-prompt").text == paper_exam(tool, seed, 1)[0]["prompt"]
    assert seeds["zak-a"] != seeds["zak-b"]
    assert [row["prompt"] for row in paper_exam(tool, seeds["zak-a"], 8)] != \
        [row["prompt"] for row in paper_exam(tool, seeds["zak-b"], 8)]


def test_a_window_the_platform_opened_finds_it(driver, platform, teacher_package, reference,
                                               pytestconfig):
    _, _, records = platform
    launch = extracted(platform, teacher_package, "ucitel-okno")
    platform_window = driver.current_window_handle
    open_in_platform(driver, platform, launch, "zak-okno", "Černá, Iva", window=True)
    try:
        assert notice(driver) == ""
        answer(driver, reference, pytestconfig.getoption("reference"), "W")
        h.WebDriverWait(driver, h.PATIENCE).until(
            lambda _: len(interactions(records.cmi("zak-okno"))) == 1)
        assert interactions(records.cmi("zak-okno"))[0]["result"] == "wrong"
    finally:
        driver.close()
        driver.switch_to.window(platform_window)


def test_a_platform_that_refuses_commits_loses_no_answer(driver, platform, teacher_package,
                                                       reference, pytestconfig, output):
    launch = extracted(platform, teacher_package, "ucitel-chyba")
    open_in_platform(driver, platform, launch, "zak-chyba", "Malá, Eva", fail=True)
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: notice(d).startswith("Výukový systém odpovědi nepřijal"))
    assert len(notice(driver).split(". ")) == 1
    answer(driver, reference, pytestconfig.getoption("reference"), "RRWR")
    assert wait_for(driver, "#learn-summary").text.startswith("3 z 4 bodů")
    assert len(driver.find_elements(By.CSS_SELECTOR, "#learn .learn-sheet tbody tr")) == 4
    assert h.element(driver, "learn-learner").text == "Žák: Malá, Eva"
    saved = downloaded_bytes(driver, output / "downloads", f"zkouska-{TEACHER_SEED}.csv",
                             h.element(driver, "learn-csv").click)
    assert saved.read_text(encoding="utf-8").count("\n") == 5
    driver.switch_to.default_content()
    driver.save_screenshot(str(output / "platform-refused.png"))


def test_without_a_platform_the_exam_goes_on(driver, platform, teacher_package, reference,
                                             pytestconfig):
    address, _, _ = platform
    launch = extracted(platform, teacher_package, "bez-systemu")
    driver.switch_to.default_content()
    h.open_page(driver, address + launch, 900, 1000)
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: notice(d).startswith("Výukový systém zkoušku nezaznamenává"))
    assert exam_position(driver) == (TEACHER_SEED, 1, TEACHER_QUESTIONS)
    answer(driver, reference, pytestconfig.getoption("reference"), "RR")
    assert exam_position(driver)[1] == 3
    assert not h.displayed(driver, "learn-learner")
