// The windows on a screen narrower than they are (a phone, a small browser window): each is
// scaled down as a whole to fit, keeping its proportions, and never up. The scaling is a
// transform, so that everything inside keeps its boxes and takes a touch or a click where it
// is drawn; where a window fits, nothing is scaled and it is drawn as the desktop draws it.

// How much a box of SIZE is scaled to fit ROOM (both {w, h}; a room without h leaves the
// height free): at most 1, so that nothing is ever enlarged.
export function fitScale(size, room) {
  const scales = [1, room.w / size.w];
  if (room.h !== undefined) {
    scales.push(room.h / size.h);
  }
  return size.w > 0 && size.h > 0 ? Math.min(...scales) : 1;
}

export class Fit {
  // MAIN: the main window, in DESK, which keeps its place; DIALOG: the About window.
  constructor(main, desk, dialog) {
    this.main = main;
    this.desk = desk;
    this.dialog = dialog;
  }

  // From now on at every change of the screen's width and of either window's size (the main
  // window widening for a side panel, the About window opening).
  start() {
    const update = () => this.update();
    const resized = new ResizeObserver(update);
    resized.observe(this.main);
    resized.observe(this.dialog);
    addEventListener("resize", update);
    update();
  }

  update() {
    const room = { w: document.documentElement.clientWidth, h: document.documentElement.clientHeight };
    // The main window is fitted to the width alone: the page scrolls up and down anyway.
    const size = { w: this.main.offsetWidth, h: this.main.offsetHeight };
    const scale = fitScale(size, { w: room.w });
    const fitted = scale < 1;
    this.main.classList.toggle("fitted", fitted);
    this.main.style.transform = fitted ? `scale(${scale})` : "";
    // The room the window's box takes is what it is drawn in.
    this.desk.style.height = fitted ? `${size.h * scale}px` : "";

    // The About window is fitted as a whole, in the middle of the screen.
    const dialog = { w: this.dialog.offsetWidth, h: this.dialog.offsetHeight };
    const dialogScale = fitScale(dialog, room);
    const dialogFitted = dialogScale < 1;
    this.dialog.classList.toggle("fitted", dialogFitted);
    this.dialog.style.transform = dialogFitted
      ? `translate(${(room.w - dialog.w * dialogScale) / 2}px, ${(room.h - dialog.h * dialogScale) / 2}px) scale(${dialogScale})`
      : "";
  }
}
