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
  // A version found while this page was loading is told of when asked.
  workers.controller?.postMessage(ASK);
  const register = () =>
    workers.register("./sw.js").catch((error) => console.warn("The page is not kept offline:", error));
  if (document.readyState === "complete") {
    register();
  } else {
    window.addEventListener("load", register, { once: true });
  }
}
