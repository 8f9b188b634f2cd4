// Where the baseline of each face of the layout falls below the top of a line of text, reckoned
// from the page's own face files (WOFF2) by the rule Chromium lays out `line-height: normal`
// by: the ascent, descent and line gap each rounded to whole pixels, and half the gap, rounded
// down, above the ascent. The page measures the same in the browser once its faces are in,
// and moves any text placed otherwise.
import { readFileSync } from "node:fs";
import { brotliDecompressSync } from "node:zlib";

// The tables of the WOFF2 table directory's known-tag numbering that are read here.
const KNOWN_TAGS = { 1: "head", 2: "hhea", 6: "OS/2", 10: "glyf", 11: "loca" };
const ARBITRARY_TAG = 63;
// OS/2 fsSelection: the typographic metrics are the ones to use.
const USE_TYPO_METRICS = 1 << 7;

function base128(bytes, at) {
  let value = 0;
  for (let i = 0; i < 5; i += 1) {
    const byte = bytes[at.offset];
    at.offset += 1;
    value = value * 128 + (byte & 0x7f);
    if ((byte & 0x80) === 0) {
      return value;
    }
  }
  throw new Error("a WOFF2 number longer than five bytes");
}

// The font's tables by tag, as DataViews.
function tables(file) {
  const bytes = readFileSync(file);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (view.getUint32(0) !== 0x774f4632) {
    throw new Error(`${file} is no WOFF2 file`);
  }
  const count = view.getUint16(12);
  const compressed = view.getUint32(20);
  const at = { offset: 48 };
  const directory = [];
  for (let i = 0; i < count; i += 1) {
    const flags = bytes[at.offset];
    at.offset += 1;
    let tag = KNOWN_TAGS[flags & 0x3f] ?? null;
    if ((flags & 0x3f) === ARBITRARY_TAG) {
      tag = bytes.toString("latin1", at.offset, at.offset + 4);
      at.offset += 4;
    }
    const transform = flags >> 6;
    let length = base128(bytes, at);
    // glyf and loca are transformed unless their version is 3; the others when it is not 0.
    const glyphs = tag === "glyf" || tag === "loca";
    if (glyphs ? transform !== 3 : transform !== 0) {
      length = base128(bytes, at);
    }
    directory.push({ tag, length });
  }
  const data = brotliDecompressSync(bytes.subarray(at.offset, at.offset + compressed));
  const found = new Map();
  let offset = 0;
  for (const { tag, length } of directory) {
    found.set(tag, new DataView(data.buffer, data.byteOffset + offset, length));
    offset += length;
  }
  return found;
}

// The ascent, descent and line gap of the face file, in its units, and its units per em.
export function metrics(file) {
  const found = tables(file);
  const head = found.get("head");
  const hhea = found.get("hhea");
  const os2 = found.get("OS/2");
  if (head.getUint32(12) !== 0x5f0f3cf5) {
    throw new Error(`${file}: its head table is not where it should be`);
  }
  const typo = os2 && (os2.getUint16(62) & USE_TYPO_METRICS) !== 0;
  return {
    unitsPerEm: head.getUint16(18),
    ascent: typo ? os2.getInt16(68) : hhea.getInt16(4),
    descent: -(typo ? os2.getInt16(70) : hhea.getInt16(6)),
    lineGap: typo ? os2.getInt16(72) : hhea.getInt16(8),
  };
}

export function baselineAt(face, px) {
  const scale = px / face.unitsPerEm;
  const gap = Math.round(face.lineGap * scale);
  return Math.round(face.ascent * scale) + Math.floor(gap / 2);
}

// The face file of each family and weight of the faces' stylesheet (fonts/faces.css):
// "family/weight" -> file name in its folder.
export function faceFiles(css) {
  const files = new Map();
  for (const rule of css.matchAll(/@font-face\s*{([^}]*)}/g)) {
    const family = /font-family:\s*"([^"]+)"/.exec(rule[1])?.[1];
    const weight = /font-weight:\s*(\d+)/.exec(rule[1])?.[1];
    const url = /src:\s*url\(([^)]+)\)/.exec(rule[1])?.[1];
    if (family && weight && url) {
      files.set(`${family}/${weight}`, url.replace(/^["']|["']$/g, ""));
    }
  }
  return files;
}
