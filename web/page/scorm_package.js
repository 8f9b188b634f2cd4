// The exam's SCORM 1.2 package as a zip: the manifest and the launch page, the page as one file
// carrying the package's settings in a block of its own. The learning module gives the parts
// (the files' names, the identifier, the title, the pass mark, the settings); here they are
// written as the manifest's XML, and the zip is JSZip's. Used by the "Pro učitele" panel and by
// the site's build, which makes the default package under Node.

import { SETTINGS_BLOCK } from "./scorm_settings.js";

// PAGE, the page as one file, carrying SETTINGS (JSON with no "<").
export function withSettings(page, settings) {
  const end = page.lastIndexOf("</body>");
  if (end < 0 || settings.includes("<")) {
    throw new Error("the page as one file cannot carry the package's settings");
  }
  const block = `<script type="application/json" id="${SETTINGS_BLOCK}">${settings}</script>\n`;
  return page.slice(0, end) + block + page.slice(end);
}

function xml(text) {
  return String(text).replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[c]);
}

// imsmanifest.xml of PARTS: one organization, one item with the pass mark as its mastery score,
// one resource, a SCO, launching the page and listing every file of the package but the manifest.
export function manifest(parts) {
  const title = xml(parts.title);
  return `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="${xml(parts.identifier)}" version="1.0"
          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="organizace">
    <organization identifier="organizace">
      <title>${title}</title>
      <item identifier="zkouska" identifierref="stranka" isvisible="true">
        <title>${title}</title>
        <adlcp:masteryscore>${xml(parts.masteryScore)}</adlcp:masteryscore>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="stranka" type="webcontent" adlcp:scormtype="sco" href="${xml(parts.launch)}">
      <file href="${xml(parts.launch)}"/>
    </resource>
  </resources>
</manifest>
`;
}

// The zip's bytes, of PARTS as the learning module writes them ({launch, manifestFile,
// identifier, title, masteryScore, settings}) and PAGE, with JSZIP the library's class. No time stamps of the moment:
// the same parts make the same zip.
export function makePackage(JSZip, parts, page) {
  const zip = new JSZip();
  const date = new Date(Date.UTC(2000, 0, 1));
  zip.file(parts.manifestFile, manifest(parts), { date });
  zip.file(parts.launch, withSettings(page, parts.settings), { date });
  return zip.generateAsync({ type: "uint8array", compression: "DEFLATE",
                             compressionOptions: { level: 9 } });
}
