// What the main window's first paint needs besides the page itself, named in the page's head
// before its style, so that it is asked for as soon as the head is read: the pictures the
// style offers for each screen by image-set(), of which the browser fetches the one for its
// screen by the same choice. (The faces are in the style itself.)

// Names them in DOCUMENT before STYLE, its inline style, whose addresses are from the page.
export function nameFirstRequests(document, style) {
  for (const [, offered] of style.textContent.matchAll(/image-set\(([^;}]*)\)/g)) {
    const srcset = [...offered.matchAll(/url\(\s*["']?([^"')]+)["']?\s*\)\s*([\d.]+x)/g)]
      .map(([, url, ratio]) => `${url} ${ratio}`).join(", ");
    const link = document.createElement("link");
    link.setAttribute("rel", "preload");
    link.setAttribute("as", "image");
    link.setAttribute("imagesrcset", srcset);
    style.before(link, "\n");
  }
}
