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

// The pictures are in sheets, one per device pixel ratio, of which the browser fetches the
// one for its screen: an element shows picture N by the classes "pic picN"
// (pictures/pictures.css gives each its place in the sheets), so that the same markup shows
// it however it was made.
const PICTURE = /^pic\d+$/;

// Whether the layout gives a picture: it gives none for one that paints nothing.
const drawn = (index) => index !== null && index !== undefined;

// Shows picture INDEX of the layout on ELEMENT, or none for null.
export function showPicture(element, index) {
  for (const name of [...element.classList]) {
    if (PICTURE.test(name)) {
      element.classList.remove(name);
    }
  }
  element.classList.toggle("pic", drawn(index));
  if (drawn(index)) {
    element.classList.add(`pic${index}`);
  }
}

// An element that is only the picture, filling the box of the element it is put in.
function layer(index, className) {
  const element = document.createElement("div");
  element.className = className;
  showPicture(element, index);
  return element;
}

const CANDIDATE = /url\(\s*(["']?)([^"')]+)\1\s*\)\s*([\d.]+)(?:x|dppx)/g;

// The sheets the pictures' stylesheet offers, [{url, ratio}] from the least dense, read from
// its rule for .pic: the stylesheet alone names their files (in the page as one file, it
// carries them).
export function pictureSheets() {
  for (const sheet of document.styleSheets) {
    for (const rule of sheet.cssRules) {
      const offered = rule.selectorText === ".pic" ? rule.style.backgroundImage : "";
      if (offered) {
        const base = sheet.href ?? document.baseURI;
        return [...offered.matchAll(CANDIDATE)]
          .map(([, , url, ratio]) => ({ url: new URL(url, base).href, ratio: Number(ratio) }));
      }
    }
  }
  return [];
}

// The sheet for this screen, in before the window shows: the browser picks it from the same
// candidates as the stylesheet's image-set(), so that it is fetched once.
export function loadPictures() {
  const sheet = new Image();
  sheet.srcset = pictureSheets().map(({ url, ratio }) => `${url} ${ratio}x`).join(", ");
  return sheet.decode().catch(() => {}); // a picture missing is no reason not to start
}

// The control's state is the session's: the browser brings back none of its own when the
// page is gone back to, which the windows drawn by the site's build would show as they are.
function keepNoState(control) {
  control.setAttribute("autocomplete", "off");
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

  // Takes the components in PARENT, drawn by the site's build from the same layout, instead
  // of building them anew: they are made once more aside, never shown, only to pair each with
  // the element in its place there (the same tag and id, in the same order), and every part is
  // then kept by the element shown. A text the build placed by another baseline than this
  // browser's is moved to it. Whether PARENT held the layout's components; when it held none
  // or others, nothing is taken and it is left empty.
  adopt(items, parent) {
    if (parent.childElementCount === 0) {
      return false;
    }
    const aside = document.createElement("div");
    this.build(items, aside);
    const shown = new Map(); // the element made aside -> the one shown
    const pair = (made, found) => {
      if (made.childElementCount !== found.childElementCount) {
        return false;
      }
      return [...made.children].every((child, index) => {
        const there = found.children[index];
        shown.set(child, there);
        return child.tagName === there.tagName && child.id === there.id && pair(child, there);
      });
    };
    if (!pair(aside, parent)) {
      this.parts.clear();
      parent.replaceChildren();
      return false;
    }
    for (const part of this.parts.values()) {
      for (const [key, value] of Object.entries(part)) {
        if (shown.has(value)) {
          part[key] = shown.get(value);
        }
      }
    }
    // All read before any is moved, so that the page is laid out once.
    const moved = [...shown].filter(([made, there]) =>
      made.classList.contains("text") && getComputedStyle(there).top !== made.style.top);
    for (const [made, there] of moved) {
      there.style.top = made.style.top;
    }
    return true;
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
    if (drawn(item.image)) {
      element.append(layer(item.image, "frame"));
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
    element.append(layer(item.image, "lit"));
    if (drawn(item.darkImage)) {
      element.append(layer(item.darkImage, "dark"));
    }
    this.remember(item, element);
    return element;
  }

  still(item) {
    if (!drawn(item.image)) {
      return null;
    }
    const element = component("div", item);
    showPicture(element, item.image);
    if (item.name) {
      element.setAttribute("role", "img");
      element.setAttribute("aria-label", item.name);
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
    keepNoState(input);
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
    keepNoState(select);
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
    showPicture(element, item.image);
    element.append(this.text(item, item.text));
    this.remember(item, element);
    return element;
  }
}
