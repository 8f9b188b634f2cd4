// The page: both windows built from the layout, or taken as the site's build drew them, every
// input sent to the logic as the event the layout names for it, and the panel shown after each.

import { inputOf } from "./early_input.js";
import { announce, PanelView } from "./panel_view.js";
import { Ticker } from "./ticker.js";
import { WindowBuilder } from "./windows.js";

export class Page {
  // Builds both windows, still hidden, or takes them as drawn in the start state: the module
  // may still be on its way meanwhile.
  constructor(layout, faces) {
    this.layout = layout;
    this.form1 = document.getElementById("Form1");
    this.form2 = document.getElementById("Form2");

    const [main, about] = layout.windows;
    document.title = main.title;
    this.main = new WindowBuilder(layout, faces);
    const drawn = this.setUpWindow(this.form1, main, this.main);
    this.about = new WindowBuilder(layout, faces);
    const client = document.getElementById("Form2-client");
    this.setUpWindow(client, about, this.about);
    document.getElementById("Form2-caption").textContent = about.title;
    layout.tabOrder.forEach((id, index) => {
      this.main.part(id).element.tabIndex = index + 1;
    });
    this.view = new PanelView(this.main, this.form1);
    // The windows show the start as the site's build drew it, or nothing of the panel yet.
    this.drawnAtStart = drawn;
    if (drawn) {
      this.view.shown(layout.startChanges);
    }
    this.announcer = document.getElementById("announcer");
    this.tickListeners = []; // others that follow the timers: (events) => ...
    this.handlers = new Map(); // id -> { type: (input) => ... }, what each control does
  }

  // The windows as the page first shows them, before the session is in (the site's build
  // draws the page so): the panel of a session at its start, the main window shown but busy.
  showStart() {
    this.view.show(this.layout.startChanges);
    this.drawnAtStart = true;
    this.form1.hidden = false;
    this.form1.setAttribute("aria-busy", "true");
  }

  // Shows the panel of the logic's session and from then on takes input and ticks the timers.
  start(session) {
    this.session = session;
    // The session reckons its changes from the start, which windows built here do not show yet.
    if (!this.drawnAtStart) {
      this.forget();
    }
    this.refresh();
    this.bindInput();
    this.form1.hidden = false;
    this.form1.removeAttribute("aria-busy");
    // A control the user went to while the page was on its way keeps the focus.
    if (document.activeElement === null || document.activeElement === document.body) {
      this.main.part(this.layout.tabOrder[0]).element.focus({ focusVisible: false });
    }
    new Ticker(this.layout.timers, (events) => {
      for (const event of events) {
        announce(this.announcer, session.handle(event).news);
      }
      this.refresh();
      for (const listener of this.tickListeners) {
        listener(events);
      }
    }).start();
  }

  // Shows the session's panel again after a change that came from elsewhere than an event
  // (what the main signal's texts may name).
  refresh() {
    this.view.show(this.session.changes());
  }

  // Everything is written again at the next showing: a control that changed itself on an
  // input the logic refused goes back to what the panel says.
  forget() {
    this.session.forget();
  }

  // Whether the window was there, drawn by the site's build, and taken as it is.
  setUpWindow(element, window, builder) {
    if (builder.adopt(window.children, element)) {
      return true;
    }
    element.style.width = `${window.w}px`;
    element.style.height = `${window.h}px`;
    element.style.background = window.background;
    element.style.font = builder.faces.css(window.face);
    builder.build(window.children, element);
    return false;
  }

  // Sends one user event; the panel is shown again whether it was taken or not, so that a
  // control that changed itself on a refused event goes back.
  send(event) {
    const { taken, news } = this.session.handle(event);
    if (!taken) {
      this.forget();
    }
    this.refresh();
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
      const handlers = this.inputHandlers(element, item, events);
      this.handlers.set(id, handlers);
      for (const [type, handle] of Object.entries(handlers)) {
        element.addEventListener(type, (event) =>
          handle({ ...inputOf(event), preventDefault: () => event.preventDefault() }));
      }
    }
    document.getElementById("Form2-close").addEventListener("click", () => this.form2.close());
  }

  // What the control does with each type of its input, { type: (input) => ... }: INPUT is
  // what early_input.js's inputOf reads of an event (the control's state as it was then).
  inputHandlers(element, item, events) {
    switch (item.kind) {
      case "checkbox":
        return { change: () => this.send(events.toggle) };
      case "radio":
        return {
          change: (input) => {
            if (input.checked) {
              this.send(events.choose);
            }
          },
        };
      case "list":
        return {
          // The press on the closed list is the list's click; it comes before the list opens.
          mousedown: (input) => {
            if (input.button === 0 && !element.disabled) {
              this.send(events.clickClosed);
            }
          },
          change: (input) => this.send(events.chooseItem[input.selectedIndex]),
        };
      case "button":
        return {
          // The one button opens the About window when the main window takes the click.
          click: () => {
            if (this.send(events.click)) {
              this.opener = element;
              this.form2.showModal();
              this.form2.focus();
            }
          },
        };
      case "link":
        return this.linkHandlers(element, events.click);
      default:
        throw new Error(`${item.id} is no control`);
    }
  }

  linkHandlers(link, event) {
    return {
      click: (input) => {
        // The browser follows the link only when the window takes the click.
        if (!this.send(event)) {
          input.preventDefault();
        }
      },
      // Space opens a link as Enter does, as in the desktop's windows.
      keydown: (input) => {
        if (input.key === " " && !input.repeat) {
          input.preventDefault();
          link.click();
        }
      },
    };
  }

  // Hands the input given before the session was in (early_input.js) to the controls, in the
  // order it came, as if it came now; the panel is then shown whole, so that every control
  // that changed itself meanwhile shows what the session says.
  takeEarlyInput(inputs) {
    for (const input of inputs) {
      this.handlers.get(input.id)?.[input.type]?.({ preventDefault() {}, ...input });
    }
    if (inputs.length > 0) {
      this.forget();
      this.refresh();
    }
  }
}
