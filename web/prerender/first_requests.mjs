// What the main window's first paint needs besides the stylesheets, named in the page's head
// after the faces' stylesheet, so that it is fetched with them: the face files the window's
// texts are in, and the pictures the stylesheets offer for each screen by image-set(), of
// which the browser fetches the one for its screen by the same choice.

function preload(document, attributes) {
  const link = document.createElement("link");
  for (const [name, value] of Object.entries({ rel: "preload", ...attributes })) {
    link.setAttribute(name, value);
  }
  return link;
}

// The files of the faces of the items (a window and what it holds), in the site.
function facesOf(items, fileOf, into = new Set()) {
  for (const item of items) {
    if (item.face) {
      into.add(fileOf(item.face));
    }
    facesOf(item.children ?? [], fileOf, into);
  }
  return into;
}

// Each image-set() of the stylesheet at HREF (read by READ) as a srcset, its files by the page.
function pictureSets(href, read) {
  const folder = href.includes("/") ? href.slice(0, href.lastIndexOf("/") + 1) : "";
  return [...read(href).matchAll(/image-set\(([^;}]*)\)/g)].map(([, offered]) =>
    [...offered.matchAll(/url\(\s*["']?([^"')]+)["']?\s*\)\s*([\d.]+x)/g)]
      .map(([, url, ratio]) => `${folder}${url} ${ratio}`).join(", "));
}

// Names them in DOCUMENT: WINDOW is the layout's main window, FILEOF a face's file by its key,
// READ a file of the site by its name.
export function nameFirstRequests(document, window, fileOf, read) {
  const links = [...facesOf([window], fileOf)].sort()
    .map((file) => preload(document, { href: file, as: "font", type: "font/woff2", crossorigin: "" }));
  for (const sheet of document.querySelectorAll('link[rel="stylesheet"]')) {
    for (const srcset of pictureSets(sheet.getAttribute("href"), read)) {
      links.push(preload(document, { as: "image", imagesrcset: srcset }));
    }
  }
  let last = document.querySelector('link[href="fonts/faces.css"]');
  for (const link of links) {
    last.after("\n", link);
    last = link;
  }
}
