// "Pro učitele": the exam as a SCORM 1.2 package for the school's learning platform. The teacher
// sets its title, length, pass mark and either one exam for all or another for each learner; the
// learning module checks them and writes the manifest and the settings, the package is the page
// as one file (fetched from the site, where it is kept only once asked for) zipped by JSZip,
// loaded only now. Nothing leaves the browser: the zip is saved as a download.
import { makePackage } from "./scorm_package.js";

// The page as one file, beside the page on the site.
const ONE_FILE = "lumitrak.html";
const NOT_MADE = "Balíček se nepodařilo vytvořit: otevřete simulátor z webu (ne ze souboru) a zkuste to znovu.";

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

function save(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: "application/zip" }));
  const link = make("a", { href: url, download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// JSZip, built into the site from Debian's package; the page as one file, which makes no
// packages, leaves it out.
async function zipLibrary() {
  return (await import("./jszip.mjs")).default;
}

async function onePage() {
  const response = await fetch(ONE_FILE);
  if (!response.ok) {
    throw new Error(`${ONE_FILE}: ${response.status}`);
  }
  return response.text();
}

// The package's zip of PARTS, as the learning module writes them; its bytes.
export async function packageBytes(parts) {
  const [JSZip, page] = await Promise.all([zipLibrary(), onePage()]);
  return makePackage(JSZip, parts, page);
}

export class TeacherPanel {
  // PANEL: the learning panel, whose section this is shown in.
  constructor(panel) {
    this.panel = panel;
  }

  open() {
    this.panel.withLearning(() => this.show());
  }

  show() {
    const panel = this.panel;
    panel.learning.leave();
    panel.page.refresh();
    panel.forgetAddress();
    panel.open("teacher", "Pro učitele: zkouška do výukového systému");
    const offered = panel.defaults;
    const scorm = panel.learning.scormDefaults();
    const drawn = offered.smallestSeed +
      Math.floor(Math.random() * (offered.largestDrawnSeed - offered.smallestSeed + 1));
    const number = (id, min, max, value) => make("input", { type: "number", id, min: String(min),
      max: String(max), step: "1", required: "", value: String(value) });
    const title = make("input", { type: "text", id: "teacher-title", required: "",
                                  maxlength: String(scorm.titleMax), value: scorm.title, size: "40" });
    const count = number("teacher-count", offered.fewestQuestions, offered.mostQuestions, offered.examQuestions);
    const pass = number("teacher-pass", 1, 100, offered.passPercent);
    const seed = make("input", { type: "number", id: "teacher-seed", min: String(offered.smallestSeed),
                                 step: "1", required: "", value: String(drawn) });
    const radio = (id, checked, text) => make("label", {},
      make("input", { type: "radio", name: "teacher-seeds", id, ...(checked ? { checked: "" } : {}) }), ` ${text}`);
    const perLearner = radio("teacher-per-learner", scorm.seedPerLearner, "každý žák jiné otázky");
    const forAll = radio("teacher-for-all", !scorm.seedPerLearner, "všichni stejné otázky");
    const message = make("p", { id: "teacher-message", role: "status" });
    const form = make("form", { class: "learn-setup", id: "teacher-form" },
      make("p", {}, "Balíček SCORM 1.2 se zkouškou nahrajete do Moodlu (nebo jiného výukového systému) jako " +
                    "činnost SCORM: systém zapíše každou odpověď, body v procentech a složení podle prahu."),
      make("label", {}, "Název ", title),
      make("label", {}, "Počet otázek ", count),
      make("label", {}, "Práh ke složení (%) ", pass),
      make("fieldset", {}, make("legend", {}, "Otázky"), perLearner, forAll),
      make("label", {}, "Číslo zkoušky ", seed),
      make("div", { class: "learn-actions" },
           make("button", { type: "submit", id: "teacher-make" }, "Vytvořit balíček SCORM"),
           make("button", { type: "button", onclick: () => panel.close() }, "Zavřít")),
      message);
    form.addEventListener("submit", (event) => {
      event.preventDefault();
      this.make(title.value, seed.value, count.value, pass.value,
                perLearner.querySelector("input").checked, message);
    });
    panel.body.append(form);
    title.focus();
  }

  async make(title, seed, count, pass, perLearner, message) {
    const parts = this.panel.learning.scormPackage(title, seed, count, pass, perLearner);
    if (parts.error) {
      message.textContent = parts.error;
      return;
    }
    message.textContent = "Balíček se připravuje…";
    try {
      const bytes = await packageBytes(parts);
      save(parts.fileName, bytes);
      message.textContent = `Balíček ${parts.fileName} (${Math.ceil(bytes.length / 1024)} kB) je uložen ` +
                            "mezi staženými soubory.";
    } catch (error) {
      console.error(error);
      message.textContent = NOT_MADE;
    }
  }
}
