/*
 * Draws a worksheet from a seed and writes it out as Markdown. makeWorksheet takes all its draws
 * from one generator in a fixed order: aspects to name, aspects to colour, then the sequence
 * items. The sheet holds catalogue indices and not texts, so worksheetMarkdown needs the same
 * catalogue. It goes through each list twice, for the tasks and for the key, so that their numbers
 * agree.
 */
#include "learn/worksheet.h"

#include "learn/question.h"
#include "learn/sequence_question.h"

#include <algorithm>
#include <numeric>

namespace lumitrak::learn {
namespace {

// Every aspect once, in an order drawn from RANDOM.
std::vector<std::size_t> shuffled(std::size_t count, Random& random) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Place k - 1 is swapped with one drawn from the first k, itself included, and then left
    // alone: three aspects take below(3) and below(2). A count of zero or one takes no draw.
    for (std::size_t k = order.size(); k > 1; --k) {
        std::swap(order[k - 1], order[random.below(k)]);
    }
    return order;
}

// The count includes the aspect itself, so 1 means that no other shares its name; of two aspects
// with one name, both fail.
bool nameIsItsAlone(const Catalog& catalog, std::size_t aspect) {
    return std::count_if(catalog.aspects().begin(), catalog.aspects().end(),
                         [&](const Aspect& other) { return other.name == catalog[aspect].name; }) ==
           1;
}

} // namespace

Worksheet makeWorksheet(const Catalog& catalog, std::uint64_t seed) {
    // Adding, dropping or moving a draw below changes what a given seed yields from there on.
    Random random(seed);
    Worksheet sheet;
    sheet.seed = seed;
    for (const std::size_t aspect : shuffled(catalog.size(), random)) {
        if (sheet.toName.size() < kWorksheetItems) {
            sheet.toName.push_back(aspect);
        }
    }
    for (const std::size_t aspect : shuffled(catalog.size(), random)) {
        // An aspect with a shared name is passed over and the next one tried, so this sheet is
        // short only when the catalogue has too few unique names.
        if (sheet.toColour.size() < kWorksheetItems && nameIsItsAlone(catalog, aspect)) {
            sheet.toColour.push_back(aspect);
        }
    }
    // Forward alone: with its own speed given, a signal before a next one has one aspect.
    std::vector<std::size_t> sequence = sequenceAspects(catalog, false);
    for (std::size_t k = sequence.size(); k > 1; --k) {
        std::swap(sequence[k - 1], sequence[random.below(k)]);
    }
    for (const std::size_t aspect : sequence) {
        const Question question = makeSequenceQuestion(catalog, aspect, false, random);
        const std::optional<std::size_t> next =
            question.shown ? catalog.showing(*question.shown) : std::nullopt;
        // The next signal is stored as a catalogue index, so a question whose shown lamps are not
        // found in the catalogue gives no item.
        if (sheet.inSequence.size() < kWorksheetSequenceItems && next) {
            sheet.inSequence.push_back({*next, ownSpeedOf(catalog[aspect]), aspect});
        }
    }
    return sheet;
}

std::string worksheetMarkdown(const Catalog& catalog, const Worksheet& sheet) {
    const std::string seed = std::to_string(sheet.seed);
    std::string out = "# Pracovní list č. " + seed + "\n\n## Pojmenujte návěsti\n\n";
    for (std::size_t i = 0; i < sheet.toName.size(); ++i) {
        out += std::to_string(i + 1) + ". " + catalog[sheet.toName[i]].lamps +
               " — ______________________\n";
    }
    out += "\n## Vybarvěte návěsti\n\n";
    for (std::size_t i = 0; i < sheet.toColour.size(); ++i) {
        out += std::to_string(i + 1) + ". " + catalog[sheet.toColour[i]].name + "\n";
    }
    out += "\n## Návěsti za sebou\n\n" + std::string(kSequenceSheetTask) + "\n\n";
    for (std::size_t i = 0; i < sheet.inSequence.size(); ++i) {
        const SequenceItem& item = sheet.inSequence[i];
        out += std::to_string(i + 1) + ". " + kSequenceItemNext + catalog[item.next].lamps + "; " +
               kSequenceItemOwn + ownSpeedText(item.ownSpeed) + " — ______________________\n";
    }
    out += "\n## Klíč k pracovnímu listu č. " + seed + "\n\n### Pojmenujte návěsti\n\n";
    for (std::size_t i = 0; i < sheet.toName.size(); ++i) {
        out += std::to_string(i + 1) + ". " + catalog[sheet.toName[i]].name + "\n";
    }
    out += "\n### Vybarvěte návěsti\n\n";
    for (std::size_t i = 0; i < sheet.toColour.size(); ++i) {
        out += std::to_string(i + 1) + ". " + catalog[sheet.toColour[i]].lamps + "\n";
    }
    out += "\n### Návěsti za sebou\n\n";
    for (std::size_t i = 0; i < sheet.inSequence.size(); ++i) {
        out += std::to_string(i + 1) + ". " + catalog[sheet.inSequence[i].answer].name + "\n";
    }
    return out;
}

} // namespace lumitrak::learn
