// The bridge to the signal logic compiled to WebAssembly (signal.mjs): one session with the
// panel, taking user events by their names and giving back the panel and the news as JSON.

export class Session {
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
    const news = JSON.parse(m.UTF8ToString(m._lumitrak_session_news(this.pointer)));
    return { taken: taken === 1, news };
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

  // The main signal's lamps in the paper form, "s1:slow s5:steady".
  mainLamps() {
    return this.module.UTF8ToString(this.module._lumitrak_session_main_lamps(this.pointer));
  }

  // LAMPSONLY while a learning question is open: the main signal's texts then name no aspect.
  setNaming(lampsOnly) {
    this.module._lumitrak_session_set_naming(this.pointer, lampsOnly ? 1 : 0);
  }

  // The link to the state shown, as the address's fragment: "navest=volno&panel=predvest".
  link() {
    return this.module.UTF8ToString(this.module._lumitrak_session_link(this.pointer));
  }

  // Starts afresh in the state the fragment names; "" then, or the sentence saying why the
  // address names none (and the panel is the start's).
  openLink(fragment) {
    return this.opened(fragment, this.module._lumitrak_session_open_link);
  }

  // Starts afresh in the state the slug names, with the side panel as shown now; "" then, or
  // the sentence saying why there is none (and the panel is the start's).
  openState(slug) {
    return this.opened(slug, this.module._lumitrak_session_open_state);
  }

  // Gives OPEN the text in the module's memory, and its sentence back.
  opened(given, open) {
    const m = this.module;
    const size = m.lengthBytesUTF8(given) + 1;
    const text = m._malloc(size);
    m.stringToUTF8(given, text, size);
    const sentence = m.UTF8ToString(open(this.pointer, text));
    m._free(text);
    this.version = null; // a fresh session counts its views anew
    return sentence;
  }

  // The slugs of the states, in the table's order.
  slugs() {
    return this.module.UTF8ToString(this.module._lumitrak_session_slugs(this.pointer)).split("\n").filter(Boolean);
  }

  // What the page must write to show the panel, from what it showed last:
  // [[part, property, value], ...], the window itself as the part "".
  changes() {
    return JSON.parse(this.module.UTF8ToString(this.module._lumitrak_session_changes(this.pointer)));
  }

  // The next changes are everything: the page's controls may show otherwise than the panel.
  forget() {
    this.module._lumitrak_session_forget(this.pointer);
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
