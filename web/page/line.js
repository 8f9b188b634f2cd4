// The bridge to the line of signals (line.mjs, web_line.cpp), a module of its own that the
// page loads only when a line is first opened: the line opened from its address, its signals
// set and its train moved, its view and the news of the last change given back as JSON.

import { lineModule } from "./files.js";

export async function loadLine() {
  return new Line(await lineModule());
}

export class Line {
  constructor(module) {
    this.module = module;
    this.pointer = module._lumitrak_line_new();
  }

  read(pointer) {
    return this.module.UTF8ToString(pointer);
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

  // Opens the line FRAGMENT names ("trat=…&vlak=N"); "" then, or the sentence saying why it
  // names none, and the line stays as it was.
  open(fragment) {
    return this.withText(fragment, (text) => this.read(this.module._lumitrak_line_open(this.pointer, text)));
  }

  // Sets the main signal at INDEX to the address word WORD; whether the line changed.
  set(index, word) {
    return this.withText(word, (text) => this.module._lumitrak_line_set(this.pointer, index, text)) === 1;
  }

  // The train runs past the signal ahead; whether it could.
  move() {
    return this.module._lumitrak_line_move(this.pointer) === 1;
  }

  // The train put before the main signal AT (their number: past the last).
  place(at) {
    return this.module._lumitrak_line_place(this.pointer, at) === 1;
  }

  // [{about, text}] of the last change, in order along the line.
  news() {
    return JSON.parse(this.read(this.module._lumitrak_line_news(this.pointer)));
  }

  // {address, train, distant, signals, repeater, settings}, as lineViewJson writes it.
  view() {
    return JSON.parse(this.read(this.module._lumitrak_line_view(this.pointer)));
  }

  // [{name, title}]
  scenes() {
    return JSON.parse(this.read(this.module._lumitrak_line_scenes(this.pointer)));
  }
}
