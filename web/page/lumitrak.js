// The web page of the simulator, its entry: reads the layout that the desktop windows export
// (layout.json) while the signal logic (signal.mjs, compiled from the same C++ as the desktop
// program) loads, takes the windows the site's build drew from the one (or builds them) and
// runs them on the other, handing it the input given meanwhile, or shows one sentence when the
// logic cannot run; the learning mode's module (learning.mjs) only once the learner
// opens practice, the exam or the progress. Nothing on the page decides what a control may
// do, what a lamp shows or what a screen reader hears.
import { ClassReportView } from "./class_report.js";
import { earlyInput } from "./early_input.js";
import { Faces } from "./faces.js";
import * as files from "./files.js";
import { Fit } from "./fit.js";
import { LearnPanel } from "./learn_panel.js";
import { loadLearning } from "./learning.js";
import { LineOpener } from "./line_opener.js";
import { keepOffline } from "./offline.js";
import { Page } from "./page.js";
import { Projector } from "./projector.js";
import { packageSettings } from "./scorm_settings.js";
import { Session } from "./session.js";
import { SignalPictures } from "./signal_picture.js";
import { StateAddress } from "./state_address.js";
import { loadPictures } from "./windows.js";

const NO_WEBASSEMBLY =
  "Tento prohlížeč neumí WebAssembly, a proto v něm simulátor neběží: otevřete stránku v aktuálním prohlížeči.";
const NO_MODULE =
  "Simulátor se nepodařilo načíst: obnovte stránku, a pokud to nepomůže, otevřete ji z webového serveru.";

function showFailure(sentence) {
  document.getElementById("Form1").hidden = true;
  const failure = document.getElementById("failure");
  failure.textContent = sentence;
  failure.hidden = false;
}

async function start() {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    showFailure(NO_WEBASSEMBLY);
    return;
  }
  // The windows are built while the module loads and compiles.
  const layoutLoaded = files.layout();
  const moduleLoaded = files.signalModule();
  moduleLoaded.catch(() => {}); // reported where it is awaited
  try {
    const layout = await layoutLoaded;
    const faces = new Faces(layout);
    await Promise.all([faces.load(), loadPictures()]);
    const page = new Page(layout, faces);
    // Scaled down to fit a narrow screen, from before the window first shows.
    new Fit(page.form1, document.getElementById("desk"), page.form2).start();
    const session = new Session(await moduleLoaded);
    page.start(session);
    const address = new StateAddress(page, session);
    address.start();
    new Projector(page, session, address).start();
    const pictures = new SignalPictures(layout, faces);
    page.tickListeners.push((events) => pictures.tick(events));
    // The learning mode's module is loaded when the learner first asks for it.
    const learnPanel = new LearnPanel(page, () => loadLearning(session), pictures);
    learnPanel.start();
    new ClassReportView(learnPanel).start();
    // The teacher's panel, and in a SCORM package the platform's exam, are modules fetched only
    // when wanted; the page as one file makes no packages.
    const teacher = document.getElementById("learn-teacher");
    teacher.hidden = files.carried;
    teacher.addEventListener("click", async () => {
      const { TeacherPanel } = await import("./teacher_panel.js");
      new TeacherPanel(learnPanel).open();
    });
    const scormSettings = packageSettings();
    if (scormSettings !== null) {
      const { ScormExam } = await import("./scorm_exam.js");
      new ScormExam(learnPanel, scormSettings).start();
    }
    // The line of signals, its window and its module loaded when a line is first opened.
    new LineOpener(pictures).start();
    // Last, once the page is as it starts, even in a state its address names.
    page.takeEarlyInput(earlyInput.handOver());
  } catch (error) {
    console.error(error);
    showFailure(NO_MODULE);
  }
}

// A page that carries its files (as one file, or in a learning platform's package) is no site
// to keep.
if (!files.carried) {
  keepOffline(document.getElementById("update-notice"));
}
// The window the site's build drew is painted first, and the page's own work comes after
// that frame: begun before it, the work delays the first paint and gains nothing, since the
// module is still compiling. A page opened hidden paints no frame, so it starts at once.
if (document.visibilityState === "hidden") {
  start();
} else {
  requestAnimationFrame(() => setTimeout(start));
}
