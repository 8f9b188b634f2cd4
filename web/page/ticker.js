// The clock of the logic's timers.

// After a long pause (a tab in the background) the ticks still owed are delivered, less any
// whole cycles of all timers: two ticks of a timer bring its flashing lamps back to where they
// were, so a cycle is the least time in which each timer ticks an even number of times. At
// most two cycles' worth is delivered at once.
const CYCLES_AT_ONCE = 2;

function gcd(a, b) {
  return b === 0 ? a : gcd(b, a % b);
}

// Ticks the logic's timers ([{event, ms}]) from one clock, in the order they fall due.
export class Ticker {
  constructor(timers, tick) {
    this.timers = timers.map((timer) => ({ ...timer, ticks: 0 }));
    this.tick = tick;
    this.origin = performance.now();
    const cycleMs = this.timers.reduce((least, { ms }) => (least * 2 * ms) / gcd(least, 2 * ms), 1);
    for (const timer of this.timers) {
      timer.ticksPerCycle = cycleMs / timer.ms;
    }
  }

  start() {
    this.schedule();
  }

  due(timer) {
    return (timer.ticks + 1) * timer.ms;
  }

  schedule() {
    const next = Math.min(...this.timers.map((timer) => this.due(timer)));
    setTimeout(() => this.run(), Math.max(0, this.origin + next - performance.now()));
  }

  run() {
    const elapsed = performance.now() - this.origin;
    // Whole cycles owed beyond the most delivered at once are skipped, by every timer alike.
    const [first] = this.timers;
    const owedCycles = Math.floor((Math.floor(elapsed / first.ms) - first.ticks) / first.ticksPerCycle);
    if (owedCycles > CYCLES_AT_ONCE) {
      for (const timer of this.timers) {
        timer.ticks += (owedCycles - CYCLES_AT_ONCE) * timer.ticksPerCycle;
      }
    }
    const events = [];
    for (;;) {
      // Of ticks due together, the timer listed first comes first, as the desktop's do.
      let next = null;
      for (const timer of this.timers) {
        if (this.due(timer) <= elapsed && (next === null || this.due(timer) < this.due(next))) {
          next = timer;
        }
      }
      if (next === null) {
        break;
      }
      next.ticks += 1;
      events.push(next.event);
    }
    if (events.length > 0) {
      this.tick(events);
    }
    this.schedule();
  }
}
