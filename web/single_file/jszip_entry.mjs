// JSZip from Debian's package as one ES module for the page's "Pro učitele" panel: the site's
// build bundles it with esbuild (its browser build is not in the package). Its streams for
// Node are left out: the page makes its zips whole.
import JSZip from "jszip/lib/index.js";

export default JSZip;
