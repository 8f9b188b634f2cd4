// The learning platform's SCORM 1.2 run-time, as the page in an exam's package finds and calls
// it: the API object on one of the window's parents (the platform's player page around the
// frame), else on the window that opened it, and its calls, each checked with LMSGetLastError.
// A platform that is not there or answers with an error is reported once through onFault; the
// calls go on being made, so that one that recovers keeps the rest.

// As far up the chain of parents as SCORM 1.2's own search looks.
const MOST_PARENTS = 7;

function apiOn(start) {
  let win = start;
  try {
    for (let up = 0; win && up <= MOST_PARENTS; ++up) {
      if (win.API) {
        return win.API;
      }
      if (!win.parent || win.parent === win) {
        return null;
      }
      win = win.parent;
    }
  } catch {
    // A parent of another origin is no platform this page can talk to.
  }
  return null;
}

// The platform's API for the page in WIN: its parents first, then its opener and the opener's
// parents; null when there is none.
export function findApi(win) {
  const found = apiOn(win);
  if (found) {
    return found;
  }
  try {
    return win.opener ? apiOn(win.opener) : null;
  } catch {
    return null;
  }
}

export class ScormPlatform {
  // API: the platform's object or null; ONFAULT(call, code) is called on the first fault.
  constructor(api, onFault) {
    this.api = api;
    this.onFault = onFault;
    this.faulted = false;
  }

  fault(call, code) {
    if (!this.faulted) {
      this.faulted = true;
      this.onFault(call, code);
    }
  }

  call(name, ...args) {
    if (!this.api) {
      return null;
    }
    try {
      const value = this.api[name](...args);
      const code = String(this.api.LMSGetLastError());
      if (code !== "0") {
        this.fault(name, code);
      }
      return value;
    } catch (error) {
      console.error(error);
      this.fault(name, "exception");
      return null;
    }
  }

  initialize() {
    return this.call("LMSInitialize", "") === "true";
  }

  get(element) {
    return String(this.call("LMSGetValue", element) ?? "");
  }

  set(element, value) {
    return this.call("LMSSetValue", element, String(value)) === "true";
  }

  commit() {
    return this.call("LMSCommit", "") === "true";
  }

  finish() {
    return this.call("LMSFinish", "") === "true";
  }
}
