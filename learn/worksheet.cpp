#include "learn/worksheet.h"

#include "learn/question.h"

#include <algorithm>
#include <numeric>

namespace lumitrak::learn {
namespace {

// Every aspect once, in an order drawn from RANDOM.
std::vector<std::size_t> shuffled(std::size_t count, Random& random) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    for (std::size_t k = order.size(); k > 1; --k) {
        std::swap(order[k - 1], order[random.below(k)]);
    }
    return order;
}

bool nameIsItsAlone(const Catalog& catalog, std::size_t aspect) {
    return std::count_if(catalog.aspects().begin(), catalog.aspects().end(),
                         [&](const Aspect& other) { return other.name == catalog[aspect].name; }) ==
           1;
}

} // namespace

Worksheet makeWorksheet(const Catalog& catalog, std::uint64_t seed) {
    Random random(seed);
    Worksheet sheet;
    sheet.seed = seed;
    for (const std::size_t aspect : shuffled(catalog.size(), random)) {
        if (sheet.toName.size() < kWorksheetItems) {
            sheet.toName.push_back(aspect);
        }
    }
    for (const std::size_t aspect : shuffled(catalog.size(), random)) {
        if (sheet.toColour.size() < kWorksheetItems && nameIsItsAlone(catalog, aspect)) {
            sheet.toColour.push_back(aspect);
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
    out += "\n## Klíč k pracovnímu listu č. " + seed + "\n\n### Pojmenujte návěsti\n\n";
    for (std::size_t i = 0; i < sheet.toName.size(); ++i) {
        out += std::to_string(i + 1) + ". " + catalog[sheet.toName[i]].name + "\n";
    }
    out += "\n### Vybarvěte návěsti\n\n";
    for (std::size_t i = 0; i < sheet.toColour.size(); ++i) {
        out += std::to_string(i + 1) + ". " + catalog[sheet.toColour[i]].lamps + "\n";
    }
    return out;
}

} // namespace lumitrak::learn
