// The styles the page's scripts give the window's elements, kept as they are written and
// moved into a stylesheet: the page's policy takes no style attributes in its markup. Each
// rule names the window's id, so that it outweighs every rule of the page's own stylesheet,
// as the element's own style did.

const kebab = (name) => (name.startsWith("--") ? name : name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`));

// Each element's declarations in the order written: a property written again goes last, so
// that a longhand after its shorthand still wins, as in the element's own style.
class WrittenStyle {
  constructor() {
    this.declarations = new Map();
  }

  setProperty(name, value) {
    this.declarations.delete(name);
    if (value !== "" && value !== null && value !== undefined) {
      this.declarations.set(name, String(value));
    }
  }

  getPropertyValue(name) {
    return this.declarations.get(name) ?? "";
  }

  removeProperty(name) {
    const value = this.getPropertyValue(name);
    this.declarations.delete(name);
    return value;
  }

  get cssText() {
    return [...this.declarations].map(([name, value]) => `${name}: ${value};`).join(" ");
  }
}

// Gives every HTML element of WINDOW a style that keeps what is written to it, word for word;
// the browser's parse of it is the one that counts. Gives the style of an element.
export function keepStyles(window) {
  const styles = new WeakMap();
  Object.defineProperty(window.HTMLElement.prototype, "style", {
    configurable: true,
    get() {
      let style = styles.get(this);
      if (!style) {
        const written = new WrittenStyle();
        style = new Proxy(written, {
          get: (target, key) => (typeof key !== "string" || key in target
            ? Reflect.get(target, key, target)
            : target.getPropertyValue(kebab(key))),
          set: (target, key, value) => {
            if (key === "cssText") {
              throw new Error("a style written whole is not kept; write its properties");
            }
            target.setProperty(kebab(key), value);
            return true;
          },
        });
        styles.set(this, style);
      }
      return style;
    },
  });
  return (element) => styles.get(element)?.cssText ?? "";
}

// The rules of the styles written to the elements under each of ROOTS (the roots included):
// the elements of a root written alike share a class ("st1", "st2"...), which the rule names
// under the root's id.
export function startRules(roots, styleOf) {
  const rules = [];
  let count = 0;
  for (const root of roots) {
    const classes = new Map(); // style -> class
    for (const element of [root, ...root.querySelectorAll("*")]) {
      const text = styleOf(element);
      if (text === "") {
        continue;
      }
      if (element === root) {
        rules.push(`#${root.id} { ${text} }`);
        continue;
      }
      if (!classes.has(text)) {
        count += 1;
        classes.set(text, `st${count}`);
        rules.push(`#${root.id} .${classes.get(text)} { ${text} }`);
      }
      element.classList.add(classes.get(text));
    }
  }
  return rules;
}
