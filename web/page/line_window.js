// The window of a line: the line's signals in a row, each head drawn as the main window draws
// the main signal and flashing on its clock, with its short name and aspect beneath and the
// choices of what it is set to; the track under them; the train moved by buttons and keys;
// the cab repeater beside the line. The line's module forms every aspect and every text; the
// page shows them. A signal clicked opens the main window in its state, the news of a change
// is spoken in the live region, and the address follows the line (#trat=…&vlak=N).

import { schematic } from "./line_schematic.js";
import { announce } from "./panel_view.js";

// The width of a signal's column, of the distant signal's, and the head's scale in them.
const COLUMN = 150;
const LEAD = 110;
const SCALE = 0.5;
const TRAIN_HELD = "Vlak stojí: návěstidlo před ním mu jízdu nedovoluje.";
const KEYS = { v: "move", z: "start" };

function make(tag, properties = {}, ...children) {
  const element = document.createElement(tag);
  for (const [key, value] of Object.entries(properties)) {
    if (key === "class") {
      element.className = value;
    } else if (key.startsWith("on")) {
      element.addEventListener(key.slice(2), value);
    } else {
      element.setAttribute(key, value);
    }
  }
  element.append(...children);
  return element;
}

// {s1: look, ...} of a panel as lineViewJson writes it.
function looks(panel) {
  return Object.fromEntries(Object.entries(panel.lamps).map(([id, lamp]) => [id, lamp.look]));
}

export class LineWindow {
  constructor(line, pictures, section) {
    this.line = line;
    this.pictures = pictures;
    this.section = section;
    this.notice = document.getElementById("line-notice");
    this.live = document.getElementById("line-live");
    this.body = document.getElementById("line-body");
    this.track = document.getElementById("line-track");
    this.row = document.getElementById("line-signals");
    this.cab = document.getElementById("line-cab");
    this.shape = null; // the names along the line the row was built for
    this.cells = [];
    this.view = null;
    this.listScenes(line.scenes());
    document.getElementById("line-move").addEventListener("click", () => this.act("move"));
    document.getElementById("line-start").addEventListener("click", () => this.act("start"));
    document.getElementById("line-close").addEventListener("click", () => this.leave());
    section.addEventListener("keydown", (event) => this.key(event));
  }

  listScenes(scenes) {
    const list = document.getElementById("line-scenes");
    list.replaceChildren(...scenes.map(({ name, title }) =>
      make("li", {}, make("a", { href: `#trat=${name}` }, title))));
  }

  showScenes() {
    this.section.hidden = false;
    document.getElementById("line-scenes").querySelector("a")?.focus();
  }

  // Opens the line of the address FRAGMENT; one sentence for an address that names none,
  // and the line shown stays as it was.
  openAddress(fragment) {
    const sentence = this.line.open(decodeURIComponent(fragment));
    this.section.hidden = false;
    this.notice.textContent = sentence;
    this.notice.hidden = sentence === "";
    if (sentence === "") {
      this.show();
    }
  }

  close() {
    this.section.hidden = true;
  }

  leave() {
    history.replaceState(null, "", location.pathname + location.search);
    this.close();
  }

  key(event) {
    const action = KEYS[event.key.toLowerCase()];
    if (action === undefined || event.ctrlKey || event.altKey || event.metaKey ||
        event.target instanceof HTMLSelectElement) {
      return;
    }
    event.preventDefault();
    this.act(action);
  }

  act(action) {
    if (this.view === null) {
      return;
    }
    const moved = action === "move" ? this.line.move() : this.line.place(0);
    if (!moved && action === "move") {
      this.live.textContent = TRAIN_HELD;
    }
    this.changed(moved);
  }

  set(index, word) {
    this.changed(this.line.set(index, word));
  }

  changed(taken) {
    if (taken) {
      this.show();
      announce(this.live, this.line.news());
    } else {
      this.show();
    }
  }

  show() {
    const view = this.line.view();
    this.view = view;
    this.body.hidden = false;
    const shape = [view.distant?.name ?? "", ...view.signals.map((signal) => signal.name)].join(",");
    if (shape !== this.shape) {
      this.build(view);
      this.shape = shape;
    }
    const shown = [view.distant, ...view.signals];
    shown.forEach((signal, index) => signal && this.fill(this.cells[index], signal));
    this.track.replaceChildren(schematic(view, COLUMN, view.distant === null ? 0 : LEAD));
    this.showCab(view);
    this.pictures.prune();
    const address = `#${view.address}`;
    if (location.hash !== address) {
      history.replaceState(null, "", address);
    }
  }

  // The row's cells, one per signal, built once per line so that the focus stays on the
  // control it was on.
  build(view) {
    this.cells = [view.distant, ...view.signals].map((signal, index) => {
      if (signal === null) {
        return null;
      }
      const main = index > 0;
      const open = make("button", { type: "button", class: "line-signal" });
      open.addEventListener("click", () => {
        location.hash = this.cellSignal(index).link;
      });
      const cell = { open, group: main ? "GroupBox1" : "GroupBox2", name: make("span", { class: "line-name" }),
        aspect: make("span", { class: "line-aspect" }), choice: null };
      open.append(make("span", { class: "line-head" }), cell.name, cell.aspect);
      const element = make("div", { class: main ? "line-cell" : "line-cell line-distant" }, open);
      element.style.width = `${main ? COLUMN : LEAD}px`;
      if (main) {
        cell.choice = make("select", { class: "line-setting", "aria-label": `Nastavení návěstidla ${signal.name}` },
          ...view.settings.map(({ word, title }) => make("option", { value: word }, title)));
        cell.choice.addEventListener("change", () => this.set(index - 1, cell.choice.value));
        element.append(cell.choice);
      }
      cell.element = element;
      return cell;
    });
    this.row.replaceChildren(...this.cells.filter(Boolean).map((cell) => cell.element));
  }

  cellSignal(index) {
    return index === 0 ? this.view.distant : this.view.signals[index - 1];
  }

  fill(cell, signal) {
    cell.name.textContent = signal.name;
    cell.aspect.textContent = signal.aspect;
    cell.open.setAttribute("aria-label", `${signal.name}: ${signal.aspect}`);
    cell.open.dataset.link = signal.link;
    this.drawHead(cell, cell.open.querySelector(".line-head"), signal);
    if (cell.choice && cell.choice.value !== signal.setting) {
      cell.choice.value = signal.setting;
    }
  }

  // The signal's head drawn again only when its lamps' looks change: a tick flashes them.
  drawHead(cell, head, signal) {
    const lamps = JSON.stringify(looks(signal.panel));
    if (cell.lamps !== lamps) {
      cell.lamps = lamps;
      const picture = this.pictures.draw(looks(signal.panel), SCALE, "", cell.group);
      picture.removeAttribute("role");
      picture.removeAttribute("aria-label");
      head.replaceChildren(picture);
    }
  }

  showCab(view) {
    const repeater = view.repeater;
    this.cab.hidden = repeater === null;
    if (repeater !== null) {
      this.cabCell ??= { group: "GroupBox3" };
      this.drawHead(this.cabCell, this.cab.querySelector(".line-head"), repeater);
      this.cab.querySelector(".line-cab-title").textContent = repeater.name;
      this.cab.querySelector(".line-cab-aspect").textContent = repeater.aspect;
      this.cab.setAttribute("aria-label", repeater.description);
      this.cab.dataset.link = repeater.link;
    }
  }
}
