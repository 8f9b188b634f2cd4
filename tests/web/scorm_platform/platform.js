// The learning platform of the package's browser tests, as Moodle's player is: a page that
// holds the platform's SCORM 1.2 run-time (scorm-again's Scorm12API) as window.API and opens the
// package's launch page in a frame. The record is kept by the tests' server: each commit is
// posted to it, and a learner's record saved there is loaded into a new attempt before the
// package starts, as a platform gives a learner back an exam left unfinished.
//
//   platform.html?paket=ADDRESS&learner=ID&name=NAME[&fail=1][&okno=1]
//
// With fail=1 the server refuses every commit. With okno=1 the package opens in a window of its
// own, by the button "Otevřít zkoušku", as a platform set to a new window does. window.platformReady
// is true once the frame is opened or the button shown.
const query = new URLSearchParams(location.search);
const learner = query.get("learner");
const commit = `commit?learner=${encodeURIComponent(learner)}${query.get("fail") ? "&fail=1" : ""}`;

async function start() {
  const saved = await fetch(`saved?learner=${encodeURIComponent(learner)}`);
  const record = saved.ok ? await saved.json() : null;
  const api = new Scorm12API({ lmsCommitUrl: commit, logLevel: 5 });
  if (record) {
    api.loadFromJSON(record.cmi ?? record, "");
  }
  api.loadFromJSON({
    core: {
      student_id: learner,
      student_name: query.get("name"),
      entry: record?.cmi?.core?.exit === "suspend" ? "resume" : "ab-initio",
    },
  }, "");
  window.API = api;
  document.getElementById("learner").textContent = query.get("name");
  const frame = document.getElementById("sco");
  if (query.get("okno")) {
    frame.remove();
    const button = document.createElement("button");
    button.id = "open";
    button.textContent = "Otevřít zkoušku";
    button.addEventListener("click", () => window.open(query.get("paket"), "zkouska"));
    document.body.append(button);
  } else {
    frame.src = query.get("paket");
  }
  window.platformReady = true;
}

start();
