// The page drawn when the site is built: the page's own scripts (page.js, which builds the
// windows with windows.js and shows the panel with panel_view.js) run under jsdom on the
// layout and show the panel of a session at its start, which the layout carries from the
// logic. The document is written out as the site's index.html, the styles the scripts gave
// the main window's elements inline in its head with the page's stylesheets, so that the
// browser draws the window before any script has run; the page then takes it as it is
// (windows.js).
//   node prerender.mjs PAGE_HTML SITE
// PAGE_HTML is the page as written (web/page/index.html); SITE the site's folder, with the
// page's scripts, stylesheets and layout.json, where index.html is written.
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

import { baselineAt, faceFiles, metrics } from "./face_baselines.mjs";
import { nameFirstRequests } from "./first_requests.mjs";
import { inlineStyles } from "./inline_styles.mjs";
import { keepStyles, startRules } from "./start_styles.mjs";

// jsdom is Debian's, found by NODE_PATH, which only require() reads.
const { JSDOM } = createRequire(import.meta.url)("jsdom");

const [pageHtml, site] = process.argv.slice(2);
if (!site) {
  console.error("usage: node prerender.mjs PAGE_HTML SITE");
  process.exit(2);
}
const read = (name) => readFileSync(join(site, name), "utf8");
const layout = JSON.parse(read("layout.json"));
const files = faceFiles(read("fonts/faces.css"));

const dom = new JSDOM(readFileSync(pageHtml, "utf8"));
const { document } = dom.window;
const styleOf = keepStyles(dom.window);
// What the page's scripts take from the browser's globals.
globalThis.document = document;
globalThis.Option = dom.window.Option;
globalThis.CustomEvent = dom.window.CustomEvent;
const pageScript = (name) => import(pathToFileURL(join(site, name)).href);
const { Faces } = await pageScript("faces.js");
const { Page } = await pageScript("page.js");

// Each face's file in the site, by the face's key.
function fileOf(key) {
  const face = layout.faces[key];
  const family = layout.fonts.find((font) => font.family === face.family)?.pageFamily ?? face.family;
  const file = files.get(`${family}/${face.weight}`);
  if (!file) {
    throw new Error(`fonts/faces.css has no face for ${key}`);
  }
  return `fonts/${file}`;
}

// The faces as the build knows them: there is no browser to load them in and measure them, so
// their baselines are reckoned from their files.
class FacesOfFiles extends Faces {
  load() {
    this.baselines = Object.fromEntries(Object.entries(layout.faces).map(([key, face]) =>
      [key, baselineAt(metrics(join(site, fileOf(key))), face.px)]));
  }
}

const faces = new FacesOfFiles(layout);
faces.load();
const page = new Page(layout, faces);
page.showStart();

// The controls' state as markup: what the scripts set is the state the markup starts with.
for (const input of document.querySelectorAll("input")) {
  input.defaultChecked = input.checked;
}
for (const select of document.querySelectorAll("select")) {
  for (const option of select.options) {
    option.defaultSelected = option.index === select.selectedIndex;
  }
}

// The About window shows only when asked for, which the page answers once it is in: it is
// built then, and the markup carries the main window alone.
const about = document.getElementById("Form2-client");
about.replaceWith(about.cloneNode(false));

const rules = startRules([page.form1], styleOf);
const elsewhere = [...document.querySelectorAll("*")]
  .filter((element) => styleOf(element) !== "" && !page.form1.contains(element));
if (elsewhere.length > 0) {
  const named = elsewhere.map((element) => element.outerHTML).join(", ");
  throw new Error(`styles written outside the main window: ${named}`);
}

// The window's own rules after the page's.
const style = inlineStyles(document, [
  "/* The main window as the page first shows it: the places and looks of its parts, written",
  "   when the site is built. */",
  ...rules,
], read, (name) => readFileSync(join(site, name)));
nameFirstRequests(document, style);
writeFileSync(join(site, "index.html"), `${dom.serialize()}\n`);
