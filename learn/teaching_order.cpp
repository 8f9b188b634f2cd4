/*
 * Collects the cards of each kind of question and sorts them into the order of teaching. stageOf
 * places an aspect by the family its lamps form, and the sorted places are then turned into card
 * keys.
 */
#include "learn/teaching_order.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <tuple>

namespace lumitrak::learn {
namespace {

// The stage and the family's place in the table; lamps of no family come after them all.
std::pair<int, int> stageOf(const Aspect& aspect) {
    const std::optional<AspectFamily> family = aspectFamily(aspect.outputs);
    for (std::size_t i = 0; i < std::size(kTeachingStages); ++i) {
        // Lamps of no family give an empty optional, which equals no family in the table, so the
        // loop runs out.
        if (family == kTeachingStages[i].family) {
            return {kTeachingStages[i].stage, static_cast<int>(i)};
        }
    }
    return {std::numeric_limits<int>::max(), 0};
}

} // namespace

std::vector<CardKey> teachingOrder(const Catalog& catalog) {
    struct Place {
        int stage;
        std::size_t kind;
        int family;
        std::size_t aspect;
    };
    std::vector<Place> places;
    for (std::size_t k = 0; k < std::size(kAllKinds); ++k) {
        for (std::size_t a : cardAspects(catalog, kAllKinds[k])) {
            const auto [stage, family] = stageOf(catalog[a]);
            places.push_back({stage, k, family, a});
        }
    }
    // The kind is compared first, so a late stage of one kind still comes before stage 0 of the
    // next. The catalogue index decides last, within one family.
    std::sort(places.begin(), places.end(), [](const Place& x, const Place& y) {
        return std::tie(x.kind, x.stage, x.family, x.aspect) <
               std::tie(y.kind, y.stage, y.family, y.aspect);
    });
    std::vector<CardKey> order;
    order.reserve(places.size());
    for (const Place& place : places) {
        order.push_back({catalog[place.aspect].id, kAllKinds[place.kind]});
    }
    return order;
}

} // namespace lumitrak::learn
