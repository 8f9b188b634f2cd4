/*
 * Parses the projector's list, then writes either the refusal with an empty array of steps, or an
 * empty refusal with one object for each step that lineSteps gives.
 */
#include "signal/line_steps_json.h"

#include "signal/json_writer.h"
#include "signal/line_address.h"

#include <variant>

namespace lumitrak {

std::string projectedLineJson(const LineRules& rules, std::string_view list) {
    const std::variant<LineSetup, std::string> parsed = parseProjectedLine(list);
    const auto* refused = std::get_if<std::string>(&parsed);
    std::string out;
    {
        // The inner block ends the writers' lifetimes before out is returned, so whatever they
        // append on destruction is in it.
        JsonObject json(out);
        json.member("refused", refused != nullptr ? std::string_view(*refused) : "");
        JsonArray steps = json.array("steps");
        if (refused == nullptr) {
            for (const LineStep& step : lineSteps(rules, std::get<LineSetup>(parsed))) {
                JsonObject item = steps.object();
                item.member("address", lineFragment(step.setup));
                item.member("title", step.title);
                item.member("headline", step.headline);
                item.member("news", step.news);
            }
        }
    }
    return out;
}

} // namespace lumitrak
