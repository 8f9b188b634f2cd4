// The address of a line, the same on the page and on the desktop, so that a teacher can send
// one: "trat=Pr,L:40,S3:stuj&vlak=1". Each place is NAME:STATE, a leading "Pr" names the
// stand-alone distant signal, and "vlak=N" puts the train before the N-th main signal
// (N one more than their number: past the last). A scene's own name may stand for its list:
// "trat=vjezd-odbocka-40".
#pragma once

#include "signal/line.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lumitrak {

// The most main signals a line holds, and the longest short name of one.
inline constexpr std::size_t kMostLinePlaces = 12;
inline constexpr std::size_t kLongestPlaceName = 6;

// The address word of a setting: "stuj", "volno", "40", "60", "80", "100", "privolavaci",
// "posun", "tma".
std::string_view settingWord(Setting setting);
std::optional<Setting> settingOfWord(std::string_view word);

// "trat=…", then "&vlak=N" for a line with a train; every place written out, never a
// scene's name.
std::string lineFragment(const LineSetup& setup);
// The fragment after '#' (a leading '#' is allowed), or why it names no line, as a clause:
// "stav „x“ návěstidla „L“ simulátor nezná (…)".
std::variant<LineSetup, std::string> parseLineFragment(std::string_view fragment);

// An address as a command line gives it (--trat): a whole link to the page
// ("https://…/#trat=L:40,S3:stuj&vlak=2"), the fragment with or without its '#', or its list
// alone, "L:40,S3:stuj&vlak=1" or "vjezd-odbocka-40".
std::variant<LineSetup, std::string> parseLineArgument(std::string_view argument);

// The one sentence shown for an address that names no line, given parse's clause; the line
// shown stays as it was.
std::string refusedLineAddress(std::string_view reason);

// Puts the line that FRAGMENT names in LINE, on the same rules; for a fragment that names
// none, leaves LINE as it was and gives refusedLineAddress's sentence.
std::optional<std::string> openLineAddress(Line& line, std::string_view fragment);

} // namespace lumitrak
