// Shows the panel that the signal logic gives back, and says its news in the live region.

import { showPicture } from "./windows.js";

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
export class PanelView {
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

  // TEXT is the panel the windows show already, as the site's build drew them: the next
  // showing writes only what differs from it.
  shown(text) {
    this.text = text;
    this.values = flatten(JSON.parse(text));
  }

  // Everything is written again at the next showing: a control that changed itself on an
  // input the logic refused goes back to what the panel says.
  forget() {
    this.text = null;
    this.values = null;
  }

  sprite(part, key) {
    showPicture(part.element, part.item.sprites[key]);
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
export function announce(announcer, news) {
  if (news.length > 0) {
    announcer.replaceChildren(...news.map((item) => {
      const line = document.createElement("div");
      line.textContent = item.text;
      return line;
    }));
  }
}
