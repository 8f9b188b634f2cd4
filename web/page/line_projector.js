// A line on the projector (#prezentace=trat:…): its signals in a row as SVG drawn from the
// layout's figures, each with its short name and aspect beneath, the track under them and the
// cab repeater beside them, all as large as the screen allows; where the train is and what
// changed beneath. The line's module gives the steps and forms each step's line; the page
// only draws them, flashing on its own clock.

import { schematic } from "./line_schematic.js";
import { signalDrawing, svg } from "./projector.js";

// The width of a signal's column and of the distant signal's, as the line's schematic takes
// them; the room under the heads for the name and the aspect; the gap before the repeater.
const COLUMN = 150;
const LEAD = 150;
const TEXT_ROOM = 84;
const NAME_SIZE = 20;
const ASPECT_SIZE = 14;
const REPEATER_GAP = 24;
const GROUPS = { distant: "GroupBox2", signal: "GroupBox1", repeater: "GroupBox3" };

// Puts LIST ("trat:…") on PROJECTOR (projector.js): the line's module loaded the first time,
// the list refused with its sentence, or the first step shown. ADDRESS: the projector's own
// address, which another may have taken meanwhile.
export async function projectLine(projector, list, address) {
  const { element } = projector;
  element.setAttribute("aria-busy", "true");
  projector.lineLoading ??= import("./line.js").then(async ({ loadLine }) => {
    projector.line = new LineProjector(await loadLine(), projector.page.layout, {
      stage: projector.stage, headline: projector.name, text: projector.meaning, projector: element });
    return projector.line;
  });
  let line;
  try {
    line = await projector.lineLoading;
  } catch (error) {
    projector.lineLoading = null;
    throw error;
  } finally {
    element.removeAttribute("aria-busy");
  }
  // Another address meanwhile is routed on its own.
  const now = address.exec(location.hash);
  if (!now || decodeURIComponent(now[1] ?? "") !== list) {
    return;
  }
  const refused = line.open(list);
  if (refused) {
    projector.address.tell(refused, true);
    history.replaceState(null, "", location.pathname + location.search);
    projector.hide();
    return;
  }
  element.focus({ preventScroll: true });
  line.show(0);
}

export class LineProjector {
  // LINE: the line's bridge (line.js); LAYOUT: the windows' layout; ELEMENTS: the projector's
  // stage, its headline, its text beneath, and the projector itself.
  constructor(line, layout, elements) {
    this.line = line;
    this.layout = layout;
    this.elements = elements;
    this.phase = new Map(layout.timers.map((timer) => [timer.ms, true]));
    this.rateOf = new Map(layout.timers.map((timer) => [timer.event, timer.ms]));
    // The tallest of the heads, which stand on one line.
    this.headHeight = Math.max(...Object.values(GROUPS).map((id) => signalDrawing(layout, id).box.h));
    this.steps = null;
    this.lamps = []; // [{lamps: Map(id -> element), looks: {id: look}}] of the drawn signals
  }

  get active() {
    return this.steps !== null;
  }

  // The steps of the line LIST names ("trat:…"): "" then, or the sentence saying why it
  // names none.
  open(list) {
    const read = this.line.withText(list, (text) =>
      this.line.read(this.line.module._lumitrak_line_steps(this.line.pointer, text)));
    const { refused, steps } = JSON.parse(read);
    this.steps = refused === "" ? steps : null;
    return refused;
  }

  stop() {
    this.steps = null;
  }

  show(position) {
    this.position = Math.max(0, Math.min(this.steps.length - 1, position));
    const step = this.steps[this.position];
    this.line.open(step.address);
    const view = this.line.view();
    const { stage, headline, text, projector } = this.elements;
    // The texts first: the room left above them is the line's.
    headline.textContent = step.headline;
    text.textContent = step.news;
    stage.replaceChildren(this.draw(view));
    this.fit(stage.firstChild);
    projector.dataset.position = String(this.position + 1);
    projector.dataset.count = String(this.steps.length);
    projector.dataset.address = step.address;
    projector.setAttribute("aria-label", step.title);
    this.showLamps();
  }

  step(by) {
    this.show(this.position + by);
  }

  // The whole line in one drawing, its units the schematic's.
  draw(view) {
    const count = view.signals.length;
    const track = schematic(view, COLUMN, LEAD);
    const trackWidth = Number(track.getAttribute("width"));
    const columns = [];
    if (view.distant) {
      columns.push({ signal: view.distant, group: GROUPS.distant, x: LEAD / 2 });
    }
    view.signals.forEach((signal, index) => {
      columns.push({ signal, group: GROUPS.signal, x: LEAD + COLUMN * index + COLUMN / 2 });
    });
    const repeaterX = trackWidth + REPEATER_GAP + COLUMN / 2;
    if (view.repeater) {
      columns.push({ signal: view.repeater, group: GROUPS.repeater, x: repeaterX });
    }
    const { headHeight } = this;
    const width = repeaterX + COLUMN / 2;
    const height = headHeight + TEXT_ROOM + Number(track.getAttribute("height"));
    const drawing = svg("svg", { viewBox: `0 0 ${width} ${height}`, class: "projector-line",
                                 "data-signals": String(count) });
    this.lamps = [];
    for (const { signal, group, x } of columns) {
      const { svg: head, lamps, box } = signalDrawing(this.layout, group);
      head.setAttribute("x", String(x - box.w / 2));
      head.setAttribute("y", String(headHeight - box.h));
      head.setAttribute("width", String(box.w));
      head.setAttribute("height", String(box.h));
      head.dataset.name = signal.name;
      drawing.append(head, ...this.caption(signal, x, headHeight));
      this.lamps.push({ lamps, looks: Object.fromEntries(
        Object.entries(signal.panel.lamps).map(([id, lamp]) => [id, lamp.look])) });
    }
    track.setAttribute("y", String(headHeight + TEXT_ROOM));
    drawing.append(track);
    return drawing;
  }

  // The signal's short name and its aspect beneath its head, broken into lines by fit().
  caption(signal, x, top) {
    const caption = svg("text", { x, y: top, "text-anchor": "middle", "font-family": "sans-serif",
                                  class: "projector-line-caption" });
    caption.dataset.name = signal.name;
    caption.dataset.aspect = signal.aspect;
    return [caption];
  }

  // As large as the stage allows; then each caption in lines as wide as its column: the name
  // in bold, the aspect beneath.
  fit(drawing) {
    const room = this.elements.stage.getBoundingClientRect();
    drawing.style.width = `${room.width}px`;
    drawing.style.height = `${room.height}px`;
    for (const caption of drawing.querySelectorAll(".projector-line-caption")) {
      const x = caption.getAttribute("x");
      const lines = (text, size, bold) => {
        let line = null;
        for (const word of text.split(" ")) {
          const before = line?.textContent ?? "";
          if (line !== null) {
            line.textContent = `${before} ${word}`;
            if (line.getComputedTextLength() <= COLUMN - 8) {
              continue;
            }
            line.textContent = before;
          }
          line = svg("tspan", { x, dy: size * 1.2, "font-size": size, "font-weight": bold ? "bold" : "normal" });
          line.textContent = word;
          caption.append(line);
        }
      };
      lines(caption.dataset.name, NAME_SIZE, true);
      lines(caption.dataset.aspect, ASPECT_SIZE, false);
    }
  }

  // The page's timers ticked: EVENTS as the layout names them.
  tick(events) {
    for (const event of events) {
      const ms = this.rateOf.get(event);
      if (ms !== undefined) {
        this.phase.set(ms, !this.phase.get(ms));
      }
    }
    if (this.active) {
      this.showLamps();
    }
  }

  showLamps() {
    for (const { lamps, looks } of this.lamps) {
      for (const [id, element] of lamps) {
        const look = looks[id] ?? 0;
        const lit = look === 1 || (look > 1 && this.phase.get(look));
        const shown = lit ? "visible" : "hidden";
        // Written only when it changes, so that a tick touches only the lamps that flash.
        if (element.getAttribute("visibility") !== shown) {
          element.setAttribute("visibility", shown);
        }
        if (element.dataset.look !== String(look)) {
          element.dataset.look = String(look);
        }
      }
    }
  }
}
