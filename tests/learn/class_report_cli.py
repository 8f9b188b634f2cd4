"""lumitrak-table --report over made-up result sheets, built from the paper exam of a seed
(web_reference exam): one learner right throughout, one wrong on every question about an
aspect's name, a third file that is no result sheet. The report's tables, its PDF read back
with pdftotext, and a report of nothing but broken files.

    class_report_cli.py LUMITRAK_TABLE WEB_REFERENCE WORK_DIR
"""

import csv
import io
import pathlib
import re
import subprocess
import sys

table, reference, work = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
work.mkdir(parents=True, exist_ok=True)
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


paper = subprocess.run([reference, "exam", "7", "24"], check=True, capture_output=True,
                       text=True).stdout
# A build question's key on paper is lamps to draw, not the sheet's answer: those are left out.
questions = [row for row in csv.DictReader(io.StringIO(paper)) if row["kind"] != "build"]


def aspect_named(row):
    """The aspect a name question is about: its answer, or the name its prompt gives."""
    quoted = re.search("„(.*)“", row["prompt"])
    return quoted.group(1) if quoted else row["answer"]


def sheet(wrong_kind):
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(["number", "kind", "prompt", "given", "answer", "right"])
    taken = []
    for number, row in enumerate(questions, 1):
        options = row["options"].split(" | ")
        given = row["answer"]
        if row["kind"] == wrong_kind:
            given = next(option for option in options if option != row["answer"])
            taken.append((row["answer"], given, aspect_named(row)))
        writer.writerow([number, row["kind"], row["prompt"], given, row["answer"],
                         int(given == row["answer"])])
    return out.getvalue(), taken


anna, _ = sheet(None)
bedrich, confused = sheet("name")
(work / "anna.csv").write_text(anna, encoding="utf-8")
(work / "bedrich.csv").write_text(bedrich, encoding="utf-8")
(work / "papir.csv").write_text(paper, encoding="utf-8")
files = [str(work / name) for name in ["anna.csv", "papir.csv", "bedrich.csv"]]

run = subprocess.run([table, "--report", *files], capture_output=True, text=True)
check(run.returncode == 0, f"exit status {run.returncode}, expected 0")
check(run.stderr.splitlines() == [f"lumitrak-table: {work / 'papir.csv'}: nezačíná hlavičkou "
                                  "výsledků zkoušky (number,kind,prompt,given,answer,right), "
                                  "a proto je vynechán"], f"stderr: {run.stderr!r}")


def section(title):
    """The rows of the Markdown table under the heading, as lists of cells."""
    text = run.stdout.split(f"## {title}\n", 1)[-1].split("\n## ", 1)[0]
    return [[cell.strip() for cell in line.strip("|").split(" | ")]
            for line in text.splitlines() if line.startswith("| ") and not line.startswith("|---")][1:]


count = len(questions)
names = sum(row["kind"] == "name" for row in questions)
check(section("Žáci") == [["anna", f"{count} z {count}", "100 %"],
                          ["bedrich", f"{count - names} z {count}",
                           f"{100 * (count - names) // count} %"]],
      f"learners: {section('Žáci')}")
kinds = {cells[0]: cells[1:] for cells in section("Druhy otázek")}
per_kind = {kind: sum(row["kind"] == kind for row in questions)
            for kind in ["name", "meaning", "side", "sequence"]}
check(per_kind["sequence"] > 0, "no question about signals in sequence")
check(kinds == {"název": [f"{per_kind['name']} z {2 * per_kind['name']}", "50 %"],
                "význam": [f"{2 * per_kind['meaning']} z {2 * per_kind['meaning']}", "100 %"],
                "předvěst a opakovač": [f"{2 * per_kind['side']} z {2 * per_kind['side']}", "100 %"],
                "návěsti za sebou": [f"{2 * per_kind['sequence']} z {2 * per_kind['sequence']}",
                                     "100 %"]},
      f"kinds: {kinds}")
# Every aspect named wrong by one learner of two: half right, unless asked again otherwise.
aspects = {cells[0]: cells[2] for cells in section("Návěsti")}
for _, _, aspect in confused:
    check(aspects.get(aspect) in ("50 %", "66 %", "75 %"), f"{aspect}: {aspects.get(aspect)}")
pairs = sorted((cells[1], cells[2], cells[3]) for cells in section("Nejčastější záměny"))
wrong = set((answer, given, "1") for answer, given, _ in confused)
check(len(pairs) == min(10, len(confused)) and set(pairs) <= wrong,
      f"confusions: {pairs} against {sorted(wrong)}")
check(f"- {work / 'papir.csv'}: nezačíná hlavičkou" in run.stdout, "the file left out is not listed")

pdf = work / "report.pdf"
run = subprocess.run([table, "--report", *files, "--pdf", str(pdf)], capture_output=True, text=True)
check(run.returncode == 0 and pdf.exists(), f"--pdf: exit status {run.returncode} {run.stderr}")
if pdf.exists():
    text = re.sub(r"\s+", " ", subprocess.run(["pdftotext", "-layout", str(pdf), "-"], check=True,
                                              capture_output=True, text=True).stdout)
    for words in ["Přehled třídy", "anna", "bedrich", f"{count - names} z {count}",
                  "Nejčastější záměny", "Vynechané soubory", "papir.csv", confused[0][1]]:
        check(words in text, f"the PDF lacks {words!r}")

run = subprocess.run([table, "--report", str(work / "papir.csv"), str(work / "nic.csv")],
                     capture_output=True, text=True)
check(run.returncode == 1 and run.stdout == "", f"only broken files: exit status {run.returncode}")
check("nic.csv: nelze přečíst" in run.stderr, f"only broken files: {run.stderr!r}")

for failure in failures:
    print("FAIL:", failure)
print("ok" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
