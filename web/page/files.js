// Where the page's files come from. Served, each is fetched beside the page, as ever. In
// lumitrak.html, the page as one file that opens from the disk (web/single_file/), each is a
// block of the page itself, gzipped and in base64, inflated when first asked for; the modules'
// scripts are then bundled into the page's one script, so the imports here need no file.

// The files read through here, which lumitrak.html carries; its build reads this line.
export const FILES = ["layout.json", "signal.wasm", "learning.wasm", "line.wasm"];

// The block carrying NAME in lumitrak.html; null on the served page.
function block(name) {
  return document.querySelector(`script[type="application/gzip"][data-file="${CSS.escape(name)}"]`);
}

// Whether the page carries its files itself: then it is no site, registers no service worker
// and fetches nothing.
export const carried = document.querySelector('script[type="application/gzip"][data-file]') !== null;

async function inflate(text) {
  const bytes = Uint8Array.from(atob(text.trim()), (character) => character.charCodeAt(0));
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Response(stream).arrayBuffer();
}

// NAME's bytes from its block; null when the page carries no such block.
async function carriedBytes(name) {
  const found = block(name);
  return found ? inflate(found.textContent) : null;
}

export async function layout() {
  const bytes = await carriedBytes("layout.json");
  if (bytes) {
    return JSON.parse(new TextDecoder().decode(bytes));
  }
  const response = await fetch("layout.json");
  if (!response.ok) {
    throw new Error(`layout.json: ${response.status}`);
  }
  return response.json();
}

// The options of a module's factory: served, it fetches its .wasm itself.
async function moduleOptions(wasm) {
  const wasmBinary = await carriedBytes(wasm);
  return wasmBinary ? { wasmBinary } : {};
}

// The simulator's module, started.
export async function signalModule() {
  const [{ default: createSignalModule }, options] =
    await Promise.all([import("./signal.mjs"), moduleOptions("signal.wasm")]);
  return createSignalModule(options);
}

// The learning mode's module, started; loaded only when first asked for.
export async function learningModule() {
  const [{ default: createLearningModule }, options] =
    await Promise.all([import("./learning.mjs"), moduleOptions("learning.wasm")]);
  return createLearningModule(options);
}

// The line of signals' module, started; loaded only when a line is first opened.
export async function lineModule() {
  const [{ default: createLineModule }, options] =
    await Promise.all([import("./line.mjs"), moduleOptions("line.wasm")]);
  return createLineModule(options);
}
