// The bridge to the learning mode in the module (web_learning.cpp): a practice sitting or an
// exam over the session's panel, each view given back as JSON. Times are the page's clock.

function now() {
  return Date.now() / 1000;
}

export class Learning {
  constructor(session) {
    this.module = session.module;
    this.pointer = session.pointer;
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

  // {examQuestions, passPercent, maxProgressBytes}
  defaults() {
    return JSON.parse(this.read(this.module._lumitrak_learn_defaults(this.pointer)));
  }

  // Takes the deck DECKTEXT keeps ("" for a fresh one); false when it was refused, and the
  // deck is then fresh (see error()).
  load(deckText) {
    return this.withText(deckText, (text) => this.module._lumitrak_learn_load(this.pointer, text)) === 1;
  }

  practise() {
    this.module._lumitrak_learn_practice(this.pointer, now());
  }

  // COUNT 0: as many questions as the written test has.
  exam(seed, count) {
    return this.module._lumitrak_learn_exam(this.pointer, seed, count) === 1;
  }

  question() {
    return JSON.parse(this.read(this.module._lumitrak_learn_question(this.pointer, now())));
  }

  // OPTION 0..2, or null for what the panel shows.
  answer(option) {
    return this.module._lumitrak_learn_answer(this.pointer, option ?? -1, now()) === 1;
  }

  verdict() {
    return JSON.parse(this.read(this.module._lumitrak_learn_verdict(this.pointer)));
  }

  progress() {
    return JSON.parse(this.read(this.module._lumitrak_learn_progress(this.pointer, now())));
  }

  deck() {
    return this.read(this.module._lumitrak_learn_deck(this.pointer));
  }

  // Takes the progress file's text in place of the deck; false when refused (see error()).
  importDeck(text) {
    return this.withText(text, (pointer) => this.module._lumitrak_learn_import(this.pointer, pointer)) === 1;
  }

  error() {
    return this.read(this.module._lumitrak_learn_error(this.pointer));
  }

  result() {
    return JSON.parse(this.read(this.module._lumitrak_learn_result(this.pointer)));
  }

  resultCsv() {
    return this.read(this.module._lumitrak_learn_result_csv(this.pointer));
  }

  leave() {
    this.module._lumitrak_learn_leave(this.pointer);
  }
}
