// The start of lumitrak.html, the page as one file: the page's modules, bundled into one, are
// carried gzipped in a block of the page as its other files are, at a third of their weight.
// Inflated, they run as an inline module, which the page's policy allows by its hash alone. A
// browser that cannot inflate them is told what one without modules is told.

function inflated(text) {
  const bytes = Uint8Array.from(atob(text.trim()), (character) => character.charCodeAt(0));
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Response(stream).text();
}

function tooOld(error) {
  console.error(error);
  const sentence = document.querySelector("script[nomodule]");
  if (sentence) {
    const script = document.createElement("script");
    script.textContent = sentence.textContent;
    document.body.append(script);
  }
}

try {
  const block = document.querySelector('script[type="application/gzip"][data-script]');
  inflated(block.textContent).then((text) => {
    const script = document.createElement("script");
    script.type = "module";
    script.textContent = text;
    document.body.append(script);
  }, tooOld);
} catch (error) {
  tooOld(error);
}
