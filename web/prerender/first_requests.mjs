// What the main window's first paint needs besides the page itself, named in the page's head
// before its styles, so that it is asked for as soon as the head is read: the pictures the
// stylesheets offer for each screen by image-set(), of which the browser fetches the one for
// its screen by the same choice. (The faces go inline with the styles.)

function preload(document, attributes) {
  const link = document.createElement("link");
  for (const [name, value] of Object.entries({ rel: "preload", ...attributes })) {
    link.setAttribute(name, value);
  }
  return link;
}

// Each image-set() of the stylesheet at HREF (read by READ) as a srcset, its files by the page.
function pictureSets(href, read) {
  const folder = href.includes("/") ? href.slice(0, href.lastIndexOf("/") + 1) : "";
  return [...read(href).matchAll(/image-set\(([^;}]*)\)/g)].map(([, offered]) =>
    [...offered.matchAll(/url\(\s*["']?([^"')]+)["']?\s*\)\s*([\d.]+x)/g)]
      .map(([, url, ratio]) => `${folder}${url} ${ratio}`).join(", "));
}

// Names them in DOCUMENT, READ reading a file of the site by its name.
export function nameFirstRequests(document, read) {
  const sheets = [...document.querySelectorAll('link[rel="stylesheet"]')];
  for (const sheet of sheets) {
    for (const srcset of pictureSets(sheet.getAttribute("href"), read)) {
      sheets[0].before(preload(document, { as: "image", imagesrcset: srcset }), "\n");
    }
  }
}
