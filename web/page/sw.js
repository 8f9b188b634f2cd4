// The page's service worker: keeps every file of the site, so that after the first visit the
// page opens with no network, and keeps each open page on the version it was loaded with.
// A version is the site as one build made it, kept in a cache named by the build's hash. A new
// one is fetched in the background once the browser finds this script changed; the page loaded
// next is the new version, while the pages already open go on with theirs (told, when they ask,
// that a new one is there) - a lesson is never served half of one version and half of another. Files are
// taken from a version's cache first; a version no open page uses is deleted.
"use strict";

// Written by the site's build (web/site_worker.py): the build's hash, every file of the site
// with the SHA-256 of its content, and the files kept only once a page has asked for them.
const SITE = { version: "", files: {}, onDemand: [] };

const VERSION_PREFIX = "lumitrak-site-";
const CACHE = VERSION_PREFIX + SITE.version;
// Which version was installed last ("newest"), and which one each open page was loaded with.
const BOOK = "lumitrak-pages";
const NEWEST = "newest";
// Longer than any page takes from its address to its first script.
const LOADING_MS = 60000;
// How often the loads of pages look for versions to delete.
const PRUNE_MS = 30000;
// What a page and the worker say to each other.
const NEW_VERSION = "lumitrak:new-version";
const ASK = "lumitrak:behind?";

// Kept in memory while the worker runs, as asking the caches for them on every file would slow
// each load: the version of each page (which never changes for a page), the caches opened, and
// when versions were last looked for to delete. Everything is in the caches as well.
const pageVersions = new Map();
const opened = new Map();
const pruning = { last: 0 };

function open(name) {
  if (!opened.has(name)) {
    opened.set(name, caches.open(name));
  }
  return opened.get(name);
}

function bookKey(name) {
  return new URL(`${BOOK}/${encodeURIComponent(name)}`, self.registration.scope).href;
}

// Each entry is a version and when it was written.
async function written(name) {
  const kept = await (await open(BOOK)).match(bookKey(name));
  return kept ? (await kept.text()).split(" ")[0] : undefined;
}

async function write(name, version) {
  await (await open(BOOK)).put(bookKey(name), new Response(`${version} ${Date.now()}`));
}

// The newest version is written by whichever worker installed it, so it is always read back.
async function newest() {
  return (await written(NEWEST)) ?? SITE.version;
}

async function versionOf(page) {
  if (!pageVersions.has(page)) {
    const version = await written(page);
    if (version === undefined) {
      return undefined;
    }
    pageVersions.set(page, version);
  }
  return pageVersions.get(page);
}

function setVersion(page, version) {
  pageVersions.set(page, version);
  return write(page, version);
}

async function digest(response) {
  const hash = await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(hash), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// A file with that content in the cache of another version, which needs no download.
async function keptElsewhere(path, hash) {
  for (const name of await caches.keys()) {
    if (name.startsWith(VERSION_PREFIX) && name !== CACHE) {
      const kept = await (await open(name)).match(path);
      if (kept && (await digest(kept)) === hash) {
        return kept;
      }
    }
  }
  return undefined;
}

// Every file, checked against the build's hash: a server holding half of one version and half
// of another gives no version at all, and the browser tries again on a later visit.
async function store(cache, path, hash) {
  const kept = await keptElsewhere(path, hash);
  if (kept) {
    await cache.put(path, kept);
    return;
  }
  if (SITE.onDemand.includes(path)) {
    return;
  }
  // Asked of the server again, so that no older copy in the browser's own cache slips in.
  const response = await fetch(path, { cache: "no-cache" });
  if (!response.ok || (await digest(response)) !== hash) {
    throw new Error(`${path} is not the file of version ${SITE.version}`);
  }
  await cache.put(path, response);
}

async function tellIfBehind(page) {
  const version = await versionOf(page.id);
  if (version !== undefined && version !== (await newest())) {
    page.postMessage(NEW_VERSION);
  }
}

async function install() {
  const cache = await open(CACHE);
  try {
    await Promise.all(Object.entries(SITE.files).map(([path, hash]) => store(cache, path, hash)));
  } catch (error) {
    opened.delete(CACHE);
    await caches.delete(CACHE);
    throw error;
  }
  // The open pages ask once they see this worker installed.
  await write(NEWEST, SITE.version);
}

// Deletes the versions no open page uses but the newest, and what is written of pages closed.
// A page being loaded is written down before it opens, so what is young is kept. Nothing is
// deleted while a version is being installed, whose cache is not yet written down as the newest.
async function prune() {
  if (self.registration.installing) {
    return;
  }
  pruning.last = Date.now();
  const openPages = new Set((await self.clients.matchAll({ includeUncontrolled: true })).map((c) => c.id));
  const used = new Set([await newest()]);
  const book = await open(BOOK);
  for (const key of await book.keys()) {
    const name = decodeURIComponent(new URL(key.url).pathname.split("/").pop());
    const [version, time] = (await (await book.match(key)).text()).split(" ");
    if (name === NEWEST || openPages.has(name) || Date.now() - Number(time) < LOADING_MS) {
      used.add(version);
    } else {
      pageVersions.delete(name);
      await book.delete(key);
    }
  }
  for (const name of await caches.keys()) {
    if (name.startsWith(VERSION_PREFIX) && !used.has(name.slice(VERSION_PREFIX.length))) {
      opened.delete(name);
      await caches.delete(name);
    }
  }
}

async function activate() {
  // The page of a first visit came from the server as this version; from now on its files
  // come from here.
  const pages = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
  for (const page of pages) {
    if ((await versionOf(page.id)) === undefined) {
      await setVersion(page.id, SITE.version);
    }
  }
  await self.clients.claim();
  await prune();
}

async function respond(event, path) {
  // A page being loaded is the newest version; a file a page asks for is of the page's own.
  const navigation = event.request.mode === "navigate";
  const version = navigation ? await newest() : ((await versionOf(event.clientId)) ?? (await newest()));
  if (navigation && event.resultingClientId) {
    event.waitUntil(setVersion(event.resultingClientId, version));
    if (Date.now() - pruning.last > PRUNE_MS) {
      event.waitUntil(prune());
    }
  }
  const cache = await open(VERSION_PREFIX + version);
  const kept = await cache.match(path);
  if (kept) {
    return kept;
  }
  const response = await fetch(event.request);
  if (version === SITE.version && SITE.onDemand.includes(path) && response.status === 200) {
    event.waitUntil(cache.put(path, response.clone()));
  }
  return response;
}

self.addEventListener("install", (event) => event.waitUntil(install()));
self.addEventListener("activate", (event) => event.waitUntil(activate()));

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  const scope = new URL(self.registration.scope);
  if (event.request.method !== "GET" || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) {
    return;
  }
  let path = decodeURIComponent(url.pathname.slice(scope.pathname.length));
  if (path === "" || path.endsWith("/")) {
    path += "index.html";
  }
  event.respondWith(respond(event, path));
});

self.addEventListener("message", (event) => {
  if (event.data === ASK && event.source) {
    event.waitUntil(tellIfBehind(event.source));
  }
});
