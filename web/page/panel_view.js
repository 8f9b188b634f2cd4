// Shows the panel that the signal logic gives back, and says its news in the live region.

import { showPicture } from "./windows.js";

// Shows the panel: writes the changes the logic gives, [part, property, value] each, so that a
// timer tick that changes two lamps changes two attributes, and one that changes nothing
// writes nothing. A selector's picture and caption follow both its state and whether it is
// enabled, so they are drawn once both of a batch's changes are in.
export class PanelView {
  constructor(builder, windowElement) {
    this.builder = builder;
    this.window = windowElement;
    this.values = new Map(); // "c1.checked" -> the value shown
  }

  show(changes) {
    const selectors = new Set();
    for (const [id, property, value] of changes) {
      this.values.set(`${id}.${property}`, value);
      if (id === "") {
        if (property === "width") {
          this.window.style.width = `${value}px`;
        } else if (property === "enabled") {
          this.window.inert = !value;
        }
        continue;
      }
      const shown = this.builder.part(id);
      switch (property) {
        case "checked":
        case "enabled":
        case "index":
          selectors.add(id);
          break;
        case "visible":
          (shown.wrapper ?? shown.element).hidden = !value;
          break;
        case "lit":
          shown.element.dataset.lit = value ? "1" : "0";
          break;
        case "description":
          shown.element.setAttribute("aria-description", value);
          break;
        case "toolTip":
          shown.element.title = value;
          break;
      }
    }
    for (const id of selectors) {
      this.showSelector(id);
    }
  }

  // CHANGES are what the windows show already, as the site's build drew them.
  shown(changes) {
    for (const [id, property, value] of changes) {
      this.values.set(`${id}.${property}`, value);
    }
  }

  sprite(part, key) {
    showPicture(part.element, part.item.sprites[key]);
  }

  showSelector(id) {
    const part = this.builder.part(id);
    const enabled = this.values.get(`${id}.enabled`);
    const index = this.values.get(`${id}.index`);
    part.caption.style.color = enabled ? part.item.color : part.item.disabledColor;
    if (index !== undefined) {
      part.element.selectedIndex = index;
      part.element.disabled = !enabled;
      part.caption.textContent = part.item.items[index];
      this.sprite(part, enabled ? "enabled" : "disabled");
      return;
    }
    const checked = this.values.get(`${id}.checked`);
    part.element.checked = checked;
    part.element.disabled = !enabled;
    this.sprite(part, `${enabled ? "enabled" : "disabled"}${checked ? "Checked" : ""}`);
  }
}

// Says the logic's news of an event in the live region, each item as one line in order; an
// event without news leaves the region as it is, so nothing is said again.
export function announce(announcer, news) {
  if (news.length > 0) {
    announcer.replaceChildren(...news.map((item) => {
      const line = document.createElement("div");
      line.textContent = item.text;
      return line;
    }));
  }
}
