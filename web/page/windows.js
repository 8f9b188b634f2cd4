// Builds the windows' components from the layout: every component at its box, in painting
// order, with its texts, pictures and what assistive technologies read.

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
export class WindowBuilder {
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
