// Input given before the simulator's module is in. The site's build draws the main window in
// its start state, so it takes clicks, changes and keys at once, while nothing can answer them
// yet: each is kept as it comes, with the control's state just then, and the page hands them
// to the controls in that order when the session has started (Page.takeEarlyInput), as if they
// came then. Meanwhile a control changes as the browser changes it, and the panel the session
// shows afterwards sets it right. The page loads this first and it imports nothing, so that it
// runs as soon as it and the document are in, before the page's other scripts and the module.

// The input the page's controls answer: what the control itself does with a press or a key
// comes as a click or a change.
const TYPES = ["change", "click", "mousedown", "keydown"];
const CONTROLS = ".window input[id], .window select[id], .window button[id], .window a[id]";
// Asks the document for the one that keeps the input: lumitrak.html, the page as one file,
// runs this module first on its own and again in its bundle of the page's modules, and the
// two copies meet so.
const KEEPER = "lumitrak-early-input";

// What the page reads of an input on a control: which control, what came, and the control's
// state just after.
export function inputOf(event) {
  const control = event.target;
  return {
    id: control.id,
    type: event.type,
    button: event.button,
    key: event.key,
    repeat: event.repeat,
    checked: control.checked,
    selectedIndex: control.selectedIndex,
  };
}

// Whether the control's state is no longer the one its markup gives it.
function changed(control) {
  if (control.type === "checkbox" || control.type === "radio") {
    return control.checked !== control.defaultChecked;
  }
  if (control.options) {
    const marked = [...control.options].findIndex((option) => option.defaultSelected);
    return control.selectedIndex !== Math.max(0, marked);
  }
  return false;
}

class EarlyInput {
  constructor() {
    this.inputs = [];
    this.keep = (event) => {
      if (event.isTrusted && event.target.matches?.(CONTROLS)) {
        this.inputs.push(inputOf(event));
      }
    };
    // A control already changed from the state the markup gives it was changed before this
    // ran; in what order is not known, so they come in the windows' order.
    for (const control of document.querySelectorAll(CONTROLS)) {
      if (changed(control)) {
        this.inputs.push(inputOf({ target: control, type: "change" }));
      }
    }
    for (const type of TYPES) {
      document.addEventListener(type, this.keep, true);
    }
    document.addEventListener(KEEPER, (event) => {
      event.detail.keeper = this;
    });
  }

  // The input kept so far, in the order it came; from now on the page's own listeners answer.
  handOver() {
    for (const type of TYPES) {
      document.removeEventListener(type, this.keep, true);
    }
    return this.inputs.splice(0);
  }
}

// The one that keeps the input already, or none.
function keeper() {
  const asked = { keeper: null };
  document.dispatchEvent(new CustomEvent(KEEPER, { detail: asked }));
  return asked.keeper;
}

export const earlyInput = keeper() ?? new EarlyInput();
