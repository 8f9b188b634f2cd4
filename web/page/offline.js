// Keeps the page working offline: registers its service worker (sw.js) once the page has
// loaded, so that it takes nothing from the first paint, and says once when a new version of
// the page has been put on the server, which the next load of the page brings. The page goes on
// as it is meanwhile. Opened from the disk there is no worker.
const NEW_VERSION = "lumitrak:new-version";
const ASK = "lumitrak:behind?";
const NOTICE = "Je k dispozici nová verze simulátoru; použije se při příštím načtení stránky.";

export function keepOffline(notice) {
  const workers = navigator.serviceWorker;
  if (!workers || !/^https?:$/.test(location.protocol)) {
    return;
  }
  workers.addEventListener("message", (event) => {
    if (event.data === NEW_VERSION && notice.hidden) {
      notice.textContent = NOTICE;
      notice.hidden = false;
    }
  });
  // The worker that serves this page knows which version it was loaded with and which one is
  // the newest: asked once the page is registered, for a version installed while the page was
  // loading, and whenever the browser has installed another.
  const ask = () => workers.controller?.postMessage(ASK);
  const watch = (worker) =>
    worker?.addEventListener("statechange", () => {
      if (worker.state === "installed") {
        ask();
      }
    });
  const register = () =>
    workers.register("./sw.js").then(
      (registration) => {
        ask();
        watch(registration.installing);
        registration.addEventListener("updatefound", () => watch(registration.installing));
      },
      (error) => console.warn("The page is not kept offline:", error),
    );
  if (document.readyState === "complete") {
    register();
  } else {
    window.addEventListener("load", register, { once: true });
  }
}
