// The main signal drawn outside the simulated window, as the window draws it: the head of the
// main group box from the layout (its lamps and the shapes around them), each lamp steady,
// dark or flashing at its rate in step with the window's timers.

import { WindowBuilder } from "./windows.js";

function overlaps(a, b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

function around(boxes) {
  const x = Math.min(...boxes.map((box) => box.x));
  const y = Math.min(...boxes.map((box) => box.y));
  const right = Math.max(...boxes.map((box) => box.x + box.w));
  const bottom = Math.max(...boxes.map((box) => box.y + box.h));
  return { x, y, w: right - x, h: bottom - y };
}

// The lamps of a signal's group box (the main signal's, GroupBox1, unless named) and what they
// stand in, from the main window's layout.
function head(layout, id = "GroupBox1") {
  const group = layout.windows[0].children.find((item) => item.id === id);
  const lamps = group.children.filter((item) => item.kind === "lamp");
  const lampBox = around(lamps.map((item) => item.box));
  const items = group.children.filter((item) => overlaps(item.box, lampBox));
  return { items, box: around(items.map((item) => item.box)) };
}

export class SignalPictures {
  // TIMERS: the layout's [{event, ms}]; a lamp flashing at ms changes at each of its ticks.
  constructor(layout, faces) {
    this.layout = layout;
    this.faces = faces;
    this.head = head(layout);
    this.heads = new Map([["GroupBox1", this.head]]);
    this.phase = new Map(layout.timers.map((timer) => [timer.ms, true]));
    this.rateOf = new Map(layout.timers.map((timer) => [timer.event, timer.ms]));
    this.pictures = new Set();
  }

  // A picture of the signal showing LAMPS ({s1: look, ...}, looks as the panel's: 0 dark,
  // 1 steady, else the flashing rate in ms), SCALE times the window's size; LABEL is what a
  // screen reader hears of it. GROUP names another signal's group box to draw: the distant
  // signal's or the cab repeater's.
  draw(lamps, scale, label, group = "GroupBox1") {
    if (!this.heads.has(group)) {
      this.heads.set(group, head(this.layout, group));
    }
    const { items, box } = this.heads.get(group);
    const outer = document.createElement("div");
    outer.className = "signal-picture";
    outer.style.width = `${Math.ceil(box.w * scale)}px`;
    outer.style.height = `${Math.ceil(box.h * scale)}px`;
    outer.setAttribute("role", "img");
    outer.setAttribute("aria-label", label);
    const inner = document.createElement("div");
    inner.className = "signal-head";
    inner.style.width = `${box.w}px`;
    inner.style.height = `${box.h}px`;
    inner.style.transform = `scale(${scale})`;
    inner.setAttribute("aria-hidden", "true");
    outer.append(inner);
    // Ids of their own, so that nothing here is taken for the window's lamps.
    const moved = items.map((item) => ({
      ...item,
      id: item.id ? `picture-${item.id}` : undefined,
      box: { ...item.box, x: item.box.x - box.x, y: item.box.y - box.y },
    }));
    const builder = new WindowBuilder(this.layout, this.faces);
    builder.build(moved, inner);
    const shown = [];
    for (const item of items.filter((each) => each.kind === "lamp")) {
      const element = builder.part(`picture-${item.id}`).element;
      element.removeAttribute("id");
      element.dataset.lamp = item.id;
      element.dataset.look = String(lamps[item.id] ?? 0);
      shown.push(element);
    }
    for (const element of inner.querySelectorAll("[id]")) {
      element.removeAttribute("id");
    }
    const picture = { outer, lamps: shown };
    this.light(picture);
    this.pictures.add(picture);
    return outer;
  }

  // Forgets the pictures no longer on the page.
  prune() {
    for (const picture of this.pictures) {
      if (!picture.outer.isConnected) {
        this.pictures.delete(picture);
      }
    }
  }

  light(picture) {
    for (const element of picture.lamps) {
      const look = Number(element.dataset.look);
      const lit = look === 1 || (look > 1 && this.phase.get(look));
      // Written only when it changes, so that a tick touches only the lamps that flash.
      if (element.dataset.lit !== (lit ? "1" : "0")) {
        element.dataset.lit = lit ? "1" : "0";
      }
    }
  }

  // The window's timers ticked: EVENTS as the layout names them.
  tick(events) {
    let changed = false;
    for (const event of events) {
      const ms = this.rateOf.get(event);
      if (ms !== undefined) {
        this.phase.set(ms, !this.phase.get(ms));
        changed = true;
      }
    }
    if (changed) {
      this.prune();
      for (const picture of this.pictures) {
        this.light(picture);
      }
    }
  }
}
