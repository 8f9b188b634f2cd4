// Makes the exam's default SCORM 1.2 package beside the site, as the page's "Pro učitele"
// panel makes one: the parts from the learning core (scorm_parts), the page as one file, and
// the zip by the page's own scorm_package.js with Debian's JSZip.
//
//   NODE_PATH=/usr/share/nodejs node web/single_file/make_scorm_package.mjs SCORM_PARTS
//       LUMITRAK_HTML SCORM_PACKAGE_JS OUTPUT_DIR
//
// It writes OUTPUT_DIR/<the package's file name>, alone in the folder, and prints its weight.
import { execFileSync } from "node:child_process";
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const [tool, onePage, packageScript, output] = process.argv.slice(2);
if (!output) {
  console.error("usage: make_scorm_package.mjs SCORM_PARTS LUMITRAK_HTML SCORM_PACKAGE_JS OUTPUT_DIR");
  process.exit(2);
}
const JSZip = createRequire(import.meta.url)("jszip");
const { makePackage } = await import(pathToFileURL(packageScript).href);
const parts = JSON.parse(execFileSync(tool, { encoding: "utf8" }));
const bytes = await makePackage(JSZip, parts, readFileSync(onePage, "utf8"));
mkdirSync(output, { recursive: true });
for (const name of readdirSync(output)) {
  if (name !== parts.fileName) {
    rmSync(join(output, name), { force: true });
  }
}
writeFileSync(join(output, parts.fileName), bytes);
console.log(`${parts.fileName}: ${(bytes.length / 1024).toFixed(1)} KB`);
