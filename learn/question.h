// One question about one aspect, made from the catalogue: what is shown, what is asked,
// three options of which one is right (none for a question answered on the panel), and
// the explanation given after the answer.
#pragma once

#include "learn/catalog.h"
#include "signal/lamps.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumitrak::learn {

// The kinds of question, each a card of its own in the deck and dealt in turn by the exam.
// Sequence asks about two signals in a row (learn/sequence_question.h) and comes last: it
// joins aspects that the other kinds teach. Not every aspect has a sequence card
// (cardAspects).
enum class Kind { Name, Meaning, Build, Side, Sequence };
inline constexpr Kind kAllKinds[] = {Kind::Name, Kind::Meaning, Kind::Build, Kind::Side,
                                     Kind::Sequence};
// "name", "meaning", "build", "side", "sequence": the kinds as files and the paper exam write
// them.
const char* kindWord(Kind kind);
// The kinds of kAllKinds, which files and results hold.
std::optional<Kind> parseKind(std::string_view word);
// The kind as the learner reads it, wherever it is shown: "název", "význam",
// "sestavení na panelu", "předvěst a opakovač", "návěsti za sebou".
const char* kindTitle(Kind kind);

// The aspects that have a card of KIND, in table order: every aspect for every kind but
// Sequence. A sequence card is had by the aspects a signal of a line shows before or after a
// signal whose route is cleared: those a cleared route forms (caution, expect a speed, clear,
// each with its own speed) and the four that count as "Stůj" for the signal before (stop,
// calling-on, shunting, dark). The others (repetition, unsecured shunting) are shown by no
// signal of a line, so the rule of the chain asks nothing about them.
std::vector<std::size_t> cardAspects(const Catalog& catalog, Kind kind);

inline constexpr std::size_t kOptionCount = 3;

struct Question {
    Kind kind = Kind::Name;
    // Name and meaning: false asks for the text of the signal shown, true shows the text and
    // asks which signal it is. Side: false asks for the distant signal, true for the repeater.
    bool reverse = false;
    std::size_t aspect = 0; // the right answer's aspect in the catalogue
    // The main signal shown with the question, as lamps; none where the text is the prompt
    // or the learner forms the signal.
    std::optional<SignalOutputs> shown;
    std::string prompt; // "Která návěst to je?", "Nastavte na panelu: Volno"
    // The options' aspects and what each reads as; for a reverse question the texts are the
    // options' lamps, so that nothing in them names an aspect. Empty for a build question.
    std::array<std::size_t, kOptionCount> options{};
    std::array<std::string, kOptionCount> optionTexts{};
    std::size_t answer = 0; // the right option
    bool hasOptions() const { return kind != Kind::Build; }
    // A reverse question of name or meaning asks which signal shows a text: its options are
    // signals, drawn beside their lamps' texts.
    bool optionsAreSignals() const {
        return reverse && (kind == Kind::Name || kind == Kind::Meaning);
    }
};

// What the learner gave: an option, or the panel formed on the main window.
struct Response {
    std::optional<std::size_t> option;
    std::optional<SignalOutputs> formed;
};

struct Verdict {
    bool right = false;
    // The aspect the learner took the right one for; none when right or when the panel
    // formed no aspect.
    std::optional<std::size_t> takenFor;
    std::string given;       // what the learner gave, as the result sheet writes it
    std::string rightAnswer; // the right answer, as the result sheet writes it
    std::string explanation; // "Správně." or "Chyba." and which lamp says what
};

// A deterministic generator, the same on every platform and compiler, so that a seed gives
// the same exam on the desktop, on the page and on paper.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // Uniform in [0, bound); bound > 0.
    std::size_t below(std::size_t bound);

private:
    std::uint64_t state_;
};

// The question of one card. The wrong options are the aspects that look most like the right
// one and read differently from it; ties and the options' order are drawn from random. A
// Sequence question is makeSequenceQuestion's, asked the other way where this way asks
// nothing of the aspect.
Question makeQuestion(const Catalog& catalog, std::size_t aspect, Kind kind, bool reverse,
                      Random& random);

Verdict judge(const Catalog& catalog, const Question& question, const Response& response);

// What a question of this kind about ASPECT asks, and its right answer as the result sheet
// writes it, so that a sheet's row can be traced back to its aspect.
std::string questionPrompt(const Aspect& aspect, Kind kind, bool reverse);
const std::string& answerText(const Aspect& aspect, Kind kind, bool reverse);

// Which lamp says what, for the right aspect: "Horní žlutá bliká pomalu: očekávejte 40 km/h; …".
std::string lampExplanation(const Catalog& catalog, std::size_t aspect);

} // namespace lumitrak::learn
