// The track of a line drawn as a schematic under its signals: the main track, and after each
// signal that sends its train through the switches at a speed, the switches to the side track
// and back; the route each cleared signal sets drawn bold, the train as a block before the
// signal it runs towards. One column per signal, as wide as the signal's column above it.

const SVG = "http://www.w3.org/2000/svg";
const MAIN_Y = 14;
const SIDE_Y = 44;
const HEIGHT = 58;
// Where the switches start after a signal and end before the next, in a column's width.
const SWITCH = 0.2;

function make(name, attributes) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) {
    element.setAttribute(key, String(value));
  }
  return element;
}

function track(points, cleared) {
  return make("polyline", {
    points: points.map(([x, y]) => `${x},${y}`).join(" "),
    class: cleared ? "line-track line-route" : "line-track",
  });
}

// VIEW: the line's view (lineViewJson); COLUMN: the width of a signal's column; LEAD: the
// width before the first main signal's column (the distant signal's).
export function schematic(view, column, lead) {
  const count = view.signals.length;
  const width = lead + column * (count + 1);
  const svg = make("svg", { class: "line-schematic", width, height: HEIGHT, viewBox: `0 0 ${width} ${HEIGHT}` });
  svg.setAttribute("aria-hidden", "true");
  const at = (index) => lead + column * index + column / 2;
  svg.append(track([[0, MAIN_Y], [width, MAIN_Y]], false));
  view.signals.forEach((signal, index) => {
    const x = at(index);
    const cleared = /^\d+$/.test(signal.setting) || signal.setting === "volno";
    // A speed through the switches: the route turns to the side track and back before the next.
    const diverging = /^\d+$/.test(signal.setting);
    const from = x + column * SWITCH;
    const to = x + column * (1 - SWITCH);
    if (diverging) {
      svg.append(track([[x, MAIN_Y], [from, MAIN_Y], [from + column * SWITCH, SIDE_Y],
        [to - column * SWITCH, SIDE_Y], [to, MAIN_Y], [x + column, MAIN_Y]], cleared));
    } else if (cleared) {
      svg.append(track([[x, MAIN_Y], [x + column, MAIN_Y]], true));
    }
    svg.append(make("line", { x1: x, y1: 2, x2: x, y2: MAIN_Y, class: "line-mast" }));
  });
  if (view.train !== null) {
    const x = (view.train < count ? at(view.train) : at(count - 1) + column) - column * 0.45;
    svg.append(make("rect", { x, y: MAIN_Y - 7, width: column * 0.35, height: 14, rx: 3, class: "line-train" }));
  }
  return svg;
}
