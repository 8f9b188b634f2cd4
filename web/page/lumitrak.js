// The web page of the simulator. It builds both windows from the layout that the desktop
// windows export (layout.json), sends every input to the signal logic (signal.mjs, compiled
// from the same C++ as the desktop program) as a named user event, and shows the panel that
// the logic gives back. Nothing here decides what a control may do or what a lamp shows.

// After a long pause (a tab in the background) the ticks still owed are delivered, less any
// whole cycles of all timers: two ticks of a timer bring its flashing lamps back to where they
// were, so a cycle is the least time in which each timer ticks an even number of times. At
// most two cycles' worth is delivered at once.
const CYCLES_AT_ONCE = 2;

const NO_WEBASSEMBLY =
  "Tento prohlížeč neumí WebAssembly, a proto v něm simulátor neběží: otevřete stránku v aktuálním prohlížeči.";
const NO_MODULE =
  "Simulátor se nepodařilo načíst: obnovte stránku, a pokud to nepomůže, otevřete ji z webového serveru.";

function showFailure(sentence) {
  document.getElementById("Form1").hidden = true;
  const failure = document.getElementById("failure");
  failure.textContent = sentence;
  failure.hidden = false;
}

// The signal logic: one session with the panel, taking events by name.
class Session {
  constructor(module) {
    this.module = module;
    this.pointer = module._lumitrak_session_new();
    this.version = null;
    this.text = null;
    this.names = new Map();
  }

  // Whether the panel took the event, and what a screen reader should hear of it, in the
  // order to speak it: [{about, text}], empty for a timer tick or a refused event.
  handle(event) {
    const m = this.module;
    const taken = m._lumitrak_session_handle(this.pointer, this.name(event));
    if (taken < 0) {
      throw new Error(`no such event: ${event}`);
    }
    return { taken: taken === 1, news: JSON.parse(m.UTF8ToString(m._lumitrak_session_news(this.pointer))) };
  }

  // The event's name in the module's memory; there are a few dozen names, each written once.
  name(event) {
    let text = this.names.get(event);
    if (text === undefined) {
      const m = this.module;
      const size = m.lengthBytesUTF8(event) + 1;
      text = m._malloc(size);
      m.stringToUTF8(event, text, size);
      this.names.set(event, text);
    }
    return text;
  }

  // The panel as JSON text, read from the module only when it has changed.
  view() {
    const version = this.module._lumitrak_session_view_version(this.pointer);
    if (version !== this.version) {
      this.version = version;
      this.text = this.module.UTF8ToString(this.module._lumitrak_session_view(this.pointer));
    }
    return this.text;
  }
}

// The windows' faces as the page writes them: the page's cuts carry names of their own,
// which the layout gives with each family.
class Faces {
  constructor(layout) {
    this.faces = layout.faces;
    this.pageFamilies = new Map(layout.fonts.map((font) => [font.family, font.pageFamily]));
    this.baselines = null;
  }

  face(key) {
    return this.faces[key];
  }

  css(key) {
    const face = this.faces[key];
    return `${face.weight} ${face.px}px "${this.pageFamilies.get(face.family) ?? face.family}"`;
  }

  async load() {
    await Promise.all(Object.keys(this.faces).map((key) => document.fonts.load(this.css(key), "Ág")));
    this.baselines = this.measureBaselines();
  }

  // The baseline's distance below the top of a line of text in the face.
  baseline(key) {
    return this.baselines[key];
  }

  // Where the browser puts the baseline of each face below the top of a line of text, so
  // that every text is placed with its baseline where the desktop window draws it.
  measureBaselines() {
    const probe = document.createElement("div");
    probe.style.cssText = "position:absolute;left:0;top:0;visibility:hidden;white-space:pre";
    document.body.append(probe);
    const baselines = {};
    const lines = [];
    for (const key of Object.keys(this.faces)) {
      const line = document.createElement("span");
      line.style.cssText = `position:absolute;left:0;top:0;line-height:normal;font:${this.css(key)}`;
      line.textContent = "Ág";
      const mark = document.createElement("span");
      mark.style.cssText = "display:inline-block;width:0;height:0;vertical-align:baseline";
      line.append(mark);
      probe.append(line);
      lines.push([key, line, mark]);
    }
    // Measured after all are in place: one layout for all of them.
    for (const [key, line, mark] of lines) {
      baselines[key] = mark.getBoundingClientRect().top - line.getBoundingClientRect().top;
    }
    probe.remove();
    return baselines;
  }
}

function place(element, box) {
  element.style.left = `${box.x}px`;
  element.style.top = `${box.y}px`;
  element.style.width = `${box.w}px`;
  element.style.height = `${box.h}px`;
}

// An element of TAG at the item's box, with the item's id when it has one.
function component(tag, item, className = "part") {
  const element = document.createElement(tag);
  element.className = className;
  place(element, item.box);
  if (item.id) {
    element.id = item.id;
  }
  return element;
}

function image(url, className) {
  const picture = document.createElement("img");
  picture.src = url;
  picture.alt = "";
  picture.draggable = false;
  if (className) {
    picture.className = className;
  }
  return picture;
}

// Builds the components of one window and keeps the elements that show the panel's state.
class WindowBuilder {
  constructor(layout, faces) {
    this.layout = layout;
    this.faces = faces;
    this.parts = new Map(); // id -> { item, element, ... }
  }

  part(id) {
    const part = this.parts.get(id);
    if (!part) {
      throw new Error(`the layout has no ${id}`);
    }
    return part;
  }

  picture(index) {
    return index === null || index === undefined ? null : this.layout.pictures[index];
  }

  text(item, content) {
    const span = document.createElement("span");
    span.className = "text";
    span.textContent = content;
    span.style.font = this.faces.css(item.face);
    if (this.faces.face(item.face).underline) {
      span.style.textDecoration = "underline";
    }
    span.style.color = item.color;
    span.style.left = `${item.textX}px`;
    span.style.top = `${Math.round(item.baseline - this.faces.baseline(item.face))}px`;
    return span;
  }

  build(items, parent) {
    for (const item of items) {
      const element = this.component(item);
      if (!element) {
        continue;
      }
      if (item.hidden) {
        element.hidden = true;
      }
      // What the desktop's screen readers do not meet (drawing, the diagram's captions).
      if (item.heard === false) {
        element.setAttribute("aria-hidden", "true");
      }
      parent.append(element);
      if (item.children) {
        this.build(item.children, element);
      }
    }
  }

  remember(item, element, extra = {}) {
    if (item.id) {
      this.parts.set(item.id, { item, element, ...extra });
    }
  }

  component(item) {
    switch (item.kind) {
      case "group": return this.group(item);
      case "lamp": return this.lamp(item);
      case "shape":
      case "decoration":
      case "picture": return this.still(item);
      case "area": return this.area(item);
      case "label": return this.label(item);
      case "link": return this.link(item);
      case "checkbox":
      case "radio": return this.selector(item);
      case "list": return this.list(item);
      case "button": return this.button(item);
      default: throw new Error(`no such kind of component: ${item.kind}`);
    }
  }

  group(item) {
    const element = component("div", item, "part group");
    element.setAttribute("role", "group");
    element.setAttribute("aria-label", item.title.trim());
    const frame = this.picture(item.image);
    if (frame) {
      element.append(image(frame));
    }
    element.append(this.text(item, item.title));
    this.remember(item, element);
    return element;
  }

  lamp(item) {
    const element = component("div", item, "part lamp");
    element.setAttribute("role", "img");
    element.setAttribute("aria-label", item.name);
    element.dataset.lit = "0";
    element.append(image(this.picture(item.image), "lit"));
    const dark = this.picture(item.darkImage);
    if (dark) {
      element.append(image(dark, "dark"));
    }
    this.remember(item, element);
    return element;
  }

  still(item) {
    const url = this.picture(item.image);
    if (!url) {
      return null;
    }
    const element = image(url, "part");
    place(element, item.box);
    if (item.name) {
      element.alt = item.name;
    }
    if (item.id) {
      element.id = item.id;
    }
    return element;
  }

  area(item) {
    const element = component("div", item);
    element.setAttribute("role", "img");
    element.setAttribute("aria-label", item.name);
    return element;
  }

  label(item) {
    const element = component("div", item);
    element.append(this.text(item, item.text));
    if (item.buddy) {
      element.id = `${item.buddy}-caption`;
    }
    this.remember(item, element);
    return element;
  }

  link(item) {
    const element = component("a", item);
    element.href = item.href;
    if (!item.href.startsWith("mailto:")) {
      element.target = "_blank";
      element.rel = "noopener";
    }
    if (item.background) {
      element.style.background = item.background;
    }
    element.append(this.text(item, item.text));
    this.remember(item, element);
    return element;
  }

  selector(item) {
    // The label is the control's whole box; the input is its indicator.
    const element = component("label", { box: item.box });
    const input = component("input", { id: item.id, box: item.indicator });
    input.type = item.kind;
    if (item.kind === "radio") {
      input.name = "side";
    }
    if (item.toolTip) {
      element.title = item.toolTip;
    }
    const caption = this.text(item, item.text);
    element.append(input, caption);
    this.remember(item, input, { wrapper: element, caption });
    return element;
  }

  list(item) {
    const element = component("div", { box: item.box });
    const select = component("select", { id: item.id, box: { x: 0, y: 0, w: item.box.w, h: item.box.h } });
    for (const text of item.items) {
      select.append(new Option(text));
    }
    select.setAttribute("aria-labelledby", `${item.id}-caption`);
    const caption = this.text(item, item.items[0]);
    element.append(select, caption);
    this.remember(item, select, { wrapper: element, caption });
    return element;
  }

  button(item) {
    const element = component("button", item);
    element.type = "button";
    element.style.backgroundImage = `url(${this.picture(item.image)})`;
    element.append(this.text(item, item.text));
    this.remember(item, element);
    return element;
  }
}

// Every value of a view by its path ("boxes.c1.checked"), so that two views compare value by
// value.
function flatten(value, path = "", into = new Map()) {
  if (value !== null && typeof value === "object") {
    for (const [key, inner] of Object.entries(value)) {
      flatten(inner, path ? `${path}.${key}` : key, into);
    }
  } else {
    into.set(path, value);
  }
  return into;
}

// Shows the panel: writes only what differs from what is shown, so that a timer tick that
// changes two lamps changes two attributes, and one that changes nothing writes nothing.
class PanelView {
  constructor(builder, windowElement) {
    this.builder = builder;
    this.window = windowElement;
    this.text = null;
    this.values = null;
  }

  // TEXT is the panel as the logic writes it.
  show(text) {
    if (text === this.text) {
      return;
    }
    const view = JSON.parse(text);
    const values = flatten(view);
    const before = this.values;
    const changed = (...paths) => before === null || paths.some((path) => before.get(path) !== values.get(path));
    const part = (id) => this.builder.part(id);

    if (changed("width")) {
      this.window.style.width = `${view.width}px`;
    }
    if (changed("enabled")) {
      this.window.inert = !view.enabled;
    }
    for (const [id, box] of Object.entries(view.boxes)) {
      if (changed(`boxes.${id}.checked`, `boxes.${id}.enabled`)) {
        this.showSelector(part(id), box.checked, box.enabled);
      }
      if (changed(`boxes.${id}.visible`)) {
        part(id).wrapper.hidden = !box.visible;
      }
    }
    for (const [id, radio] of Object.entries(view.radios)) {
      if (changed(`radios.${id}.checked`, `radios.${id}.enabled`)) {
        this.showSelector(part(id), radio.checked, radio.enabled);
      }
    }
    for (const [id, list] of Object.entries(view.lists)) {
      if (changed(`lists.${id}.index`, `lists.${id}.enabled`)) {
        const shown = part(id);
        shown.element.selectedIndex = list.index;
        shown.element.disabled = !list.enabled;
        shown.caption.textContent = shown.item.items[list.index];
        shown.caption.style.color = list.enabled ? shown.item.color : shown.item.disabledColor;
        this.sprite(shown, list.enabled ? "enabled" : "disabled");
      }
    }
    for (const [id, lamp] of Object.entries(view.lamps)) {
      if (changed(`lamps.${id}.lit`)) {
        part(id).element.dataset.lit = lamp.lit ? "1" : "0";
      }
      if (changed(`lamps.${id}.description`)) {
        part(id).element.setAttribute("aria-description", lamp.description);
      }
    }
    for (const [id, visible] of Object.entries(view.shown)) {
      if (changed(`shown.${id}`)) {
        part(id).element.hidden = !visible;
      }
    }
    for (const [id, description] of Object.entries(view.descriptions)) {
      if (changed(`descriptions.${id}`)) {
        part(id).element.setAttribute("aria-description", description);
      }
    }
    for (const [id, toolTip] of Object.entries(view.toolTips)) {
      if (changed(`toolTips.${id}`)) {
        part(id).element.title = toolTip;
      }
    }
    this.text = text;
    this.values = values;
  }

  // Everything is written again at the next showing: a control that changed itself on an
  // input the logic refused goes back to what the panel says.
  forget() {
    this.text = null;
    this.values = null;
  }

  sprite(part, key) {
    const url = this.builder.picture(part.item.sprites[key]);
    part.element.style.backgroundImage = url ? `url(${url})` : "none";
  }

  showSelector(part, checked, enabled) {
    part.element.checked = checked;
    part.element.disabled = !enabled;
    part.caption.style.color = enabled ? part.item.color : part.item.disabledColor;
    this.sprite(part, `${enabled ? "enabled" : "disabled"}${checked ? "Checked" : ""}`);
  }
}

// Says the logic's news of an event in the live region, each item as one line in order; an
// event without news leaves the region as it is, so nothing is said again.
function announce(announcer, news) {
  if (news.length > 0) {
    announcer.replaceChildren(...news.map((item) => {
      const line = document.createElement("div");
      line.textContent = item.text;
      return line;
    }));
  }
}

function gcd(a, b) {
  return b === 0 ? a : gcd(b, a % b);
}

// Ticks the logic's timers ([{event, ms}]) from one clock, in the order they fall due.
class Ticker {
  constructor(timers, tick) {
    this.timers = timers.map((timer) => ({ ...timer, ticks: 0 }));
    this.tick = tick;
    this.origin = performance.now();
    const cycleMs = this.timers.reduce((least, { ms }) => (least * 2 * ms) / gcd(least, 2 * ms), 1);
    for (const timer of this.timers) {
      timer.ticksPerCycle = cycleMs / timer.ms;
    }
  }

  start() {
    this.schedule();
  }

  due(timer) {
    return (timer.ticks + 1) * timer.ms;
  }

  schedule() {
    const next = Math.min(...this.timers.map((timer) => this.due(timer)));
    setTimeout(() => this.run(), Math.max(0, this.origin + next - performance.now()));
  }

  run() {
    const elapsed = performance.now() - this.origin;
    // Whole cycles owed beyond the most delivered at once are skipped, by every timer alike.
    const [first] = this.timers;
    const owedCycles = Math.floor((Math.floor(elapsed / first.ms) - first.ticks) / first.ticksPerCycle);
    if (owedCycles > CYCLES_AT_ONCE) {
      for (const timer of this.timers) {
        timer.ticks += (owedCycles - CYCLES_AT_ONCE) * timer.ticksPerCycle;
      }
    }
    const events = [];
    for (;;) {
      // Of ticks due together, the timer listed first comes first, as the desktop's do.
      let next = null;
      for (const timer of this.timers) {
        if (this.due(timer) <= elapsed && (next === null || this.due(timer) < this.due(next))) {
          next = timer;
        }
      }
      if (next === null) {
        break;
      }
      next.ticks += 1;
      events.push(next.event);
    }
    if (events.length > 0) {
      this.tick(events);
    }
    this.schedule();
  }
}

class Page {
  // Builds both windows, still hidden: the module may still be on its way meanwhile.
  constructor(layout, faces) {
    this.layout = layout;
    this.form1 = document.getElementById("Form1");
    this.form2 = document.getElementById("Form2");

    const [main, about] = layout.windows;
    document.title = main.title;
    this.main = new WindowBuilder(layout, faces);
    this.setUpWindow(this.form1, main, this.main);
    this.about = new WindowBuilder(layout, faces);
    const client = document.getElementById("Form2-client");
    this.setUpWindow(client, about, this.about);
    document.getElementById("Form2-caption").textContent = about.title;
    layout.tabOrder.forEach((id, index) => {
      this.main.part(id).element.tabIndex = index + 1;
    });
    this.view = new PanelView(this.main, this.form1);
    this.announcer = document.getElementById("announcer");
  }

  // Shows the panel of the logic's session and from then on takes input and ticks the timers.
  start(session) {
    this.session = session;
    this.view.show(session.view());
    this.bindInput();
    this.form1.hidden = false;
    this.main.part(this.layout.tabOrder[0]).element.focus({ focusVisible: false });
    new Ticker(this.layout.timers, (events) => {
      for (const event of events) {
        announce(this.announcer, session.handle(event).news);
      }
      this.view.show(session.view());
    }).start();
  }

  setUpWindow(element, window, builder) {
    element.style.width = `${window.w}px`;
    element.style.height = `${window.h}px`;
    element.style.background = window.background;
    element.style.font = builder.faces.css(window.face);
    builder.build(window.children, element);
  }

  // Sends one user event; the panel is shown again whether it was taken or not, so that a
  // control that changed itself on a refused event goes back.
  send(event) {
    const { taken, news } = this.session.handle(event);
    if (!taken) {
      this.view.forget();
    }
    this.view.show(this.session.view());
    announce(this.announcer, news);
    return taken;
  }

  // The part with the id in either window.
  part(id) {
    return (this.main.parts.has(id) ? this.main : this.about).part(id);
  }

  // Every control sends the events the layout names for it.
  bindInput() {
    for (const [id, events] of Object.entries(this.layout.events)) {
      if (id === this.form2.id) {
        // Escape and the close button close the dialog; the focus goes back to its opener.
        this.form2.addEventListener("close", () => {
          this.send(events.close);
          this.opener?.focus();
        });
        continue;
      }
      const { element, item } = this.part(id);
      switch (item.kind) {
        case "checkbox":
          element.addEventListener("change", () => this.send(events.toggle));
          break;
        case "radio":
          element.addEventListener("change", () => {
            if (element.checked) {
              this.send(events.choose);
            }
          });
          break;
        case "list":
          // The press on the closed list is the list's click; it comes before the list opens.
          element.addEventListener("mousedown", (event) => {
            if (event.button === 0 && !element.disabled) {
              this.send(events.clickClosed);
            }
          });
          element.addEventListener("change", () => this.send(events.chooseItem[element.selectedIndex]));
          break;
        case "button":
          // The one button opens the About window when the main window takes the click.
          element.addEventListener("click", () => {
            if (this.send(events.click)) {
              this.opener = element;
              this.form2.showModal();
              this.form2.focus();
            }
          });
          break;
        case "link":
          this.bindLink(element, events.click);
          break;
        default:
          throw new Error(`${id} is no control`);
      }
    }
    document.getElementById("Form2-close").addEventListener("click", () => this.form2.close());
  }

  bindLink(link, event) {
    link.addEventListener("click", (click) => {
      // The browser follows the link only when the window takes the click.
      if (!this.send(event)) {
        click.preventDefault();
      }
    });
    // Space opens a link as Enter does, as in the desktop's windows.
    link.addEventListener("keydown", (key) => {
      if (key.key === " " && !key.repeat) {
        key.preventDefault();
        link.click();
      }
    });
  }
}

async function start() {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    showFailure(NO_WEBASSEMBLY);
    return;
  }
  // The windows are built while the module loads and compiles.
  const layoutLoaded = fetch("layout.json").then((response) => {
    if (!response.ok) {
      throw new Error(`layout.json: ${response.status}`);
    }
    return response.json();
  });
  const moduleLoaded = import("./signal.mjs").then((signal) => signal.default());
  moduleLoaded.catch(() => {}); // reported where it is awaited
  try {
    const layout = await layoutLoaded;
    const faces = new Faces(layout);
    await faces.load();
    const page = new Page(layout, faces);
    page.start(new Session(await moduleLoaded));
  } catch (error) {
    console.error(error);
    showFailure(NO_MODULE);
  }
}

start();
