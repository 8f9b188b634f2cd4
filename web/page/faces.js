// The windows' faces on the page: the CSS font of each face of the layout, and where each
// face's baseline falls, measured once the faces are loaded.

// The windows' faces as the page writes them: the page's cuts carry names of their own,
// which the layout gives with each family.
export class Faces {
  constructor(layout) {
    this.faces = layout.faces;
    this.pageFamilies = new Map(layout.fonts.map((font) => [font.family, font.pageFamily]));
    this.baselines = null;
  }

  face(key) {
    return this.faces[key];
  }

  css(key) {
    const face = this.faces[key];
    return `${face.weight} ${face.px}px "${this.pageFamilies.get(face.family) ?? face.family}"`;
  }

  async load() {
    await Promise.all(Object.keys(this.faces).map((key) => document.fonts.load(this.css(key), "Ág")));
    this.baselines = this.measureBaselines();
  }

  // The baseline's distance below the top of a line of text in the face.
  baseline(key) {
    return this.baselines[key];
  }

  // Where the browser puts the baseline of each face below the top of a line of text, so
  // that every text is placed with its baseline where the desktop window draws it.
  measureBaselines() {
    const probe = document.createElement("div");
    probe.style.cssText = "position:absolute;left:0;top:0;visibility:hidden;white-space:pre";
    document.body.append(probe);
    const baselines = {};
    const lines = [];
    for (const key of Object.keys(this.faces)) {
      const line = document.createElement("span");
      line.style.cssText = `position:absolute;left:0;top:0;line-height:normal;font:${this.css(key)}`;
      line.textContent = "Ág";
      const mark = document.createElement("span");
      mark.style.cssText = "display:inline-block;width:0;height:0;vertical-align:baseline";
      line.append(mark);
      probe.append(line);
      lines.push([key, line, mark]);
    }
    // Measured after all are in place: one layout for all of them.
    for (const [key, line, mark] of lines) {
      baselines[key] = mark.getBoundingClientRect().top - line.getBoundingClientRect().top;
    }
    probe.remove();
    return baselines;
  }
}
