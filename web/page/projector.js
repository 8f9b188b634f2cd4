// The projector view on the page (#prezentace, or #prezentace=SLUG,SLUG,… for a teacher's own
// list): the main signal, and the side signal shown beside it, filling the screen as SVG
// drawn from the figures the windows' layout gives (so sharp at any size), with the aspect's
// name and meaning beneath. → and PgDn step forward, ← and PgUp back, Escape leaves. Each
// aspect is opened by the simulator's module as a link is, and the page's clock keeps it
// flashing at the session's rates. #prezentace=trat:… puts a line on it instead, its train
// stepped by the same keys (line_projector.js), the line's module fetched only then.

import { pictureSheets } from "./windows.js";

const SVG = "http://www.w3.org/2000/svg";
const ADDRESS = /^#prezentace(?:=(.*))?$/;
// A list that names a line: the line's module reads the rest (kProjectedLineWord).
const LINE_LIST = /^trat:/;
const SIGNAL_GAP = 0.5; // between the signals, in the main signal's widths

export function svg(tag, attributes = {}) {
  const element = document.createElementNS(SVG, tag);
  for (const [key, value] of Object.entries(attributes)) {
    element.setAttribute(key, value);
  }
  return element;
}

function group(items, id) {
  for (const item of items) {
    if (item.id === id) {
      return item;
    }
    const found = group(item.children ?? [], id);
    if (found) {
      return found;
    }
  }
  return null;
}

// One figure as the window paints it: a 1 px black outline around the fill.
function figure(item) {
  const { x, y, w, h } = item.box;
  const fill = item.hatched ? "#000" : item.fill;
  const common = { fill, stroke: "#000", "stroke-width": 1 };
  if (item.figure === "circle") {
    const m = Math.min(w - 1, h - 1);
    return svg("circle", { cx: x + w / 2 - 0.5, cy: y + h / 2 - 0.5, r: m / 2 - 0.5, ...common });
  }
  const r = item.figure === "roundedRectangle" ? Math.floor(Math.min(w - 1, h - 1) / 4) / 2 : 0;
  return svg("rect", { x: x + 0.5, y: y + 0.5, width: w - 1, height: h - 1, rx: r, ...common });
}

// A signal's group box (ID) as SVG from the layout's figures: {svg, lamps: Map(id -> element),
// box}, its lamps all drawn, to be shown or hidden.
export function signalDrawing(layout, id) {
  const item = group(layout.windows[0].children, id);
  const drawing = svg("svg", { viewBox: `0 0 ${item.box.w} ${item.box.h}`, class: "projector-signal", "data-signal": id });
  const lamps = new Map();
  for (const child of item.children ?? []) {
    const { x, y } = child.box;
    if (child.figure && child.kind === "lamp") {
      const lamp = figure(child);
      lamp.setAttribute("data-lamp", child.id);
      lamps.set(child.id, lamp);
      drawing.append(lamp);
    } else if (child.figure && !child.hidden) {
      drawing.append(figure(child));
    } else if (child.image !== undefined && child.image !== null && child.kind !== "shape") {
      // The plates and markers are pixel pictures in the window too, cut from the
      // sharpest sheet, as they are drawn many times their size.
      // The picture is as large as its box, so the sheet is drawn unscaled, clipped to it.
      const { sheets, pictures } = layout;
      const cut = pictures[child.image];
      const piece = svg("image", { href: pictureSheets().at(-1).url, x: x - cut.x, y: y - cut.y,
                                   width: sheets.w, height: sheets.h, class: "projector-picture" });
      piece.style.clipPath =
        `inset(${cut.y}px ${sheets.w - cut.x - cut.w}px ${sheets.h - cut.y - cut.h}px ${cut.x}px)`;
      drawing.append(piece);
    }
  }
  return { svg: drawing, lamps, box: item.box };
}

export class Projector {
  constructor(page, session, address) {
    this.page = page;
    this.session = session;
    this.address = address; // the page's state address, for its notice
    this.element = document.getElementById("projector");
    this.stage = document.getElementById("projector-signals");
    this.name = document.getElementById("projector-name");
    this.meaning = document.getElementById("projector-meaning");
    this.drawn = new Map(); // signal group id -> {svg, lamps: Map(id -> element)}
    this.list = null;
    this.line = null; // the line's projector, loaded with the line's module when first asked
  }

  start() {
    window.addEventListener("hashchange", () => this.route());
    // Before the page's own keys: arrows must not move a focused list meanwhile.
    document.addEventListener("keydown", (event) => this.key(event), true);
    this.page.tickListeners.push((events) => {
      this.showLamps();
      this.line?.tick(events);
    });
    document.getElementById("state-present").addEventListener("click", () => {
      location.hash = "prezentace";
    });
    this.route();
  }

  route() {
    const match = ADDRESS.exec(location.hash);
    if (!match) {
      this.hide();
      return;
    }
    this.line?.stop();
    const list = match[1] ? decodeURIComponent(match[1]) : null;
    if (list !== null && LINE_LIST.test(list)) {
      this.routeLine(list);
      return;
    }
    const slugs = list !== null ? list.split(",") : this.session.slugs();
    // The side panel and the blue lamp's box stay as they were when the view opened.
    for (const slug of slugs) {
      const refused = this.session.openState(slug);
      if (refused) {
        this.page.refresh();
        this.address.tell(refused, true);
        history.replaceState(null, "", location.pathname + location.search);
        this.hide();
        return;
      }
    }
    this.list = slugs;
    this.element.hidden = false;
    this.element.focus({ preventScroll: true });
    this.show(0);
  }

  hide() {
    this.element.hidden = true;
    this.list = null;
    this.line?.stop();
    delete this.element.dataset.address;
  }

  // A line's steps on the projector (line_projector.js), fetched with the line's module when
  // a line is first projected.
  async routeLine(list) {
    this.list = null;
    this.element.hidden = false;
    this.lineRouting ??= import("./line_projector.js");
    try {
      await (await this.lineRouting).projectLine(this, list, ADDRESS);
    } catch (error) {
      console.error(error);
      this.lineRouting = null;
      this.hide();
    }
  }

  show(position) {
    this.position = Math.max(0, Math.min(this.list.length - 1, position));
    this.session.openState(this.list[this.position]);
    this.page.refresh();
    const view = JSON.parse(this.session.view());
    const [name, meaning] = (view.toolTips[this.page.layout.signals[0]] ?? "").split("\n");
    this.name.textContent = name;
    this.meaning.textContent = meaning ?? "";
    this.element.dataset.position = String(this.position + 1);
    this.element.dataset.count = String(this.list.length);
    this.element.setAttribute("aria-label", `Prezentace návěstí, ${this.position + 1} z ${this.list.length}: ${name}`);
    const [main, ...sides] = this.page.layout.signals;
    const shown = [main, ...sides.filter((id) => view.shown[id])];
    this.stage.replaceChildren(...shown.map((id) => this.signal(id).svg));
    this.fit(shown);
    this.showLamps(view);
  }

  // The signal's drawing, made once from the layout.
  signal(id) {
    let drawn = this.drawn.get(id);
    if (!drawn) {
      drawn = signalDrawing(this.page.layout, id);
      this.drawn.set(id, drawn);
    }
    return drawn;
  }

  // As large as the room above the text allows, the signals side by side.
  fit(shown) {
    const boxes = shown.map((id) => this.drawn.get(id).box);
    const gap = SIGNAL_GAP * boxes[0].w;
    const width = boxes.reduce((sum, box) => sum + box.w, gap * (boxes.length - 1));
    const height = Math.max(...boxes.map((box) => box.h));
    const room = this.stage.getBoundingClientRect();
    const scale = Math.min(room.width / width, room.height / height);
    this.stage.style.gap = `${gap * scale}px`;
    for (const [index, id] of shown.entries()) {
      const { svg: drawing } = this.drawn.get(id);
      drawing.style.width = `${boxes[index].w * scale}px`;
      drawing.style.height = `${boxes[index].h * scale}px`;
    }
  }

  showLamps(view = null) {
    if (!this.list) {
      return;
    }
    const lamps = (view ?? JSON.parse(this.session.view())).lamps;
    for (const { lamps: drawn } of this.drawn.values()) {
      for (const [id, element] of drawn) {
        element.setAttribute("visibility", lamps[id]?.lit ? "visible" : "hidden");
        element.setAttribute("data-look", String(lamps[id]?.look ?? 0));
      }
    }
  }

  key(event) {
    const line = this.line?.active ? this.line : null;
    if ((!this.list && !line) || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    const steps = { ArrowRight: 1, PageDown: 1, ArrowLeft: -1, PageUp: -1 };
    if (event.key in steps && line) {
      line.step(steps[event.key]);
    } else if (event.key in steps) {
      this.show(this.position + steps[event.key]);
    } else if (event.key === "Escape") {
      history.replaceState(null, "", location.pathname + location.search);
      this.hide();
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  }
}
