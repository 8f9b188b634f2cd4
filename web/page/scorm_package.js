// The exam's SCORM 1.2 package as a zip: the manifest and the launch page, the page as one file
// carrying the package's settings in a block of its own. The learning module gives the parts
// (its file's name, the manifest, the settings); the zip is JSZip's. Used by the "Pro učitele"
// panel and by the site's build, which makes the default package under Node.

// The id of the block that makes the page a package's exam.
export const SETTINGS_BLOCK = "lumitrak-scorm";

// PAGE, the page as one file, carrying SETTINGS (JSON with no "<").
export function withSettings(page, settings) {
  const end = page.lastIndexOf("</body>");
  if (end < 0 || settings.includes("<")) {
    throw new Error("the page as one file cannot carry the package's settings");
  }
  const block = `<script type="application/json" id="${SETTINGS_BLOCK}">${settings}</script>\n`;
  return page.slice(0, end) + block + page.slice(end);
}

// The zip's bytes, of PARTS as the learning module writes them ({launch, manifestFile,
// manifest, settings}) and PAGE, with JSZIP the library's class. No time stamps of the moment:
// the same parts make the same zip.
export function makePackage(JSZip, parts, page) {
  const zip = new JSZip();
  const date = new Date(Date.UTC(2000, 0, 1));
  zip.file(parts.manifestFile, parts.manifest, { date });
  zip.file(parts.launch, withSettings(page, parts.settings), { date });
  return zip.generateAsync({ type: "uint8array", compression: "DEFLATE",
                             compressionOptions: { level: 9 } });
}
