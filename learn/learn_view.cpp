#include "learn/learn_view.h"

#include "signal/lamps.h"

#include <cstddef>
#include <string>

namespace lumitrak::learn {

namespace {

void writeLamps(JsonObject&& lamps, const SignalOutputs& outputs) {
    const auto main = lampsOf(SignalId::Main);
    for (std::size_t i = 0; i < main.size(); ++i) {
        lamps.member(main[i].id, static_cast<int>(outputs.main[i]));
    }
}

// The shown signal read aloud by its lamps, as the catalogue reads the aspect that shows them.
std::string lampsRead(const Catalog& catalog, const SignalOutputs& outputs) {
    const std::optional<std::size_t> aspect = catalog.showing(outputs);
    return aspect ? catalog[*aspect].lamps : std::string();
}

bool optionsAreSignals(const Question& question) {
    return question.reverse && (question.kind == Kind::Name || question.kind == Kind::Meaning);
}

} // namespace

void writeQuestion(JsonObject& view, const Catalog& catalog, const Question& question) {
    view.member("kind", kindWord(question.kind));
    view.member("reverse", question.reverse);
    view.member("prompt", question.prompt);
    if (question.shown) {
        writeLamps(view.object("lamps"), *question.shown);
        view.member("lampsRead", lampsRead(catalog, *question.shown));
    }
    {
        JsonArray options = view.array("options");
        if (question.hasOptions()) {
            for (const std::string& text : question.optionTexts) {
                options.value(text);
            }
        }
    }
    if (question.hasOptions() && optionsAreSignals(question)) {
        JsonArray lamps = view.array("optionLamps");
        for (const std::size_t aspect : question.options) {
            writeLamps(lamps.object(), catalog[aspect].outputs);
        }
    }
}

void writeVerdict(JsonObject& view, const Verdict& verdict) {
    view.member("right", verdict.right);
    view.member("given", verdict.given);
    view.member("rightAnswer", verdict.rightAnswer);
    view.member("explanation", verdict.explanation);
}

void writeProgress(JsonObject& view, const Catalog& catalog, const Deck& deck, Seconds now) {
    view.member("due", deck.dueCount(now));
    view.member("newToday", deck.newLeftToday(now));
    view.member("reviews", static_cast<int>(deck.log().size()));
    {
        JsonArray aspects = view.array("aspects");
        for (const Aspect& aspect : catalog.aspects()) {
            JsonObject item = aspects.object();
            item.member("id", aspect.id);
            item.member("name", aspect.name);
            writeLamps(item.object("lamps"), aspect.outputs);
            const double known = deck.knownShare(aspect.id, now);
            item.member("known", static_cast<int>(known * 1000 + 0.5));
        }
    }
    const auto nameOf = [&catalog](const std::string& id) {
        const std::optional<std::size_t> index = catalog.find(id);
        return index ? catalog[*index].name : id;
    };
    {
        JsonArray confusions = view.array("confusions");
        for (const Confusion& confusion : deck.confusions()) {
            JsonObject item = confusions.object();
            item.member("aspect", nameOf(confusion.aspect));
            item.member("takenFor", nameOf(confusion.takenFor));
            item.member("count", confusion.count);
        }
    }
    JsonArray leeches = view.array("leeches");
    for (const CardKey& key : deck.leeches()) {
        JsonObject item = leeches.object();
        item.member("aspect", nameOf(key.aspect));
        item.member("kind", kindWord(key.kind));
    }
}

void writeExamResult(JsonObject& view, const Catalog& catalog, const Exam& exam) {
    view.member("seed", std::to_string(exam.settings().seed));
    view.member("score", exam.score());
    view.member("count", static_cast<int>(exam.questions().size()));
    view.member("passPercent", exam.settings().passPercent);
    view.member("passed", exam.passed());
    JsonArray questions = view.array("questions");
    for (std::size_t i = 0; i < exam.verdicts().size(); ++i) {
        const Question& question = exam.questions()[i];
        const Verdict& verdict = exam.verdicts()[i];
        JsonObject item = questions.object();
        item.member("number", static_cast<int>(i + 1));
        item.member("kind", kindWord(question.kind));
        item.member("prompt", question.prompt);
        item.member("lamps", question.shown ? lampsField(*question.shown) : std::string());
        item.member("lampsRead",
                    question.shown ? lampsRead(catalog, *question.shown) : std::string());
        item.member("given", verdict.given);
        item.member("rightAnswer", verdict.rightAnswer);
        item.member("right", verdict.right);
    }
}

} // namespace lumitrak::learn
