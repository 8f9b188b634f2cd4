// The bridge to the learning mode (learning.mjs, web_learning.cpp), a module of its own that
// the page loads only when the learner first asks for it: a practice sitting or an exam, each
// view given back as JSON. It judges a question answered on the panel from the lamps the
// simulator's session shows, and after every call tells the session whether a question is
// open, so that the session's texts then name no aspect. Times are the page's clock.

import { learningModule } from "./files.js";

function now() {
  return Date.now() / 1000;
}

// SESSION: the simulator's session, which also gives the panel's lamps for a build question.
export async function loadLearning(session) {
  return new Learning(await learningModule(), session);
}

export class Learning {
  constructor(module, session) {
    this.module = module;
    this.session = session;
    this.pointer = module._lumitrak_learn_new();
  }

  // The module's function lumitrak_learn_NAME on the learning mode and ARGS; the session then
  // names aspects or not as the learning mode now asks.
  call(name, ...args) {
    const result = this.module[`_lumitrak_learn_${name}`](this.pointer, ...args);
    this.session.setNaming(this.module._lumitrak_learn_asking(this.pointer) === 1);
    return result;
  }

  // TEXT written into the module's memory for the call, freed after it.
  withText(text, call) {
    const m = this.module;
    const size = m.lengthBytesUTF8(text) + 1;
    const pointer = m._malloc(size);
    try {
      m.stringToUTF8(text, pointer, size);
      return call(pointer);
    } finally {
      m._free(pointer);
    }
  }

  read(pointer) {
    return this.module.UTF8ToString(pointer);
  }

  // The class report of FILES, [{name, text}], as the module writes it: learners, kinds,
  // aspects, untraced, confusions, refused.
  report(files) {
    for (const { name, text } of files) {
      this.withText(name, (namePointer) => this.withText(text, (textPointer) =>
        this.call("report_add", namePointer, textPointer)));
    }
    return JSON.parse(this.read(this.call("report")));
  }

  // {examQuestions, fewestQuestions, mostQuestions, passPercent, smallestSeed,
  // largestDrawnSeed, maxProgressBytes}
  defaults() {
    return JSON.parse(this.read(this.call("defaults")));
  }

  // Takes the deck DECKTEXT keeps ("" for a fresh one); false when it was refused, and the
  // deck is then fresh (see error()).
  load(deckText) {
    return this.withText(deckText, (text) => this.call("load", text)) === 1;
  }

  practise() {
    this.call("practice", now());
  }

  // The address of the exam of SEED with COUNT questions, both as typed; "" when either is none.
  examAddress(seed, count) {
    return this.withText(seed, (seedText) => this.withText(count, (countText) =>
      this.read(this.call("exam_address", seedText, countText))));
  }

  // Starts the exam ADDRESS names; false when it names none.
  exam(address) {
    return this.withText(address, (text) => this.call("exam", text)) === 1;
  }

  question() {
    return JSON.parse(this.read(this.call("question", now())));
  }

  // OPTION 0..2, or null for what the simulator's panel shows.
  answer(option) {
    if (option !== null) {
      return this.call("answer", option, now()) === 1;
    }
    return this.withText(this.session.mainLamps(), (lamps) => this.call("answer_lamps", lamps, now())) === 1;
  }

  // The main signal's lit lamps as the session shows them, in the paper form "s1:slow s5:steady".
  verdict() {
    return JSON.parse(this.read(this.call("verdict")));
  }

  progress() {
    return JSON.parse(this.read(this.call("progress", now())));
  }

  // SHARE of the cards to be recalled when due, 0.80..0.97; the deck keeps it.
  setRetention(share) {
    return this.call("set_retention", share) === 1;
  }

  // COUNT new cards a day, 0..100; the deck keeps it.
  setNewPerDay(count) {
    return this.call("set_new_per_day", count) === 1;
  }

  // The exam's DATE as "2026-01-20", or "" for none; false for text that is no date.
  setExamDate(date) {
    return this.withText(date, (text) => this.call("set_exam_date", text)) === 1;
  }

  deck() {
    return this.read(this.call("deck"));
  }

  // Takes the progress file's text in place of the deck; false when refused (see error()).
  importDeck(text) {
    return this.withText(text, (pointer) => this.call("import", pointer)) === 1;
  }

  error() {
    return this.read(this.call("error"));
  }

  result() {
    return JSON.parse(this.read(this.call("result")));
  }

  resultCsv() {
    return this.read(this.call("result_csv"));
  }

  leave() {
    this.call("leave");
  }

  // What makes the exam's SCORM package of the teacher's TITLE, SEED, COUNT and PASS (as typed),
  // each learner with other questions when PERLEARNER: {fileName, launch, manifestFile,
  // identifier, title, masteryScore, settings}, or {error} with one sentence.
  scormPackage(title, seed, count, pass, perLearner) {
    return this.withTexts([title, seed, count, pass], (...texts) =>
      JSON.parse(this.read(this.call("scorm_package", ...texts, perLearner ? 1 : 0))));
  }

  // TEXTS each written into the module's memory for the call, which is given their pointers.
  withTexts(texts, call, pointers = []) {
    if (pointers.length === texts.length) {
      return call(...pointers);
    }
    return this.withText(texts[pointers.length], (pointer) => this.withTexts(texts, call, [...pointers, pointer]));
  }

  // {title, seedPerLearner, titleMax}: what the teacher's form for a package starts with.
  scormDefaults() {
    return JSON.parse(this.read(this.call("scorm_defaults")));
  }

  // Starts the package's exam of SETTINGS for the platform's learner, resumed from SUSPEND:
  // {started, answered, finished, noPlatform, platformFault}.
  scormStart(settings, learnerId, learnerName, suspend) {
    return this.withTexts([settings, learnerId, learnerName, suspend], (...texts) =>
      JSON.parse(this.read(this.call("scorm_start", ...texts))));
  }

  // What the platform keeps once question INDEX is answered, LATENCY seconds after it showed:
  // {interaction, suspend, location, status, score, finished}; null for no such answer.
  scormRecord(index, latency, secondsOfDay) {
    return JSON.parse(this.read(this.call("scorm_record", index, latency, secondsOfDay)));
  }

  scormTimespan(seconds) {
    return this.read(this.call("scorm_timespan", seconds));
  }
}
