// The page: both windows built from the layout, every input sent to the logic as the event the
// layout names for it, and the panel shown after each.

import { announce, PanelView } from "./panel_view.js";
import { Ticker } from "./ticker.js";
import { WindowBuilder } from "./windows.js";

export class Page {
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
    this.tickListeners = []; // others that follow the timers: (events) => ...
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
      for (const listener of this.tickListeners) {
        listener(events);
      }
    }).start();
  }

  // Shows the session's panel again after a change that came from elsewhere than an event
  // (what the main signal's texts may name).
  refresh() {
    this.view.show(this.session.view());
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
