// The track of a line drawn as a schematic under its signals: the main track, and after each
// signal that sends its train through the switches at a speed, the switch to the side track
// that the next signal stands at, and the switch back to the main track past it; the route
// each cleared signal sets drawn bold, the train as a block before the signal it runs towards.
// One column per signal, as wide as the signal's column above it.

const SVG = "http://www.w3.org/2000/svg";
const MAIN_Y = 14;
const SIDE_Y = 44;
const HEIGHT = 58;
// Where a switch starts after a signal, and its length, in a column's width.
const SWITCH = 0.15;
const LENGTH = 0.25;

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
  const speed = (signal) => /^\d+$/.test(signal?.setting ?? "");
  // A signal after one on the main track that turns to the side track stands on the side
  // track; one on the side track leaves it through its own switches.
  const side = [false];
  view.signals.forEach((signal, index) => side.push(!side[index] && speed(signal)));
  const onSide = (index) => side[index] ?? false;
  view.signals.forEach((signal, index) => {
    const x = at(index);
    const cleared = speed(signal) || signal.setting === "volno";
    const off = x + column * SWITCH;
    const y = onSide(index) ? SIDE_Y : MAIN_Y;
    if (onSide(index)) {
      // Its route leaves the side track by the switch back to the main one.
      svg.append(track([[x, SIDE_Y], [off, SIDE_Y], [off + column * LENGTH, MAIN_Y], [x + column, MAIN_Y]], cleared));
    } else if (speed(signal)) {
      // The switch to the side track, the side track past the next signal, and the switch back.
      const back = x + column * (1 + SWITCH);
      svg.append(track([[off + column * LENGTH, SIDE_Y], [back, SIDE_Y], [back + column * LENGTH, MAIN_Y]], false));
      svg.append(track([[x, MAIN_Y], [off, MAIN_Y], [off + column * LENGTH, SIDE_Y], [x + column, SIDE_Y]], cleared));
    } else if (cleared) {
      svg.append(track([[x, MAIN_Y], [x + column, MAIN_Y]], true));
    }
    svg.append(make("line", { x1: x, y1: 0, x2: x, y2: y, class: "line-mast" }));
  });
  if (view.train !== null) {
    const past = view.train >= count;
    const x = (past ? at(count - 1) + column : at(view.train)) - column * 0.45;
    const y = onSide(view.train) && !past ? SIDE_Y : MAIN_Y;
    svg.append(make("rect", { x, y: y - 7, width: column * 0.35, height: 14, rx: 3, class: "line-train" }));
  }
  return svg;
}
