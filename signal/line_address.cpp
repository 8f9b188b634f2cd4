/*
 * Translates between a LineSetup and the text of an address, in both directions. Parsing goes
 * inwards: parseLineArgument() finds the fragment, parseLineFragment() splits it into keys,
 * parseList() chooses between a scene and a list, and parsePlaces() reads the single signals. The
 * result is either a setup or a Czech reason, and the first reason found ends the parsing.
 * openLineAddress() touches the line only after all of it has succeeded.
 */
#include "signal/line_address.h"

#include "signal/line_scenes.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>
#include <vector>

namespace lumitrak {
namespace {

struct SettingWord {
    Setting setting;
    std::string_view word;
};
// Both directions read this table, so a new setting needs a row here; without one settingWord()
// gives an empty word and the address cannot be read back.
constexpr SettingWord kSettingWords[] = {
    {Setting::Stop, "stuj"},
    {Setting::Clear, "volno"},
    {Setting::Speed40, "40"},
    {Setting::Speed60, "60"},
    {Setting::Speed80, "80"},
    {Setting::Speed100, "100"},
    {Setting::CallingOn, "privolavaci"},
    {Setting::Shunting, "posun"},
    {Setting::Dark, "tma"},
};

std::string knownWords() {
    std::string text;
    for (std::size_t i = 0; i < std::size(kSettingWords); ++i) {
        // Nothing before the first word and " a " before the last: "stuj, volno, 40, 60, 80, 100,
        // privolavaci, posun a tma".
        text += i == 0 ? "" : i + 1 == std::size(kSettingWords) ? " a " : ", ";
        text += kSettingWords[i].word;
    }
    return text;
}

std::string quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

std::string malformed(std::string_view fragment) {
    return "adresa " + quoted("#" + std::string(fragment)) +
           " není odkaz na trať (ten má tvar #trat=NÁZEV:STAV,NÁZEV:STAV,…, případně s Pr na "
           "začátku a s &vlak=N)";
}

// The items of TEXT between SEPARATOR, empty ones kept.
std::vector<std::string_view> split(std::string_view text, char separator) {
    // An empty text gives one empty item, so the result is never empty and front() may be called
    // on it. "a,,b" gives "a", "" and "b".
    std::vector<std::string_view> items;
    std::size_t at = 0;
    while (true) {
        const std::size_t end = text.find(separator, at);
        items.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) {
            return items;
        }
        at = end + 1;
    }
}

// Plain ranges, independent of the locale; the bytes of accented UTF-8 letters fall outside them.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A short name: ASCII letters and digits, kLongestPlaceName at most, not the distant's.
std::optional<std::string> badName(std::string_view name) {
    if (name.empty() || name.size() > kLongestPlaceName ||
        !std::all_of(name.begin(), name.end(), isNameChar)) {
        return "název návěstidla " + quoted(name) + " není 1 až " +
               std::to_string(kLongestPlaceName) + " písmen bez diakritiky nebo číslic";
    }
    if (name == kDistantPlaceName) {
        return std::string("předvěst ") + kDistantPlaceName +
               " může stát jen na začátku trati a píše se bez stavu";
    }
    return std::nullopt;
}

std::variant<LineSetup, std::string> parsePlaces(std::string_view list) {
    std::vector<std::string_view> items = split(list, ',');
    LineSetup setup;
    if (items.front() == kDistantPlaceName) {
        setup.distant = true;
        // Taken off before the checks below, so it does not count towards the limit; badName()
        // refuses the same name anywhere later in the list.
        items.erase(items.begin());
    }
    if (items.empty()) {
        return std::string("na trati není žádné hlavní návěstidlo");
    }
    if (items.size() > kMostLinePlaces) {
        return "trať má víc než " + std::to_string(kMostLinePlaces) + " hlavních návěstidel";
    }
    for (std::string_view item : items) {
        const std::size_t colon = item.find(':');
        // Without a colon this is the whole item, so a bad name is reported before a missing
        // state.
        const std::string_view name = item.substr(0, colon);
        if (auto bad = badName(name)) {
            return *bad;
        }
        if (colon == std::string_view::npos) {
            return "u návěstidla " + quoted(name) + " chybí stav (NÁZEV:STAV)";
        }
        const std::string_view word = item.substr(colon + 1);
        const std::optional<Setting> setting = settingOfWord(word);
        if (!setting) {
            return "stav " + quoted(word) + " návěstidla " + quoted(name) +
                   " simulátor nezná (zná " + knownWords() + ")";
        }
        // Compared exactly, so "s1" and "S1" are two different signals.
        const bool twice = std::any_of(setup.places.begin(), setup.places.end(),
                                       [name](const Place& place) { return place.name == name; });
        if (twice) {
            return "návěstidlo " + quoted(name) + " je na trati dvakrát";
        }
        setup.places.push_back({std::string(name), *setting});
    }
    return setup;
}

// The list of places, or a scene's name standing for its list.
std::variant<LineSetup, std::string> parseList(std::string_view list) {
    // A scene's name has neither comma nor colon. "Pr" alone looks like one too, but goes on to
    // parsePlaces(), which reports that there is no main signal.
    if (list.find(',') == std::string_view::npos && list.find(':') == std::string_view::npos &&
        list != kDistantPlaceName) {
        if (const LineScene* scene = findLineScene(list)) {
            return scene->setup;
        }
        return "trať ani scénu " + quoted(list) + " simulátor nezná";
    }
    return parsePlaces(list);
}

} // namespace

std::string_view settingWord(Setting setting) {
    for (const SettingWord& known : kSettingWords) {
        if (known.setting == setting) {
            return known.word;
        }
    }
    return {};
}

std::optional<Setting> settingOfWord(std::string_view word) {
    for (const SettingWord& known : kSettingWords) {
        if (known.word == word) {
            return known.setting;
        }
    }
    return std::nullopt;
}

// With the distant signal, L at 40, S1 at stop and train 0, the result is
// "trat=Pr,L:40,S1:stuj&vlak=1": the train is counted from 1 in the address and from 0 in the
// setup.
std::string lineFragment(const LineSetup& setup) {
    std::string text = "trat=";
    if (setup.distant) {
        text += std::string(kDistantPlaceName) + ",";
    }
    for (std::size_t i = 0; i < setup.places.size(); ++i) {
        text += (i == 0 ? "" : ",") + setup.places[i].name + ":" +
                std::string(settingWord(setup.places[i].setting));
    }
    if (setup.train) {
        text += "&vlak=" + std::to_string(*setup.train + 1);
    }
    return text;
}

std::variant<LineSetup, std::string> parseLineFragment(std::string_view fragment) {
    if (fragment.starts_with('#')) {
        fragment.remove_prefix(1);
    }
    std::optional<std::string_view> list;
    std::optional<std::string_view> train;
    // Every item "key=value", each key once; an empty item (a stray '&') is malformed too.
    for (std::string_view item : split(fragment, '&')) {
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            return malformed(fragment);
        }
        const std::string_view key = item.substr(0, equals);
        const std::string_view value = item.substr(equals + 1);
        if (key == "trat" && !list && !value.empty()) {
            list = value;
        } else if (key == "vlak" && !train) {
            // An empty value passes here and is refused with the number check below.
            train = value;
        } else {
            return malformed(fragment);
        }
    }
    if (!list) {
        return malformed(fragment);
    }
    std::variant<LineSetup, std::string> parsed = parseList(*list);
    auto* setup = std::get_if<LineSetup>(&parsed);
    // Without vlak the setup goes back as parsed, so a scene keeps whatever train it has; with
    // vlak the number replaces it.
    if (setup == nullptr || !train) {
        return parsed;
    }
    // One number more than there are signals: with two places, vlak=1 is before the first and
    // vlak=3 is past the last.
    const std::size_t last = setup->places.size() + 1;
    std::size_t number = 0;
    const char* end = train->data() + train->size();
    const auto [stop, error] = std::from_chars(train->data(), end, number);
    // The whole value must be a number in range: "2x" leaves stop short of the end, and a number
    // too large for size_t sets the error.
    if (train->empty() || error != std::errc() || stop != end || number < 1 || number > last) {
        return "vlak " + quoted(*train) + " nestojí před žádným návěstidlem trati (vlak=1 až " +
               std::to_string(last) + ")";
    }
    // setup points into parsed, so this changes the value returned below.
    setup->train = number - 1;
    return parsed;
}

std::variant<LineSetup, std::string> parseLineArgument(std::string_view argument) {
    // A whole link, or a fragment with its '#': whatever follows the '#' is the address.
    const std::size_t hash = argument.find('#');
    if (hash != std::string_view::npos) {
        return parseLineFragment(argument.substr(hash + 1));
    }
    const bool fragment = argument.starts_with("trat=") || argument.starts_with("vlak=");
    // A bare list or scene gets the key put before it: "L:stuj&vlak=1" becomes
    // "trat=L:stuj&vlak=1". The temporary string lives until the call returns, and the result
    // holds no views into it.
    return parseLineFragment(fragment ? std::string(argument) : "trat=" + std::string(argument));
}

// The reason stands in the middle of a sentence, so the reasons above begin in lower case and have
// no full stop.
std::string refusedLineAddress(std::string_view reason) {
    return "Trať nelze otevřít, protože " + std::string(reason) + ", a zůstává, jak byla.";
}

std::optional<std::string> openLineAddress(Line& line, std::string_view fragment) {
    std::variant<LineSetup, std::string> parsed = parseLineFragment(fragment);
    if (const auto* reason = std::get_if<std::string>(&parsed)) {
        return refusedLineAddress(*reason);
    }
    line.reset(std::get<LineSetup>(std::move(parsed)));
    return std::nullopt;
}

} // namespace lumitrak
