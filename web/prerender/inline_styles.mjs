// The page's stylesheets and the drawn window's rules as one style in the head: the browser
// then draws the window with the page itself, waiting for no other file. The faces' files go
// in as data: URLs (the window's texts wait for their faces); any other file a rule names
// keeps its address, now from the page's folder. The page's policy lets the style in by its
// hash, and nothing else inline.
import { createHash } from "node:crypto";
import { posix } from "node:path";

const URL_IN_RULE = /url\(\s*(["']?)([^"')]+)\1\s*\)/g;
const FACE_TYPES = { ".woff2": "font/woff2", ".woff": "font/woff", ".ttf": "font/ttf", ".otf": "font/otf" };

// The stylesheet at HREF, read by READTEXT, with the addresses of its rules from the page's
// folder and its faces carried (their files read by READBYTES).
function rebased(href, readText, readBytes) {
  const folder = posix.dirname(href);
  return readText(href).replace(URL_IN_RULE, (rule, quote, address) => {
    if (/^[a-z][a-z0-9+.-]*:/i.test(address) || address.startsWith("/")) {
      return rule;
    }
    const file = posix.normalize(posix.join(folder, address));
    const type = FACE_TYPES[posix.extname(file).toLowerCase()];
    if (type) {
      return `url(data:${type};base64,${readBytes(file).toString("base64")})`;
    }
    return `url("${file}")`;
  });
}

// The sha256 source of the policy that lets TEXT in as an inline style.
function hashSource(text) {
  return `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
}

// Puts DOCUMENT's stylesheets, in their order, and the RULES after them into one style where
// the first stylesheet was, and lets it in by its hash in the page's policy; the style.
export function inlineStyles(document, rules, readText, readBytes) {
  const sheets = [...document.querySelectorAll('link[rel="stylesheet"]')];
  if (sheets.length === 0) {
    throw new Error("the page links no stylesheet");
  }
  const text = [...sheets.map((sheet) => rebased(sheet.getAttribute("href"), readText, readBytes)),
    ...rules].join("\n");
  if (/<\/style/i.test(text)) {
    throw new Error("the page's styles cannot go inline: they hold </style");
  }
  const style = document.createElement("style");
  style.textContent = text;
  sheets[0].replaceWith(style);
  for (const sheet of sheets.slice(1)) {
    sheet.remove();
  }
  const policy = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
  const content = policy?.getAttribute("content") ?? "";
  if (!/(^|;)\s*style-src\s/.test(content)) {
    throw new Error("the page's policy has no style-src to let its style in");
  }
  policy.setAttribute("content", content.replace(/((?:^|;)\s*style-src\b[^;]*)/,
    (directive) => `${directive.trimEnd()} ${hashSource(text)}`));
  return style;
}
