"""The class report on the page: made-up result sheets (from the paper exam of a seed, one
learner right throughout, one wrong on every question about a name) and a file that is none,
chosen through the page's file input and dropped on the page; the tables against what the
sheets say, the broken file named, and nothing fetched but the page's own files."""

import csv
import io
import subprocess

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

import harness as h


@pytest.fixture(scope="module")
def sheets(pytestconfig, tmp_path_factory):
    tool = pytestconfig.getoption("reference")
    paper = subprocess.run([tool, "exam", "3", "16"], check=True, capture_output=True,
                           text=True).stdout
    questions = [row for row in csv.DictReader(io.StringIO(paper)) if row["kind"] != "build"]
    folder = tmp_path_factory.mktemp("sheets")
    wrong = []

    def sheet(name, wrong_kind):
        out = io.StringIO()
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(["number", "kind", "prompt", "given", "answer", "right"])
        for number, row in enumerate(questions, 1):
            given = row["answer"]
            if row["kind"] == wrong_kind:
                given = next(o for o in row["options"].split(" | ") if o != row["answer"])
                wrong.append((row["answer"], given))
            writer.writerow([number, row["kind"], row["prompt"], given, row["answer"],
                             int(given == row["answer"])])
        (folder / name).write_text(out.getvalue(), encoding="utf-8")
        return folder / name

    files = [sheet("anna.csv", None), folder / "papir.csv", sheet("bedrich.csv", "name")]
    files[1].write_text(paper, encoding="utf-8")
    return {"files": files, "questions": questions, "wrong": wrong}


def cells(driver, table):
    return driver.execute_script(
        "const t = document.getElementById(arguments[0]);"
        "return t ? [...t.tBodies[0].rows].map(r => [...r.cells].map(c => c.textContent)) : null",
        table)


def wait_for_report(driver):
    WebDriverWait(driver, h.PATIENCE).until(lambda d: cells(d, "report-learners") is not None)


def test_sheets_chosen_on_the_page_are_reported(driver, url, sheets):
    h.open_page(driver, url)
    h.element(driver, "learn-report").click()
    h.element(driver, "report-files").send_keys("\n".join(str(f) for f in sheets["files"]))
    wait_for_report(driver)

    count = len(sheets["questions"])
    names = sum(q["kind"] == "name" for q in sheets["questions"])
    assert cells(driver, "report-learners") == [
        ["anna", f"{count} z {count}", "100 %"],
        ["bedrich", f"{count - names} z {count}", f"{100 * (count - names) // count} %"]]
    kinds = {row[0]: row[1:] for row in cells(driver, "report-kinds")}
    assert kinds["název"] == [f"{names} z {2 * names}", "50 %"]
    assert all(share == "100 %" for title, (_, share) in kinds.items() if title != "název")
    confusions = cells(driver, "report-confusions")
    assert confusions and all((row[1], row[2]) in sheets["wrong"] and row[3] == "1"
                              for row in confusions), confusions
    refused = [li.text for li in driver.find_elements(By.CSS_SELECTOR, "#report-refused li")]
    assert refused == ["papir.csv: nezačíná hlavičkou výsledků zkoušky "
                       "(number,kind,prompt,given,answer,right), a proto je vynechán"]
    # Read in the browser: nothing asked of any server but the page's own files.
    fetched = driver.execute_script(
        "return performance.getEntriesByType('resource').map(e => e.name)")
    assert all(address.startswith(url) for address in fetched), fetched


def test_a_sheet_dropped_on_the_page_is_reported(driver, url, sheets):
    h.open_page(driver, url)
    text = sheets["files"][2].read_text(encoding="utf-8")
    driver.execute_script("""
        const data = new DataTransfer();
        data.items.add(new File([arguments[0]], 'bedrich.csv', {type: 'text/csv'}));
        for (const type of ['dragover', 'drop']) {
            document.body.dispatchEvent(new DragEvent(type, {dataTransfer: data, bubbles: true,
                                                             cancelable: true}));
        }""", text)
    wait_for_report(driver)
    count = len(sheets["questions"])
    names = sum(q["kind"] == "name" for q in sheets["questions"])
    assert [row[:2] for row in cells(driver, "report-learners")] == [
        ["bedrich", f"{count - names} z {count}"]]
    assert not h.displayed(driver, "report-refused")
    confusions = cells(driver, "report-confusions")
    assert confusions and all((row[1], row[2]) in sheets["wrong"] for row in confusions)
