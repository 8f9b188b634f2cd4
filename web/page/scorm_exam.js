// The exam of a SCORM 1.2 package on the learning platform: the page carries the package's
// settings, and on its start takes the exam the learning module draws for the platform's
// learner, resumed where the learner left it. Each answer goes to the platform as it is given:
// an interaction, the answers so far (cmi.suspend_data) and the open question's number; at the
// end the score, the status and the time, then the platform is told the exam is over. What is
// written comes from the learning module; without a platform, or with one that refuses, the
// learner is told in one sentence and the exam goes on, its sheet printed or saved at the end.
import { findApi, ScormPlatform } from "./scorm.js";

function secondsOfDay(date) {
  return date.getHours() * 3600 + date.getMinutes() * 60 + date.getSeconds();
}

export class ScormExam {
  // PANEL: the learning panel, which asks the exam's questions; SETTINGS: the package's.
  constructor(panel, settings) {
    this.panel = panel;
    this.settings = settings;
    this.connected = false; // between LMSInitialize and LMSFinish
    this.given = 0; // answers of the exam so far
    this.sentences = null;
    this.platform = null;
  }

  start() {
    this.notice = document.createElement("p");
    this.notice.id = "scorm-notice";
    this.notice.className = "learn-notice";
    this.notice.setAttribute("role", "alert");
    this.notice.hidden = true;
    this.panel.body.before(this.notice);
    // The exam alone: practice and other exams are not the platform's to record.
    document.getElementById("learn-bar").hidden = true;
    this.platform = new ScormPlatform(findApi(window), () => this.tell(this.sentences?.platformFault));
    this.panel.examWatchers.push(this);
    window.addEventListener("pagehide", () => this.leave());
    this.panel.withLearning(() => this.begin());
  }

  tell(sentence) {
    if (sentence && this.notice.hidden) {
      this.notice.textContent = sentence;
      this.notice.hidden = false;
      this.panel.say(sentence);
    }
  }

  begin() {
    const platform = this.platform;
    this.startedAt = performance.now();
    let learnerId = "";
    let learnerName = "";
    let suspend = "";
    if (platform.api && platform.initialize()) {
      this.connected = true;
      learnerId = platform.get("cmi.core.student_id");
      learnerName = platform.get("cmi.core.student_name");
      suspend = platform.get("cmi.suspend_data");
    }
    const learning = this.panel.learning;
    const started = learning.scormStart(this.settings, learnerId, learnerName, suspend);
    this.sentences = started;
    if (!platform.api) {
      this.tell(started.noPlatform);
    } else if (!this.connected || platform.faulted) {
      this.tell(started.platformFault);
    }
    if (!started.started) {
      this.panel.close();
      return;
    }
    this.given = started.answered;
    if (this.connected && !started.finished) {
      platform.set("cmi.core.lesson_status", "incomplete");
      // Closed before its end, the exam is to be resumed.
      platform.set("cmi.core.exit", "suspend");
      platform.commit();
    }
    this.panel.view = "exam";
    this.panel.next();
    this.askedAt = performance.now();
  }

  // The panel's word that the open question of the exam has just been answered.
  examAnswered() {
    const now = performance.now();
    const record = this.panel.learning.scormRecord(this.given, (now - this.askedAt) / 1000,
                                                   secondsOfDay(new Date()));
    this.askedAt = now;
    if (!record) {
      return;
    }
    const platform = this.platform;
    if (this.connected) {
      const item = `cmi.interactions.${this.given}.`;
      const { interaction } = record;
      platform.set(`${item}id`, interaction.id);
      platform.set(`${item}type`, interaction.type);
      platform.set(`${item}student_response`, interaction.studentResponse);
      platform.set(`${item}correct_responses.0.pattern`, interaction.pattern);
      platform.set(`${item}result`, interaction.result);
      platform.set(`${item}latency`, interaction.latency);
      platform.set(`${item}time`, interaction.time);
      platform.set("cmi.suspend_data", record.suspend);
      platform.set("cmi.core.lesson_location", record.location);
    }
    this.given += 1;
    if (!this.connected) {
      return;
    }
    if (record.finished) {
      platform.set("cmi.core.score.min", "0");
      platform.set("cmi.core.score.max", "100");
      platform.set("cmi.core.score.raw", String(record.score));
      platform.set("cmi.core.lesson_status", record.status);
      platform.set("cmi.core.exit", "");
      this.leave();
    } else {
      platform.commit();
    }
  }

  // The session's time, the record committed and the platform told the page is done; once.
  leave() {
    if (!this.connected) {
      return;
    }
    this.connected = false;
    const seconds = (performance.now() - this.startedAt) / 1000;
    this.platform.set("cmi.core.session_time", this.panel.learning.scormTimespan(seconds));
    this.platform.commit();
    this.platform.finish();
  }
}
