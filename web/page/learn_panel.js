// The learning mode on the page, beside the simulated window: practice with feedback after
// each answer, an exam with none until its result sheet, and the learner's progress. What is
// asked, judged and scheduled comes from the module; the page shows it, keeps the deck in
// localStorage and speaks the question, the options and the feedback in its live region.
// While a question is open nothing here names its answer. The module is loaded when the
// learner first asks for any of it; what is asked meanwhile is done, in order, once it is in.

const STORAGE_KEY = "lumitrak.pokrok";
const PRACTICE_ADDRESS = "procvicovani";
// An exam's address starts so; the module reads the rest, and refuses what is out of its limits.
const EXAM_ADDRESS = "zkouska=";
const LOAD_FAILED =
  "Učení se nepodařilo načíst, simulátor však funguje dál: obnovte stránku a zkuste to znovu.";
const KEYS_HINT = "Klávesy 1–3 vyberou možnost, Enter potvrdí a pokračuje, Esc ukončí.";

function make(tag, properties = {}, ...children) {
  const element = document.createElement(tag);
  for (const [key, value] of Object.entries(properties)) {
    if (key === "class") {
      element.className = value;
    } else if (key.startsWith("on")) {
      element.addEventListener(key.slice(2), value);
    } else if (key in element) {
      element[key] = value;
    } else {
      element.setAttribute(key, value);
    }
  }
  element.append(...children.filter((child) => child !== null && child !== undefined));
  return element;
}

function download(name, type, text) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const link = make("a", { href: url, download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

export class LearnPanel {
  // PAGE: the simulator's page, whose panel a build question is answered on; LOAD: gives a
  // promise of the module's learning mode (learning.js); PICTURES: draws the main signal as
  // the window does.
  constructor(page, load, pictures) {
    this.page = page;
    this.load = load;
    this.learning = null;
    this.loading = null; // while the module is on its way
    this.waiting = []; // what was asked meanwhile
    this.pictures = pictures;
    this.section = document.getElementById("learn");
    this.title = document.getElementById("learn-title");
    this.body = document.getElementById("learn-body");
    this.live = document.getElementById("learn-live");
    this.deckLoaded = false;
    this.view = null; // "practice", "exam", "result", "setup", "progress", "loading", "failure"
    this.question = null;
    this.chosen = null;
    this.verdict = null;
    // Told of each answer given in an exam (examAnswered()): the learning platform's record.
    this.examWatchers = [];
  }

  // What the module offers, asked for when first needed: the module builds its questions
  // only then.
  get defaults() {
    this.offered ??= this.learning.defaults();
    return this.offered;
  }

  // Does ACTION with the learning mode: now, or once its module is in. A module that does not
  // load is named in one sentence, and the next request tries again.
  withLearning(action) {
    if (this.learning) {
      action();
      return;
    }
    this.waiting.push(action);
    if (this.loading) {
      return;
    }
    this.open("loading", "Učení se načítá…");
    this.section.setAttribute("aria-busy", "true");
    this.loading = this.load().then((learning) => {
      this.learning = learning;
    }, (error) => {
      console.error(error);
    }).finally(() => {
      this.loading = null;
      this.section.removeAttribute("aria-busy");
      const waiting = this.waiting.splice(0);
      if (!this.learning) {
        this.open("failure", "Učení");
        this.body.append(make("p", { class: "learn-notice", role: "alert" }, LOAD_FAILED));
        this.say(LOAD_FAILED);
        return;
      }
      for (const each of waiting) {
        each();
      }
    });
  }

  start() {
    const bar = document.getElementById("learn-bar");
    document.getElementById("learn-practice").addEventListener("click", () => this.go(PRACTICE_ADDRESS));
    document.getElementById("learn-exam").addEventListener("click", () => this.withLearning(() => this.showSetup()));
    document.getElementById("learn-progress").addEventListener("click", () => this.withLearning(() => this.showProgress()));
    document.addEventListener("keydown", (event) => this.key(event));
    window.addEventListener("hashchange", () => this.route());
    bar.hidden = false;
    this.route();
  }

  go(address) {
    if (location.hash === `#${address}`) {
      this.route();
    } else {
      location.hash = address;
    }
  }

  // The address names what to show: #procvicovani, #zkouska=SEED (&otazek=N) (&prah=P).
  route() {
    const address = decodeURIComponent(location.hash.slice(1));
    if (address === PRACTICE_ADDRESS) {
      this.withLearning(() => this.startPractice());
    } else if (address.startsWith(EXAM_ADDRESS)) {
      this.withLearning(() => {
        if (this.learning.exam(address)) {
          this.view = "exam";
          this.next();
        } else if (["practice", "exam", "loading"].includes(this.view)) {
          // An exam that is none shows nothing, as an address that is none does.
          this.close();
        }
      });
    } else if (this.view === "practice" || this.view === "exam" || this.loading) {
      this.withLearning(() => this.close());
    }
  }

  forgetAddress() {
    if (location.hash) {
      history.replaceState(null, "", location.pathname + location.search);
    }
  }

  // The deck kept in this browser, taken once; a kept deck that is refused is put aside
  // under a dated key, and practice starts afresh.
  loadDeck() {
    if (this.deckLoaded) {
      return null;
    }
    this.deckLoaded = true;
    let kept = null;
    try {
      kept = localStorage.getItem(STORAGE_KEY);
    } catch {
      return "Tento prohlížeč nedovoluje ukládat pokrok: procvičování začíná znovu a nic se neuloží.";
    }
    if (kept === null || this.learning.load(kept)) {
      return null;
    }
    const aside = `${STORAGE_KEY}.odlozeno.${new Date().toISOString()}`;
    try {
      localStorage.setItem(aside, kept);
      localStorage.removeItem(STORAGE_KEY);
    } catch {
      // The kept text stays where it was; the next answer's save will say if it fails.
    }
    return `${this.learning.error()} Uložený pokrok byl odložen pod klíčem ${aside} a procvičování začíná znovu.`;
  }

  saveDeck() {
    try {
      localStorage.setItem(STORAGE_KEY, this.learning.deck());
      return null;
    } catch {
      return "Pokrok se nepodařilo uložit do prohlížeče: stáhněte si jej jako soubor.";
    }
  }

  open(view, title) {
    this.view = view;
    this.title.textContent = title;
    this.section.hidden = false;
    this.section.dataset.view = view;
    this.body.replaceChildren();
  }

  close() {
    this.learning?.leave();
    this.page.refresh();
    this.view = null;
    this.question = null;
    this.section.hidden = true;
    this.body.replaceChildren();
    this.forgetAddress();
  }

  say(...lines) {
    this.live.replaceChildren(...lines.filter(Boolean).map((line) => make("div", {}, line)));
  }

  startPractice() {
    const problem = this.loadDeck();
    this.learning.practise();
    this.view = "practice";
    this.next(problem);
  }

  // The open question of the sitting or the exam, or what comes after the last.
  next(notice = null) {
    const asked = this.learning.question();
    this.page.refresh();
    this.chosen = null;
    this.verdict = null;
    if (asked.mode === "exam") {
      if (!asked.open) {
        this.showResult();
        return;
      }
      this.open("exam", `Zkouška ${asked.seed}: otázka ${asked.number} z ${asked.count}`);
    } else {
      this.open("practice", "Procvičování návěstí");
      if (!asked.open) {
        this.question = null;
        const { due } = this.learning.progress();
        const text = `Teď není na řadě nic dalšího (karet na řadě: ${due}). Přijďte zítra.`;
        this.body.append(...[notice ? make("p", { class: "learn-notice", role: "alert" }, notice) : null,
                             make("p", {}, text),
                             make("button", { type: "button", onclick: () => this.showProgress() }, "Pokrok")]
          .filter(Boolean));
        this.say(text);
        return;
      }
    }
    this.question = asked.question;
    this.showQuestion(asked, notice);
  }

  showQuestion(asked, notice) {
    const question = this.question;
    const parts = [];
    if (notice) {
      parts.push(make("p", { class: "learn-notice", role: "alert" }, notice));
    }
    if (question.lamps) {
      parts.push(make("div", { class: "learn-shown" },
                      this.pictures.draw(question.lamps, 1, `Návěstidlo: ${question.lampsRead}`)));
    }
    parts.push(make("p", { class: "learn-prompt", id: "learn-prompt" }, question.prompt));
    this.options = question.options.map((text, index) => make("button", {
      type: "button",
      class: "learn-option",
      "aria-pressed": "false",
      onclick: () => this.choose(index),
    }, make("span", { class: "learn-key" }, `${index + 1}`),
       question.optionLamps ? this.pictures.draw(question.optionLamps[index], 0.4, "") : null,
       make("span", { class: "learn-option-text" }, text)));
    if (this.options.length > 0) {
      parts.push(make("div", { class: "learn-options", role: "group", "aria-labelledby": "learn-prompt" },
                      ...this.options));
    } else {
      parts.push(make("p", { class: "learn-hint" },
                      "Nastavte návěst na panelu simulátoru a potvrďte."));
    }
    this.confirmButton = make("button", { type: "button", id: "learn-confirm", onclick: () => this.confirm() },
                              question.options.length > 0 ? "Potvrdit" : "Potvrdit, co ukazuje panel");
    this.confirmButton.disabled = this.options.length > 0;
    parts.push(make("div", { class: "learn-actions" }, this.confirmButton,
                    make("button", { type: "button", onclick: () => this.close() },
                         asked.mode === "exam" ? "Ukončit zkoušku" : "Ukončit")),
               make("p", { class: "learn-hint" }, KEYS_HINT));
    this.body.append(...parts);
    const spoken = this.options.length > 0
      ? question.options.map((text, index) => `${index + 1}: ${text}.`)
      : [];
    this.say(this.title.textContent + ".", question.lampsRead ? `Návěstidlo: ${question.lampsRead}.` : null,
             question.prompt, ...spoken);
    (this.options[0] ?? this.confirmButton).focus({ focusVisible: false });
  }

  choose(index) {
    if (!this.question || this.verdict || index >= this.options.length) {
      return;
    }
    this.chosen = index;
    this.options.forEach((button, each) => button.setAttribute("aria-pressed", String(each === index)));
    this.confirmButton.disabled = false;
  }

  // Answers the open question; in practice the feedback follows, in an exam the next one.
  confirm() {
    if (this.verdict) {
      this.next();
      return;
    }
    if (!this.question || (this.options.length > 0 && this.chosen === null)) {
      return;
    }
    if (!this.learning.answer(this.options.length > 0 ? this.chosen : null)) {
      return;
    }
    if (this.view === "exam") {
      for (const watcher of this.examWatchers) {
        watcher.examAnswered();
      }
      this.next();
      return;
    }
    this.verdict = this.learning.verdict();
    this.page.refresh();
    this.showFeedback(this.saveDeck());
  }

  showFeedback(problem) {
    const verdict = this.verdict;
    this.question = null;
    for (const button of this.options) {
      button.disabled = true;
    }
    const feedback = make("div", { class: `learn-feedback ${verdict.right ? "right" : "wrong"}`, id: "learn-feedback" },
                          make("p", { class: "learn-verdict" }, verdict.explanation),
                          make("p", {}, `Vaše odpověď: ${verdict.given}`),
                          problem ? make("p", { role: "alert" }, problem) : null);
    this.confirmButton.textContent = "Další";
    this.confirmButton.disabled = false;
    this.confirmButton.parentElement.before(feedback);
    this.say(verdict.explanation);
    this.confirmButton.focus({ focusVisible: false });
  }

  showSetup() {
    this.learning.leave();
    this.page.refresh();
    this.forgetAddress();
    this.open("setup", "Zkouška");
    const { smallestSeed, largestDrawnSeed } = this.defaults;
    const drawn = smallestSeed + Math.floor(Math.random() * (largestDrawnSeed - smallestSeed + 1));
    const seed = make("input", { type: "number", id: "learn-seed", min: String(smallestSeed), step: "1",
                                 required: true, value: String(drawn) });
    const count = make("input", { type: "number", id: "learn-count", min: String(this.defaults.fewestQuestions),
                                  max: String(this.defaults.mostQuestions), step: "1",
                                  required: true, value: String(this.defaults.examQuestions) });
    const form = make("form", { class: "learn-setup" },
                      make("p", {}, `Zkouška má ${this.defaults.examQuestions} otázek po třech možnostech, ` +
                                    `jedna je správná. Ke složení je třeba ${this.defaults.passPercent} % bodů. ` +
                                    "Výsledek uvidíte až na konci. Stejné číslo zkoušky dá vždy stejné otázky."),
                      make("label", {}, "Číslo zkoušky ", seed),
                      make("label", {}, "Počet otázek ", count),
                      make("button", { type: "submit" }, "Začít zkoušku"));
    form.addEventListener("submit", (event) => {
      event.preventDefault();
      const address = this.learning.examAddress(seed.value, count.value);
      if (address) {
        this.go(address);
      }
    });
    this.body.append(form);
    seed.focus();
  }

  showResult() {
    const result = this.learning.result();
    this.question = null;
    this.page.refresh();
    this.open("result", result.title);
    const rows = result.rows.map((row) => make("tr", { class: row.right ? "right" : "wrong" },
      ...row.cells.map((text) => make("td", {}, text))));
    const table = make("table", { class: "learn-sheet" },
                       make("thead", {}, make("tr", {}, ...result.headings
                         .map((text) => make("th", { scope: "col" }, text)))),
                       make("tbody", {}, ...rows));
    this.body.append(
      result.learner ? make("p", { class: "learn-learner", id: "learn-learner" }, result.learner) : "",
      make("p", { class: `learn-summary ${result.passed ? "right" : "wrong"}`, id: "learn-summary" }, result.summary),
      make("div", { class: "learn-actions learn-no-print" },
           make("button", { type: "button", onclick: () => window.print() }, "Vytisknout"),
           make("button", { type: "button", id: "learn-csv",
                            onclick: () => download(`zkouska-${result.seed}.csv`, "text/csv;charset=utf-8",
                                                    this.learning.resultCsv()) }, "Uložit jako CSV"),
           make("button", { type: "button", onclick: () => this.close() }, "Zavřít")),
      table);
    this.say(`${result.title}: ${result.summary}`);
    this.view = "result";
  }

  showProgress(notice = null) {
    this.learning.leave();
    this.page.refresh();
    this.forgetAddress();
    const problem = this.loadDeck() ?? notice;
    const progress = this.learning.progress();
    this.open("progress", progress.title);
    const cells = progress.aspects.map((aspect) => {
      const cell = make("div", { class: "learn-cell", role: "listitem", title: aspect.label, "aria-label": aspect.label },
                        this.pictures.draw(aspect.lamps, 0.3, ""),
                        make("span", { class: "learn-known" }, aspect.percent));
      cell.style.setProperty("--known", String(aspect.known / 1000));
      cell.dataset.aspect = aspect.id;
      return cell;
    });
    const list = (id, lines) => (lines.length
      ? make("ul", { id }, ...lines.map((line) => make("li", {}, line)))
      : make("p", {}, progress.none));
    const file = make("input", { type: "file", id: "learn-import", accept: ".json,application/json" });
    const message = make("p", { id: "learn-import-message", role: "alert" });
    const retention = make("input", { type: "number", id: "learn-retention", step: "1",
                                      min: String(progress.fewestRetentionPercent),
                                      max: String(progress.mostRetentionPercent),
                                      title: progress.retentionHelp, value: String(progress.retentionPercent) });
    retention.addEventListener("change", () => this.changeRetention(retention, message));
    const perDay = make("input", { type: "number", id: "learn-new-per-day", step: "1", min: "0",
                                   max: String(progress.mostNewPerDay), title: progress.newPerDayHelp,
                                   value: String(progress.newPerDayValue) });
    perDay.addEventListener("change", () => this.changeNewPerDay(perDay, message));
    const examDate = make("input", { type: "date", id: "learn-exam-date", title: progress.examDateHelp,
                                     value: progress.examDateValue });
    examDate.addEventListener("change", () => this.changeExamDate(examDate, message));
    file.addEventListener("change", () => this.importFile(file, message));
    this.body.append(...[
      problem ? make("p", { class: "learn-notice", role: "alert" }, problem) : null,
      make("p", { id: "learn-due" }, progress.dueText),
      make("p", { id: "learn-exam-plan", hidden: progress.examPlan === "" }, progress.examPlan),
      make("div", { class: "learn-settings" },
           make("label", { class: "learn-retention" }, `${progress.retention} `, retention, " %"),
           make("label", { class: "learn-retention" }, `${progress.newPerDay} `, perDay),
           make("label", { class: "learn-retention" }, `${progress.examDate} `, examDate)),
      make("div", { class: "learn-grid", role: "list", "aria-label": progress.tilesLabel }, ...cells),
      make("h3", {}, progress.confusionsHeading),
      list("learn-confusions", progress.confusions),
      make("h3", {}, progress.leechesHeading),
      list("learn-leeches", progress.leeches),
      make("div", { class: "learn-actions" },
           make("button", { type: "button", id: "learn-export",
                            onclick: () => download("lumitrak-pokrok.json", "application/json", this.learning.deck()) },
                "Stáhnout soubor pokroku"),
           make("label", { class: "learn-file" }, "Načíst soubor pokroku ", file),
           make("button", { type: "button", onclick: () => this.go(PRACTICE_ADDRESS) }, "Procvičovat"),
           make("button", { type: "button", onclick: () => this.close() }, "Zavřít")),
      message].filter(Boolean));
    this.say(`${progress.title}. ${progress.dueText}`);
  }

  // The deck keeps the retention the module makes of the value given (kept within its
  // range), and the input shows that.
  changeRetention(input, message) {
    const value = Number(input.value);
    if (input.value !== "" && this.learning.setRetention(value / 100)) {
      message.textContent = this.saveDeck() ?? "";
    }
    input.value = String(this.learning.progress().retentionPercent);
  }

  changeNewPerDay(input, message) {
    if (input.value !== "" && this.learning.setNewPerDay(Number(input.value))) {
      message.textContent = this.saveDeck() ?? "";
    }
    input.value = String(this.learning.progress().newPerDayValue);
    this.showPlan();
  }

  // An emptied date is no exam date. A date being typed is left as it is until it is one
  // the deck takes: on the way to 2027 the year reads 0002, 0020 and 0202.
  changeExamDate(input, message) {
    if (this.learning.setExamDate(input.value)) {
      message.textContent = this.saveDeck() ?? "";
      this.showPlan();
    }
  }

  // The due count and the plan as the deck now gives them.
  showPlan() {
    const progress = this.learning.progress();
    this.body.querySelector("#learn-due").textContent = progress.dueText;
    const plan = this.body.querySelector("#learn-exam-plan");
    plan.textContent = progress.examPlan;
    plan.hidden = progress.examPlan === "";
  }

  // Nothing is replaced unless the module takes the whole file.
  async importFile(input, message) {
    const [file] = input.files;
    if (!file) {
      return;
    }
    // A file beyond the cap is refused by the module on its size; no more is read of it.
    const text = await file.slice(0, this.defaults.maxProgressBytes + 1).text();
    if (!this.learning.importDeck(text)) {
      message.textContent = this.learning.error();
      input.value = "";
      return;
    }
    this.deckLoaded = true;
    this.showProgress(this.saveDeck() ?? "Pokrok ze souboru byl načten.");
  }

  // 1–3 choose, Enter confirms and goes on, Escape leaves; not while the focus is in the
  // simulated window or its About window, whose keys are their own. Keys given while the
  // module loads count once it is in.
  key(event) {
    if (this.section.hidden || event.altKey || event.ctrlKey || event.metaKey ||
        event.target.closest?.("#Form1, #Form2, input, select, textarea")) {
      return;
    }
    const asking = () => this.view === "practice" || this.view === "exam";
    let action = null;
    if (event.key === "Escape") {
      action = () => this.close();
    } else if (event.key === "Enter" && (asking() || this.loading)) {
      action = () => asking() && this.confirm();
    } else if (/^[1-9]$/.test(event.key) && (this.question || this.loading)) {
      action = () => this.question && this.choose(Number(event.key) - 1);
    }
    if (action) {
      event.preventDefault();
      if (this.loading) {
        this.withLearning(action);
      } else {
        action();
      }
    }
  }
}
