/*
 * Builds the scene list once and hands out views and pointers into that single vector, which the
 * lookup by name scans from the front.
 */
#include "signal/line_scenes.h"

#include <algorithm>
#include <vector>

namespace lumitrak {
namespace {

using enum Setting;

// In each setup the leading flag says whether the distant signal comes first, and the closing 0
// puts the train before the first main signal.
std::vector<LineScene> makeScenes() {
    return {
        {"vjezd-hlavni",
         "Vjezd na hlavní kolej, odjezd volný",
         {true, {{"L", Clear}, {"S1", Clear}}, 0}},
        {"vjezd-odbocka-40",
         "Vjezd na vedlejší kolej rychlostí 40 km/h, odjezdové návěstidlo v poloze Stůj",
         {true, {{"L", Speed40}, {"S3", Stop}}, 0}},
        {"prujezd-odbocka-60",
         "Průjezd stanicí odbočkou rychlostí 60 km/h",
         {true, {{"L", Speed60}, {"S2", Speed60}, {"1", Clear}}, 0}},
        {"oddily-vlak-vpredu",
         "Dva oddíly automatického bloku, ve třetím vlak vpředu",
         {false, {{"1", Clear}, {"3", Clear}, {"5", Stop}}, 0}},
        {"privolavaci",
         "Přivolávací návěst na vjezdovém návěstidle",
         {true, {{"L", CallingOn}, {"S1", Stop}}, 0}},
    };
}

} // namespace

std::span<const LineScene> lineScenes() {
    // Never changed after the first call, so spans and scene pointers given out stay valid until
    // the program ends.
    static const std::vector<LineScene> scenes = makeScenes();
    return scenes;
}

const LineScene* findLineScene(std::string_view name) {
    const std::span<const LineScene> scenes = lineScenes();
    const auto found = std::find_if(scenes.begin(), scenes.end(),
                                    [name](const LineScene& scene) { return scene.name == name; });
    // The match is exact: another case or a stray space gives null.
    return found == scenes.end() ? nullptr : &*found;
}

} // namespace lumitrak
