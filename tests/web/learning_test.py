"""The learning mode on the page, with real clicks and keys: a practice round (question,
options, feedback, spoken in the live region, nothing naming the answer while it is open),
a short exam whose questions are those of the paper exam of the same seed, with its result
sheet, the same exam's sheet on the desktop alike, the deck kept in localStorage across a
reload, and progress files refused on import without anything replaced."""

import csv
import io
import json
import os
import re
import subprocess
import time

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import harness as h

STORAGE_KEY = "lumitrak.pokrok"
# The kinds in turn: the third asks to build on the panel, the fifth about signals in sequence.
EXAM_SEED, EXAM_QUESTIONS, EXAM_PASS = 2718, 5, 90

LIVE = "return [...document.getElementById('learn-live').children].map(c => c.textContent)"
# Every text the page gives assistive technologies or a tooltip, but the live region's.
NAMING_TEXTS = """
const texts = [document.title];
for (const e of document.querySelectorAll('[title], [aria-label], [aria-description]')) {
    for (const name of ['title', 'aria-label', 'aria-description']) {
        if (e.hasAttribute(name)) texts.push(e.getAttribute(name));
    }
}
return texts;"""
# The lamps of the signal drawn with the question: the look of each, by lamp id.
SHOWN_LAMPS = """
const shown = document.querySelector('#learn .learn-shown');
if (!shown) return null;
return Object.fromEntries([...shown.querySelectorAll('[data-lamp]')]
    .map(e => [e.dataset.lamp, Number(e.dataset.look)]));"""
OPTIONS = "return [...document.querySelectorAll('#learn .learn-option-text')].map(e => e.textContent)"


def fresh_page(driver, url, address=""):
    """The page loaded anew at an address: from the page itself a change of the address's
    fragment alone would not load it again."""
    driver.get("about:blank")
    h.open_page(driver, url + address, 900, 1100)


def downloaded(driver, folder, name, click):
    """The text of the file NAME that CLICK makes the page download into FOLDER."""
    folder.mkdir(parents=True, exist_ok=True)
    path = folder / name
    path.unlink(missing_ok=True)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": str(folder)})
    click()
    deadline = time.monotonic() + h.PATIENCE
    # Chromium may show the file's name before its text is in it.
    while not (path.exists() and path.stat().st_size > 0 and not list(folder.glob("*.crdownload"))):
        assert time.monotonic() < deadline, f"{name} was not downloaded"
        time.sleep(0.05)
    return path.read_text(encoding="utf-8")


def live(driver):
    return driver.execute_script(LIVE)


def text_of(driver, selector):
    return driver.find_element(By.CSS_SELECTOR, selector).text


def stored(driver):
    return driver.execute_script(f"return localStorage.getItem('{STORAGE_KEY}')")


def press(driver, key):
    ActionChains(driver).send_keys(key).perform()


def wait_for(driver, selector):
    h.WebDriverWait(driver, h.PATIENCE).until(
        lambda d: d.find_elements(By.CSS_SELECTOR, selector)
        and d.find_element(By.CSS_SELECTOR, selector).is_displayed())
    return driver.find_element(By.CSS_SELECTOR, selector)


@pytest.fixture(scope="module")
def look_words(layout):
    """The paper form's word for each look a picture's lamp gives (0 dark, 1 steady, else the
    rate of the timer it flashes with), the faster rate being fast."""
    fast, slow = sorted(timer["ms"] for timer in layout["timers"])
    return {1: "steady", fast: "fast", slow: "slow"}


def lamps_field(looks, words):
    """The paper form of the lit lamps: "s1:slow s5:steady", in the lamps' order."""
    return " ".join(f"{id_}:{words[look]}" for id_, look in
                    sorted(looks.items(), key=lambda item: int(item[0][1:])) if look != 0)


def aspect_names(reference):
    return {row["aspect"] for row in reference["rows"] if row["aspect"]}


def test_a_practice_round(driver, url, reference, output):
    fresh_page(driver, url)
    names = aspect_names(reference)
    # The panel shows an aspect, whose name its tooltip gives until a question is open.
    stop = reference["rows"][21]
    for event in stop["path"]:
        h.give(driver, event)
    assert stop["aspect"] in h.element(driver, "GroupBox1").get_attribute("title")
    assert stored(driver) is None

    h.element(driver, "learn-practice").click()
    prompt = wait_for(driver, "#learn-prompt").text
    assert driver.execute_script("return location.hash") == "#procvicovani"
    options = driver.execute_script(OPTIONS)
    spoken = " ".join(live(driver))
    assert prompt in spoken and all(option in spoken for option in options)
    named = [text for text in driver.execute_script(NAMING_TEXTS)
             if any(name in text for name in names)]
    assert named == [], "an open question's page names an aspect"
    assert stored(driver) is None, "the deck was written before the first answer"
    driver.save_screenshot(str(output / "practice-question.png"))

    if options:
        assert len(options) == 3 and len(set(options)) == 3
        press(driver, "2")
        assert h.element(driver, "learn-confirm").is_enabled()
        chosen = options[1]
    else:  # a build question: what the panel shows is the answer
        chosen = None
    press(driver, Keys.ENTER)
    feedback = wait_for(driver, "#learn-feedback").text
    verdict = feedback.splitlines()[0]
    assert verdict.startswith(("Správně.", "Chyba.")) and len(verdict) > len("Chyba. ")
    assert live(driver) == [verdict]
    driver.save_screenshot(str(output / "practice-feedback.png"))
    # The explanation names the right answer after a wrong one; nothing repeats it.
    assert "Správná odpověď" not in feedback
    if chosen is not None:
        assert f"Vaše odpověď: {chosen}" in feedback
        quoted = [option for option in options if f"„{option}“" in verdict]
        if verdict.startswith("Správně."):
            assert quoted == []
        else:
            assert len(quoted) == 1 and quoted[0] != chosen, quoted

    deck = json.loads(stored(driver))
    assert deck, "the first answer did not keep the deck"
    # After the answer the panel names its aspect again.
    assert stop["aspect"] in h.element(driver, "GroupBox1").get_attribute("title")

    press(driver, Keys.ENTER)  # goes on to the next question
    assert wait_for(driver, "#learn-prompt")
    assert not driver.find_elements(By.ID, "learn-feedback")
    press(driver, Keys.ESCAPE)
    assert not h.displayed(driver, "learn")
    assert driver.execute_script("return location.hash") == ""
    assert stop["aspect"] in h.element(driver, "GroupBox1").get_attribute("title")


def paper_exam(reference_tool, seed, questions):
    text = subprocess.run([reference_tool, "exam", str(seed), str(questions)], check=True,
                            capture_output=True, text=True).stdout
    return list(csv.DictReader(io.StringIO(text)))


def panel_path(reference, lamps):
    """A shortest run of events that makes the main signal show LAMPS (the paper form)."""
    cell = " ".join(item.removesuffix(":steady") for item in lamps.split()) or "dark"
    return min((row["path"] for row in reference["rows"] if row["main"] == cell), key=len)


def test_an_exam_asks_the_paper_exams_questions(driver, url, reference, pytestconfig, look_words,
                                                output):
    paper = paper_exam(pytestconfig.getoption("reference"), EXAM_SEED, EXAM_QUESTIONS)
    assert [row["kind"] for row in paper].count("build") == 1
    assert [row["kind"] for row in paper].count("sequence") == 1
    fresh_page(driver, url, f"#zkouska={EXAM_SEED}&otazek={EXAM_QUESTIONS}&prah={EXAM_PASS}")
    given = []
    for number, row in enumerate(paper, 1):
        title = wait_for(driver, "#learn-title").text
        assert title == f"Zkouška {EXAM_SEED}: otázka {number} z {EXAM_QUESTIONS}"
        assert text_of(driver, "#learn-prompt") == row["prompt"]
        shown = driver.execute_script(SHOWN_LAMPS)
        assert (lamps_field(shown, look_words) if shown is not None else "") == row["lamps"]
        options = driver.execute_script(OPTIONS)
        assert options == (row["options"].split(" | ") if row["options"] else [])
        if number == 2 or row["kind"] == "sequence":
            assert h.displayed(driver, "learn-prompt")
            name = "exam-sequence-question" if row["kind"] == "sequence" else "exam-question"
            driver.save_screenshot(str(output / f"{name}.png"))
        if options:
            # The first question answered wrong, the others right, by click and by key.
            pick = next(i for i, text in enumerate(options) if (text == row["answer"]) != (number == 1))
            if number % 2:
                driver.find_elements(By.CSS_SELECTOR, "#learn .learn-option")[pick].click()
                h.element(driver, "learn-confirm").click()
            else:
                press(driver, str(pick + 1))
                press(driver, Keys.ENTER)
            given.append(options[pick])
        else:
            for event in panel_path(reference, row["answer"]):
                h.give(driver, event)
            h.element(driver, "learn-confirm").click()
            given.append(None)
        # No feedback until the end.
        assert not driver.find_elements(By.ID, "learn-feedback")

    summary = wait_for(driver, "#learn-summary").text
    assert summary.startswith(f"{EXAM_QUESTIONS - 1} z {EXAM_QUESTIONS} bodů (80 %)")
    assert summary.endswith("zkouška nesložena.")
    sheet = [[cell.text for cell in tr.find_elements(By.TAG_NAME, "td")]
             for tr in driver.find_elements(By.CSS_SELECTOR, "#learn .learn-sheet tbody tr")]
    assert [cells[0] for cells in sheet] == [row["number"] for row in paper]
    for cells, row, answer in zip(sheet, paper, given):
        assert cells[1].startswith(row["prompt"])
        if answer is not None:
            assert cells[2] == answer
            assert cells[3] == row["answer"]
        assert cells[4] == ("0" if row["number"] == "1" else "1")
    assert "Výsledek zkoušky" in " ".join(live(driver))
    saved = downloaded(driver, output / "downloads", f"zkouska-{EXAM_SEED}.csv",
                       h.element(driver, "learn-csv").click)
    saved = list(csv.DictReader(io.StringIO(saved)))
    assert [row["prompt"] for row in saved] == [row["prompt"] for row in paper]
    assert [row["right"] for row in saved] == [cells[4] for cells in sheet]
    assert [row["given"] for row in saved] == [cells[2] for cells in sheet]
    driver.save_screenshot(str(output / "exam-result.png"))
    # The sheet prints alone.
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    try:
        assert not h.displayed(driver, "Form1") and not h.displayed(driver, "learn-bar")
        assert h.displayed(driver, "learn-summary") and not h.displayed(driver, "learn-csv")
        driver.execute_script("window.scrollTo(0, 0)")
        top = driver.execute_script("return document.getElementById('learn').getBoundingClientRect().top")
        assert top < 10, f"the printed sheet starts {top} px down the page"
        driver.save_screenshot(str(output / "exam-result-print.png"))
    finally:
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})


# 5 of 8 right is 62.5 %: shown as 62 %, short of a pass mark of 63 % (the third and the
# eighth ask to build on the panel, the fifth about signals in sequence).
SHEET_QUESTIONS, SHEET_PASS, SHEET_ANSWERS = 8, 63, "RWWRRRRW"
SHEET = """
const text = (e) => e.textContent;
const rows = (part) => [...document.querySelectorAll(`#learn .learn-sheet ${part} tr`)]
    .map((tr) => [...tr.cells].map(text));
return {title: text(document.getElementById('learn-title')),
        summary: text(document.getElementById('learn-summary')),
        headings: rows('thead')[0], rows: rows('tbody')};"""


def desktop_sheet(tool, folder):
    """The desktop's result sheet of the exam, its CSV and its PDF's text, one line."""
    subprocess.run([tool, str(EXAM_SEED), str(SHEET_QUESTIONS), str(SHEET_PASS), SHEET_ANSWERS,
                    str(folder)], check=True, env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    pdf = subprocess.run(["pdftotext", "-raw", str(folder / "zkouska.pdf"), "-"], check=True,
                         capture_output=True, text=True).stdout
    return (json.loads((folder / "sheet.json").read_text(encoding="utf-8")),
            (folder / "zkouska.csv").read_text(encoding="utf-8"), " ".join(pdf.split()))


def test_the_sheet_is_the_desktops(driver, url, reference, pytestconfig, output):
    tool = pytestconfig.getoption("desktop_sheet")
    if tool is None:
        raise pytest.UsageError("the sheet's test needs --desktop-sheet")
    desktop, desktop_csv, pdf = desktop_sheet(tool, output / "desktop-sheet")
    paper = paper_exam(pytestconfig.getoption("reference"), EXAM_SEED, SHEET_QUESTIONS)
    assert [row["kind"] for row in paper].count("build") == 2
    fresh_page(driver, url, f"#zkouska={EXAM_SEED}&otazek={SHEET_QUESTIONS}&prah={SHEET_PASS}")
    for row, answer in zip(paper, SHEET_ANSWERS):
        wait_for(driver, "#learn-prompt")
        options = driver.execute_script(OPTIONS)
        if options:
            right = options.index(row["answer"])
            press(driver, str((right if answer == "R" else (right + 1) % 3) + 1))
            press(driver, Keys.ENTER)
        else:
            if answer == "R":
                for event in panel_path(reference, row["answer"]):
                    h.give(driver, event)
            h.element(driver, "learn-confirm").click()
    wait_for(driver, "#learn-summary")
    page = driver.execute_script(SHEET)
    assert page == desktop
    saved = downloaded(driver, output / "downloads", f"zkouska-{EXAM_SEED}.csv",
                       h.element(driver, "learn-csv").click)
    assert saved == desktop_csv
    # The score as the answers saved give it, rounded down.
    points = [int(row["right"]) for row in csv.DictReader(io.StringIO(saved))]
    assert page["summary"].startswith(f"{sum(points)} z {len(points)} bodů "
                                      f"({100 * sum(points) // len(points)} %)")
    assert page["summary"] == "5 z 8 bodů (62 %), ke složení je třeba 63 %: zkouška nesložena."
    for text in [page["title"], page["summary"], " ".join(page["headings"]),
                 *(cell for cells in page["rows"] for cell in cells)]:
        assert " ".join(text.split()) in pdf, f"the PDF lacks {text!r}"


def answer_options(driver, paper, right):
    """Answers the exam's option questions of PAPER, the Nth right when RIGHT[N] is true."""
    for row, is_right in zip(paper, right):
        wait_for(driver, "#learn-prompt")
        options = driver.execute_script(OPTIONS)
        pick = next(i for i, text in enumerate(options) if (text == row["answer"]) == is_right)
        press(driver, str(pick + 1))
        press(driver, Keys.ENTER)


def test_the_pass_mark_comes_from_the_address(driver, url, pytestconfig):
    paper = paper_exam(pytestconfig.getoption("reference"), EXAM_SEED, 2)
    assert all(row["options"] for row in paper)
    fresh_page(driver, url, f"#zkouska={EXAM_SEED}&otazek=2&prah=50")
    answer_options(driver, paper, [False, True])
    summary = wait_for(driver, "#learn-summary").text
    assert summary == "1 z 2 bodů (50 %), ke složení je třeba 50 %: zkouška složena."


@pytest.mark.parametrize("mark", ["0", "101", "5x", ""])
def test_a_pass_mark_that_is_none_starts_no_exam(driver, url, mark):
    fresh_page(driver, url, f"#zkouska={EXAM_SEED}&otazek=2&prah={mark}")
    wait_for(driver, "#learn-bar")
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: not h.displayed(d, "learn"))
    assert not text_of(driver, "#learn-title").startswith("Zkouška")


def set_retention(driver, field, typed):
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(typed, Keys.TAB)


def type_date(driver, field, iso):
    """Types an ISO date into a date field, its parts in the order the browser's locale
    shows them."""
    year, month, day = iso.split("-")
    order = driver.execute_script(
        "return new Intl.DateTimeFormat(navigator.language).formatToParts(new Date(2000, 10, 22))"
        ".map((part) => part.type).filter((type) => ['year', 'month', 'day'].includes(type))")
    parts = {"year": year, "month": month, "day": day}
    field.send_keys(*[parts[part] for part in order], Keys.TAB)


def test_the_practice_settings_are_kept_with_the_deck(driver, url, output):
    fresh_page(driver, url)
    driver.execute_script("localStorage.clear()")
    fresh_page(driver, url)
    h.element(driver, "learn-progress").click()
    field = wait_for(driver, "#learn-retention")
    assert field.get_attribute("value") == "90"
    # Beyond the range the deck keeps its nearest end, and the field says so.
    for typed, kept in (("85", 85), ("99", 97)):
        set_retention(driver, field, typed)
        assert json.loads(stored(driver))["settings"]["retention"] == pytest.approx(kept / 100)
        assert field.get_attribute("value") == str(kept)
    per_day = wait_for(driver, "#learn-new-per-day")
    assert per_day.get_attribute("value") == "5"
    for typed, kept in (("150", 100), ("12", 12)):
        set_retention(driver, per_day, typed)
        assert json.loads(stored(driver))["settings"]["newPerDay"] == kept
        assert per_day.get_attribute("value") == str(kept)
    # An exam two weeks ahead by the deck's UTC days: the plan to it is shown at once.
    assert not driver.find_element(By.CSS_SELECTOR, "#learn-exam-plan").is_displayed()
    exam = driver.execute_script("return new Date(Date.now() + 14 * 86400e3).toISOString().slice(0, 10)")
    type_date(driver, wait_for(driver, "#learn-exam-date"), exam)
    h.WebDriverWait(driver, h.PATIENCE).until(
        lambda d: json.loads(stored(d))["settings"].get("examDate") == exam)
    plan = wait_for(driver, "#learn-exam-plan").text
    planned = re.search(r"do zkoušky zbývá 14 dní: (\d+) nových karet denně\.$", plan)
    assert planned and int(planned[1]) > 12, plan
    assert f"Nových karet dnes ještě: {planned[1]}." in text_of(driver, "#learn-due")
    fresh_page(driver, url)
    h.element(driver, "learn-progress").click()
    assert wait_for(driver, "#learn-retention").get_attribute("value") == "97"
    assert wait_for(driver, "#learn-new-per-day").get_attribute("value") == "12"
    assert wait_for(driver, "#learn-exam-date").get_attribute("value") == exam
    assert wait_for(driver, "#learn-exam-plan").text == plan
    driver.save_screenshot(str(output / "progress-exam.png"))


def progress_reviews(driver):
    h.element(driver, "learn-progress").click()
    text = wait_for(driver, "#learn-due").text
    return int(text.rsplit(":", 1)[1].strip(" ."))


def answer_one(driver):
    h.element(driver, "learn-practice").click()
    wait_for(driver, "#learn-prompt")
    if driver.execute_script(OPTIONS):
        press(driver, "1")
    press(driver, Keys.ENTER)
    wait_for(driver, "#learn-feedback")
    press(driver, Keys.ESCAPE)


def test_the_deck_is_kept_across_a_reload(driver, url, reference, output):
    fresh_page(driver, url)
    driver.execute_script("localStorage.clear()")
    fresh_page(driver, url)
    assert progress_reviews(driver) == 0
    # One cell for each state of the table.
    assert len(driver.find_elements(By.CSS_SELECTOR, "#learn .learn-cell")) == len(reference["rows"])
    assert stored(driver) is None, "looking at the progress wrote the deck"
    answer_one(driver)
    answer_one(driver)
    kept = stored(driver)
    fresh_page(driver, url)
    assert progress_reviews(driver) == 2
    assert stored(driver) == kept
    assert not driver.find_elements(By.CSS_SELECTOR, "#learn .learn-notice"), "a kept deck refused"
    driver.save_screenshot(str(output / "progress.png"))


def refused_files(deck_text, aspect):
    """Files the import must refuse, each with what makes it wrong."""
    unknown = deck_text.replace(f'"{aspect}"', '"c99/9/9"')
    assert unknown != deck_text, "the deck names no aspect by its id"
    newer = json.loads(deck_text)
    newer["version"] += 1
    return {
        "from a newer version": json.dumps(newer),
        "not JSON": "{\"schema\": 1, ",
        "not a progress file": "[1, 2, 3]",
        "an unknown aspect": unknown,
        "too large": " " * (17 * 1024 * 1024),
    }


def test_a_refused_import_replaces_nothing(driver, url, output):
    fresh_page(driver, url)
    driver.execute_script("localStorage.clear()")
    fresh_page(driver, url)
    answer_one(driver)
    kept = stored(driver)
    progress_reviews(driver)
    exported = downloaded(driver, output / "downloads", "lumitrak-pokrok.json",
                          h.element(driver, "learn-export").click)
    assert exported == kept
    answered = json.loads(kept)["cards"][0]["aspect"]
    for reason, text in refused_files(kept, answered).items():
        path = output / "refused.json"
        path.write_text(text, encoding="utf-8")
        h.element(driver, "learn-import").send_keys(str(path))
        message = h.element(driver, "learn-import-message")
        h.WebDriverWait(driver, h.PATIENCE).until(lambda d: message.text)
        assert message.text.endswith("."), reason
        assert stored(driver) == kept, f"{reason}: the kept deck was replaced"
        assert progress_reviews(driver) == 1, f"{reason}: the deck in use was replaced"
        path.unlink()
    # The deck as it was kept is taken back.
    path = output / "kept.json"
    path.write_text(kept, encoding="utf-8")
    h.element(driver, "learn-import").send_keys(str(path))
    h.WebDriverWait(driver, h.PATIENCE).until(lambda d: "načten" in d.find_element(By.ID, "learn").text)
    assert progress_reviews(driver) == 1
