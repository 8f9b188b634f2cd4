// The class report on the page: exam results saved as CSV, chosen or dropped on the page,
// read by the learning module into each learner's score, the shares right by kind and by
// aspect and the pairs confused most. The files are read in the browser: nothing is sent
// anywhere.

// A result sheet is a few kilobytes; the module refuses more than this, so no more is read.
const LARGEST_FILE = 1 << 20;

function make(tag, properties = {}, ...children) {
  const element = document.createElement(tag);
  for (const [key, value] of Object.entries(properties)) {
    if (key.startsWith("on")) {
      element.addEventListener(key.slice(2), value);
    } else {
      element.setAttribute(key, value);
    }
  }
  element.append(...children.filter((child) => child !== null && child !== undefined));
  return element;
}

function table(id, headings, rows) {
  return make("table", { class: "learn-sheet", id },
    make("thead", {}, make("tr", {}, ...headings.map((text) => make("th", { scope: "col" }, text)))),
    make("tbody", {}, ...rows.map((cells) => make("tr", {}, ...cells.map((text) => make("td", {}, String(text)))))));
}

function hasFiles(event) {
  return [...(event.dataTransfer?.types ?? [])].includes("Files");
}

export class ClassReportView {
  // PANEL: the learning panel, whose section the report is shown in.
  constructor(panel) {
    this.panel = panel;
  }

  start() {
    document.getElementById("learn-report").addEventListener("click", () => this.showChooser());
    document.addEventListener("dragover", (event) => {
      if (hasFiles(event)) {
        event.preventDefault();
      }
    });
    document.addEventListener("drop", (event) => {
      if (hasFiles(event)) {
        event.preventDefault();
        this.read([...event.dataTransfer.files]);
      }
    });
  }

  showChooser() {
    this.panel.open("report", "Přehled třídy");
    const input = make("input", { type: "file", id: "report-files", multiple: "", accept: ".csv,text/csv" });
    input.addEventListener("change", () => this.read([...input.files]));
    this.panel.body.append(
      make("p", {}, "Vyberte výsledky zkoušek uložené jako CSV (jeden soubor za žáka, pojmenovaný po něm), " +
                    "nebo je přetáhněte kamkoli na stránku. Soubory se čtou jen v tomto prohlížeči."),
      make("label", { class: "learn-no-print" }, "Výsledky: ", input));
    return input;
  }

  async read(files) {
    const given = await Promise.all(files.map(async (file) => ({
      name: file.name, text: await file.slice(0, LARGEST_FILE + 1).text() })));
    this.panel.withLearning(() => this.show(this.panel.learning.report(given)));
  }

  show(report) {
    this.showChooser();
    this.panel.title.textContent = report.title;
    const body = this.panel.body;
    for (const section of report.tables) {
      body.append(make("h3", {}, section.title), table(`report-${section.id}`, section.headings, section.rows));
      if (section.note) {
        body.append(make("p", { class: "learn-hint" }, section.note));
      }
    }
    if (report.refused.length > 0) {
      body.append(make("h3", {}, report.refusedTitle),
                  make("ul", { id: "report-refused", class: "learn-notice" },
                       ...report.refused.map((line) => make("li", {}, line))));
    }
    body.append(
      make("div", { class: "learn-actions learn-no-print" },
           make("button", { type: "button", onclick: () => window.print() }, "Vytisknout"),
           make("button", { type: "button", onclick: () => this.panel.close() }, "Zavřít")));
    this.panel.say(`${report.title}: ${report.learners.length} žáků, vynecháno souborů: ${report.refused.length}.`);
  }
}
