// The track of a line drawn as a schematic under its signals, from the line's track plan
// (lineViewJson's "track"): the main track, each stretch from one signal to the next with the
// switch between the tracks and its speed, the route a signal clears drawn bold, each
// signal's mast down to the track it stands on, and the train as a block before the signal
// it runs towards. One column per signal, as wide as the signal's column above it.

const SVG = "http://www.w3.org/2000/svg";
const LEVEL = { main: 14, side: 44 };
const HEIGHT = 58;
// Where a switch starts after a signal, and how far it runs, as parts of the stretch: the
// desktop's schematic draws its switches in the same proportions.
const SWITCH = 0.15;
const LENGTH = 0.25;

function make(name, attributes) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) {
    element.setAttribute(key, String(value));
  }
  return element;
}

// VIEW: the line's view (lineViewJson); COLUMN: the width of a signal's column; LEAD: the
// width before the first main signal's column (the distant signal's, or none).
export function schematic(view, column, lead) {
  const { stretches, train } = view.track;
  const count = stretches.length;
  const width = lead + column * (count + 1);
  const svg = make("svg", { class: "line-schematic", width, height: HEIGHT, viewBox: `0 0 ${width} ${HEIGHT}` });
  svg.setAttribute("aria-hidden", "true");
  const at = (index) => lead + column * index + column / 2;
  svg.append(make("line", { x1: 0, y1: LEVEL.main, x2: width, y2: LEVEL.main, class: "line-track" }));
  stretches.forEach((stretch, index) => {
    const from = at(index);
    const to = index + 1 < count ? at(index + 1) : width;
    const start = from + (to - from) * SWITCH;
    const end = start + (to - from) * LENGTH;
    const points = stretch.from === stretch.to
      ? [[from, LEVEL[stretch.from]], [to, LEVEL[stretch.to]]]
      : [[from, LEVEL[stretch.from]], [start, LEVEL[stretch.from]], [end, LEVEL[stretch.to]], [to, LEVEL[stretch.to]]];
    svg.append(make("polyline", {
      points: points.map(([x, y]) => `${x},${y}`).join(" "),
      class: stretch.route ? "line-track line-route" : "line-track",
    }));
    if (stretch.speed !== "") {
      const label = make("text", { x: end + 4, y: (LEVEL.main + LEVEL.side) / 2 + 4, class: "line-speed", "font-size": 12 });
      label.textContent = stretch.speed;
      svg.append(label);
    }
  });
  const mast = (x, level) => make("line", { x1: x, y1: 0, x2: x, y2: LEVEL[level], class: "line-mast" });
  if (view.distant !== null) {
    svg.append(mast(lead / 2, "main"));
  }
  stretches.forEach((stretch, index) => svg.append(mast(at(index), stretch.from)));
  if (view.train !== null && train !== undefined) {
    const x = (view.train < count ? at(view.train) : width) - column * 0.45;
    svg.append(make("rect", { x, y: LEVEL[train] - 7, width: column * 0.35, height: 14, rx: 3, class: "line-train" }));
  }
  return svg;
}
