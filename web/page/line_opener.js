// Opens the line window from its address (#trat=…) or from the button that lists the scenes.
// The window and the line's module are loaded only then, so that the page's first load does
// not carry them; what is asked meanwhile is done, in order, once they are in.

const LINE_ADDRESS = /^#trat=/;
const LOAD_FAILED =
  "Trať se nepodařilo načíst, simulátor však funguje dál: obnovte stránku a zkuste to znovu.";

export class LineOpener {
  // PICTURES: the main signal drawn as the window draws it (signal_picture.js).
  constructor(pictures) {
    this.pictures = pictures;
    this.section = document.getElementById("line");
    this.button = document.getElementById("line-open");
    this.window = null;
    this.loading = null;
  }

  start() {
    this.button.addEventListener("click", () => this.withWindow((window) => window.showScenes()));
    window.addEventListener("hashchange", () => this.route());
    this.route();
  }

  route() {
    if (LINE_ADDRESS.test(location.hash)) {
      this.withWindow((window) => window.openAddress(location.hash.slice(1)));
    } else if (this.window) {
      this.window.close();
    }
  }

  // Does ACTION with the line window, now or once it is in.
  withWindow(action) {
    if (this.window) {
      action(this.window);
      return;
    }
    this.section.hidden = false;
    this.section.setAttribute("aria-busy", "true");
    this.loading ??= Promise.all([import("./line_window.js"), import("./line.js")])
      .then(async ([{ LineWindow }, { loadLine }]) => {
        this.window ??= new LineWindow(await loadLine(), this.pictures, this.section);
        return this.window;
      })
      .catch((error) => {
        console.error(error);
        document.getElementById("line-notice").textContent = LOAD_FAILED;
        this.loading = null;
        return null;
      })
      .finally(() => this.section.removeAttribute("aria-busy"));
    this.loading.then((window) => window && action(window));
  }
}
