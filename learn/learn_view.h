// The learning mode as a front end outside C++ reads it: the open question, the verdict on
// an answer, the learner's progress and an exam's result sheet, each written into a JSON
// object of the caller's. A question's view carries nothing that names its answer: the
// signal shown is given by its lamps, and read aloud by its lamps alone.
#pragma once

#include "learn/catalog.h"
#include "learn/deck.h"
#include "learn/exam.h"
#include "learn/question.h"
#include "signal/json_writer.h"

namespace lumitrak::learn {

// "kind":"name","reverse":false,"prompt":"Která návěst to je?",
// "lamps":{"s1":540,"s2":0,...} (the main signal shown, looks as LampCode) or absent,
// "lampsRead":"svítí: Zelená" (absent with lamps), "options":["...","...","..."] (empty for
// a build question), "optionLamps":[{"s1":...},...] where the options are signals.
void writeQuestion(JsonObject& view, const Catalog& catalog, const Question& question);

// "right":true,"given":"...","rightAnswer":"...","explanation":"..."
void writeVerdict(JsonObject& view, const Verdict& verdict);

// The progress as progressText words it: "due":3 (the count), "title", "dueText",
// "retention", "retentionHelp", "retentionPercent":90, "fewestRetentionPercent":80,
// "mostRetentionPercent":97, "newPerDay", "newPerDayHelp", "newPerDayValue":5,
// "mostNewPerDay":100, "examDate", "examDateHelp", "examDateValue":"2026-01-20" (or ""),
// "examPlan" (the plan in words, or ""), "tilesLabel", "aspects":[{"id":"c4/0/0","lamps":{...},
// "known":730,"label":"1. Volno: známo na 73 %","percent":"73 %"},...] (known: the share
// known now, in thousandths, for shading), "confusionsHeading", "confusions":["...",...],
// "leechesHeading", "leeches":["...",...], "none" (for an empty list).
void writeProgress(JsonObject& view, const Catalog& catalog, const Deck& deck, Seconds now);

// The result sheet as examSheet words it: "seed":"42","passed":true,"title":"...",
// "summary":"...","headings":["Č.",...],"rows":[{"right":false,"cells":["1","...",...]},...].
// Only for a finished exam.
void writeExamResult(JsonObject& view, const Catalog& catalog, const Exam& exam);

} // namespace lumitrak::learn
