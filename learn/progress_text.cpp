/*
 * Fills one struct with ready Czech sentences, labels and limits, so that a front end only places
 * them. The numbers come from the deck's settings, log and queries at the given time, and the
 * names from the catalogue. The deck is only read, so the text can be built again after each
 * answer.
 */
#include "learn/progress_text.h"

#include "learn/exam_plan.h"
#include "learn/fsrs.h"
#include "learn/percent.h"

namespace lumitrak::learn {
namespace {

// Falls back to the id itself, so a line still appears for an id the catalogue does not have.
std::string nameOf(const Catalog& catalog, const std::string& id) {
    const std::optional<std::size_t> index = catalog.find(id);
    return index ? catalog[*index].name : id;
}

} // namespace

ProgressText progressText(const Catalog& catalog, const Deck& deck, Seconds now) {
    ProgressText text;
    text.title = "Váš pokrok";
    text.due = "K opakování nyní: " + std::to_string(deck.dueCount(now)) +
               ". Nových karet dnes ještě: " + std::to_string(deck.newLeftToday(now)) +
               ". Odpovědí celkem: " + std::to_string(deck.log().size()) + ".";
    text.retention = "Cílová úspěšnost vybavení";
    text.retentionHelp =
        "Jakou část opakovaných karet si chcete vybavit; čím vyšší, tím častěji se opakuje.";
    text.retentionPercent = settingPercent(deck.settings().retention);
    text.fewestRetentionPercent = settingPercent(kMinRetention);
    text.mostRetentionPercent = settingPercent(kMaxRetention);
    text.newPerDay = "Nových karet denně";
    text.newPerDayHelp = "Kolik dosud neviděných karet přibude každý den; s datem zkoušky "
                         "přibývá tolik, kolik je třeba, nejméně však toto číslo.";
    text.newPerDayValue = deck.settings().newPerDay;
    text.mostNewPerDay = kMaxNewPerDay;
    text.examDate = "Datum zkoušky";
    text.examDateHelp = "Do zkoušky přibudou všechny karty a každá se stihne aspoň jednou "
                        "zopakovat.";
    // Without an exam day both the date and the plan stay empty strings.
    if (const std::optional<int> day = deck.settings().examDay) {
        text.examDateValue = examDateText(*day);
        text.examPlan = examPlanText(*day, deck.examPlan(now));
    }
    text.tilesLabel = "Jak dobře znáte jednotlivé návěsti";
    // Tiles follow the catalogue's order and count from 1, so index 0 reads "1. ". The share is
    // worked out once and used in both the label and the tile.
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const Aspect& aspect = catalog[i];
        const std::string share = std::to_string(percent(deck.knownShare(aspect.id, now))) + " %";
        text.tiles.push_back(
            {std::to_string(i + 1) + ". " + aspect.name + ": známo na " + share, share});
    }
    text.confusionsHeading = "Nejčastější záměny";
    for (const Confusion& confusion : deck.confusions()) {
        // Keeps the first five in the order confusions() gives them; nothing is sorted here.
        if (text.confusions.size() == kProgressConfusions) {
            break;
        }
        text.confusions.push_back("„" + nameOf(catalog, confusion.aspect) + "“ zaměněno za „" +
                                  nameOf(catalog, confusion.takenFor) +
                                  "“: " + std::to_string(confusion.count) + "×");
    }
    text.leechesHeading =
        "Stále zapomínané karty (zapomenuté " + std::to_string(kLeechLapses) + "× a vícekrát)";
    // A card, not an aspect, is listed, so one aspect can appear several times with different
    // kinds in brackets.
    for (const CardKey& key : deck.leeches()) {
        text.leeches.push_back(nameOf(catalog, key.aspect) + " (" + kindTitle(key.kind) + ")");
    }
    text.none = "Zatím žádné.";
    return text;
}

} // namespace lumitrak::learn
