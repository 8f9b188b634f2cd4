/*
 * Turns a main signal's state into Czech text for teaching. The lamps go through one decoder: read
 * reduces their codes to a Reading, rowOf finds the table row with the same flags, and aspectName
 * and aspectFamily take their answer from that row. lampReadings uses the same Reading but goes
 * lamp by lamp, so it also describes lamps that match no row. aspectMeaning stands apart, as it
 * reads the panel's selectors and not its lamps; name and meaning fit together only while the two
 * agree.
 */
#include "signal/aspect_names.h"

#include "signal/lamp_descriptions.h"
#include "signal/lamps.h"

#include <array>
#include <optional>
#include <string_view>

namespace lumitrak {
namespace {

// The main signal's lamps read as the three things an aspect is made of: the permitted
// speed shown by the lower yellow lamp and the strips, the expected speed shown by a
// flashing upper lamp, and the lamps lit steady above them.
struct Reading {
    // Both speeds are item indices, with SpeedUnrestricted for a speed that the lamps do not show;
    // kSpeedKmh turns an index into text.
    int permitted = SpeedUnrestricted; // shown by s5 with s6, s7, s8
    int expected = SpeedUnrestricted;  // shown by a flashing s1 or s2
    bool caution = false;              // s1 steady
    bool clear = false;                // s2 steady
    bool stop = false;                 // s3
    bool white = false;                // s4 steady: repetition or shunting
    bool callingOn = false;            // s4 flashing slowly
    bool formsNoAspect = false;        // lamps no aspect of the system shows
};

// Finds the lamp's place in lampsOf and reads the code at the same place in outputs.main, so the
// two must keep one order. A lamp missing from the list reads as dark.
LampCode look(const SignalOutputs& outputs, Shape Panel::*lamp) {
    const auto lamps = lampsOf(SignalId::Main);
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        if (lamps[i].lamp == lamp) {
            return outputs.main[i];
        }
    }
    return LampDark;
}

// The speed to expect at the next signal, told by the upper lamps' flashing.
struct Flashing {
    Shape Panel::*lamp;
    LampCode rate;
    int speed;
};
// read and lampReadings both search this table, so an aspect's name and its lamp's line give the
// same expected speed.
constexpr std::array<Flashing, 4> kExpected = {{
    {&Panel::s1, LampSlow, Speed40},
    {&Panel::s1, LampFast, Speed60},
    {&Panel::s2, LampSlow, Speed80},
    {&Panel::s2, LampFast, Speed100},
}};

// Once the lower lamps have been read, the later steps can set formsNoAspect but never clear it.
Reading read(const SignalOutputs& outputs) {
    Reading r;
    // Only a steady lamp counts as lit, so a flashing s1 or s2 sets the expected speed and leaves
    // caution and clear false.
    const auto lit = [&](Shape Panel::*lamp) { return look(outputs, lamp) == LampSteady; };
    // The strips without the lower yellow lamp, or in a combination no speed has, are no
    // permitted speed.
    struct Strips {
        bool s6, s7, s8;
        int speed;
    };
    constexpr std::array<Strips, 4> kStrips = {{
        {false, false, false, Speed40},
        {true, false, false, Speed60},
        {false, true, false, Speed80},
        {false, true, true, Speed100},
    }};
    const bool anyStrip = lit(&Panel::s6) || lit(&Panel::s7) || lit(&Panel::s8);
    if (lit(&Panel::s5)) {
        // Holds until a row fits: s5 with s6 gives 60 km/h, while s5 with s6 and s7 fits no row
        // and stays marked.
        r.formsNoAspect = true;
        for (const Strips& strips : kStrips) {
            // Dark strips are compared too; otherwise s7 with s8 would also fit the row of s7
            // alone.
            if (strips.s6 == lit(&Panel::s6) && strips.s7 == lit(&Panel::s7) &&
                strips.s8 == lit(&Panel::s8)) {
                r.permitted = strips.speed;
                r.formsNoAspect = false;
            }
        }
    } else {
        r.formsNoAspect = anyStrip;
    }

    for (const Flashing& flashing : kExpected) {
        if (look(outputs, flashing.lamp) == flashing.rate) {
            // Tested before the new speed is stored. With s1 slow and s2 fast, the first match
            // stores 40 km/h and the second finds it there, so the reading is marked.
            r.formsNoAspect = r.formsNoAspect || r.expected != SpeedUnrestricted;
            r.expected = flashing.speed;
        }
    }
    r.caution = lit(&Panel::s1);
    r.clear = lit(&Panel::s2);
    r.stop = lit(&Panel::s3);
    r.white = lit(&Panel::s4);
    r.callingOn = look(outputs, &Panel::s4) == LampSlow;
    // No flag stands for a fast s4; without this mark the other lamps would be named as if s4 were
    // dark.
    r.formsNoAspect = r.formsNoAspect || look(outputs, &Panel::s4) == LampFast;
    return r;
}

// The official names by what the lamps show; {V} is the permitted speed and {E} the
// expected one, in km/h. A reading matches a row when every field is as the row has it.
struct NameRow {
    // For the two speeds a row tells only whether one is shown, not which, so one row serves them
    // all.
    bool permitted, expected, caution, clear, stop, white, callingOn;
    std::string_view name;
    AspectFamily family;
};

// No two rows have the same flags, so their order does not matter. Calling-on has two rows, with
// and without s3, so one name can belong to two sets of lamps.
constexpr std::array<NameRow, 16> kNames = {{
    // permitted expected caution clear  stop   white  calling-on
    {false, false, false, false, false, false, false, "Návěstidlo nesvítí", AspectFamily::Dark},
    {false, true, false, false, false, false, false, "Očekávejte rychlost {E} km/h",
     AspectFamily::Expected},
    {true, true, false, false, false, false, false, "Rychlost {V} km/h a očekávejte {E} km/h",
     AspectFamily::SpeedAndExpected},
    {false, false, false, false, true, false, false, "Stůj", AspectFamily::Stop},
    {false, false, false, false, false, false, true, "Přivolávací návěst", AspectFamily::CallingOn},
    {false, false, false, false, true, false, true, "Přivolávací návěst", AspectFamily::CallingOn},
    {false, false, false, false, false, true, false, "Posun dovolen", AspectFamily::Shunting},
    {false, false, false, false, true, true, false, "Posun dovolen - nezabezpečený",
     AspectFamily::Shunting},
    {false, false, true, false, false, false, false, "Výstraha", AspectFamily::Caution},
    {true, false, true, false, false, false, false, "Rychlost {V} km/h a výstraha",
     AspectFamily::SpeedAndCaution},
    {false, false, false, true, false, false, false, "Volno", AspectFamily::Clear},
    {true, false, false, true, false, false, false, "Rychlost {V} km/h a volno",
     AspectFamily::SpeedAndClear},
    {false, true, false, false, false, true, false,
     "Opakování návěsti Očekávejte rychlost {E} km/h", AspectFamily::Repetition},
    {true, true, false, false, false, true, false,
     "Rychlost {V} km/h a opakování návěsti Očekávejte rychlost {E} km/h",
     AspectFamily::Repetition},
    {false, false, true, false, false, true, false, "Opakování návěsti Výstraha",
     AspectFamily::Repetition},
    {true, false, true, false, false, true, false, "Rychlost {V} km/h a opakování návěsti Výstraha",
     AspectFamily::Repetition},
}};

// Fills the first occurrence only, which is enough as no phrase here holds a field twice. A text
// without the field stays as it is.
void replace(std::string& text, std::string_view field, std::string_view value) {
    if (const auto at = text.find(field); at != std::string::npos) {
        text.replace(at, field.size(), value);
    }
}

// The phrases of the meaning line.
constexpr std::string_view kDark = "nesvítící návěstidlo platí jako návěst Stůj";
constexpr std::string_view kStop = "stůj";
// This phrase and kRepetition also serve lampReadings, so new wording shows in both texts.
constexpr std::string_view kCallingOn = "jeď opatrně podle rozhledových poměrů";
constexpr std::string_view kShunting = "posun dovolen, vlak jet nesmí";
constexpr std::string_view kLineSpeed = "traťová rychlost";
constexpr std::string_view kAtMost = "nejvýše {V} km/h";
constexpr std::string_view kNextSignal = "příští návěstidlo: ";
constexpr std::string_view kNextStop = "Stůj";
constexpr std::string_view kNextClear = "volno";
constexpr std::string_view kNextSpeed = "{E} km/h";
constexpr std::string_view kRepetition = "příští návěstidlo je blíže, než je zábrzdná vzdálenost";

// What each lamp says in the meaning's words.
constexpr std::string_view kSaysCaution = "výstraha, příští návěstidlo ukazuje Stůj";
constexpr std::string_view kSaysExpected = "očekávejte {E} km/h";
constexpr std::string_view kSaysClear = "volno";
constexpr std::string_view kSaysStop = "stůj";
constexpr std::string_view kSaysRepetition = "opakování návěsti: ";
constexpr std::string_view kSaysShunting = "posun dovolen";
constexpr std::string_view kSaysCallingOn = "přivolávací návěst: ";
constexpr std::string_view kSaysPermitted = "rychlost {V} km/h";
constexpr std::string_view kSaysStrip = "spolu s dolní žlutou rychlost {V} km/h";

} // namespace

std::vector<std::string> lampReadings(const SignalOutputs& outputs) {
    const Reading r = read(outputs);
    const auto withSpeed = [](std::string_view phrase, std::string_view field, int speed) {
        std::string text(phrase);
        replace(text, field, kSpeedKmh[static_cast<std::size_t>(speed)]);
        return text;
    };
    std::vector<std::string> readings;
    const auto lamps = lampsOf(SignalId::Main);
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        const LampCode shown = outputs.main[i];
        if (shown == LampDark) {
            continue;
        }
        const Shape Panel::*lamp = lamps[i].lamp;
        std::string says;
        for (const Flashing& flashing : kExpected) {
            if (flashing.lamp == lamp && flashing.rate == shown) {
                says = withSpeed(kSaysExpected, "{E}", flashing.speed);
            }
        }
        // A flashing s1 or s2 has its words from the loop above and matches no branch here.
        if (lamp == &Panel::s1 && shown == LampSteady) {
            says = kSaysCaution;
        } else if (lamp == &Panel::s2 && shown == LampSteady) {
            says = kSaysClear;
        } else if (lamp == &Panel::s3) {
            says = kSaysStop;
        } else if (lamp == &Panel::s4 && shown == LampSteady) {
            // White repeats only beside a caution or an expected speed: s4 with a steady s1 is a
            // repetition, s4 with s3 is shunting.
            says = r.caution || r.expected != SpeedUnrestricted
                       ? std::string(kSaysRepetition) + std::string(kRepetition)
                       : std::string(kSaysShunting);
        } else if (lamp == &Panel::s4 && shown == LampSlow) {
            says = std::string(kSaysCallingOn) + std::string(kCallingOn);
        } else if (lamp == &Panel::s5 && r.permitted != SpeedUnrestricted) {
            says = withSpeed(kSaysPermitted, "{V}", r.permitted);
        } else if ((lamp == &Panel::s6 || lamp == &Panel::s7 || lamp == &Panel::s8) &&
                   r.permitted != SpeedUnrestricted) {
            // The speed belongs to the whole combination: s5 with s7 and s8 says 100 km/h on all
            // three lines. Where the combination has no speed, the line ends after the lamp's
            // look.
            says = withSpeed(kSaysStrip, "{V}", r.permitted);
        }
        std::string line = std::string(lamps[i].name) + " " + lookWord(shown);
        if (!says.empty()) {
            line += ": " + says;
        }
        readings.push_back(std::move(line));
    }
    return readings;
}

namespace {

// The pointer leads into kNames and stays valid. Null also comes from a reading that is not marked
// but has no row, such as s5 alone: 40 km/h with nothing above it.
const NameRow* rowOf(const Reading& r) {
    // Must come before the search: s1 slow with s2 fast leaves 100 km/h as the expected speed and
    // would otherwise match that row.
    if (r.formsNoAspect) {
        return nullptr;
    }
    for (const NameRow& row : kNames) {
        if (row.permitted == (r.permitted != SpeedUnrestricted) &&
            row.expected == (r.expected != SpeedUnrestricted) && row.caution == r.caution &&
            row.clear == r.clear && row.stop == r.stop && row.white == r.white &&
            row.callingOn == r.callingOn) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

std::string aspectName(const SignalOutputs& outputs) {
    const Reading r = read(outputs);
    const NameRow* row = rowOf(r);
    if (row == nullptr) {
        return {};
    }
    std::string name(row->name);
    // Both fields are filled whether or not the name has them, so kSpeedKmh is read at
    // SpeedUnrestricted too and needs an entry there.
    replace(name, "{V}", kSpeedKmh[static_cast<std::size_t>(r.permitted)]);
    replace(name, "{E}", kSpeedKmh[static_cast<std::size_t>(r.expected)]);
    return name;
}

std::optional<AspectFamily> aspectFamily(const SignalOutputs& outputs) {
    const NameRow* row = rowOf(read(outputs));
    return row ? std::optional(row->family) : std::nullopt;
}

std::string aspectName(const Panel& panel) {
    return aspectName(signalOutputs(panel));
}

// The first branch that holds wins: c2, c7, c1, nothing chosen, and then the speeds. With c3 at
// 40, c6 at 60 and c8 ticked, the line has three parts: at most 40 km/h, the next signal's 60
// km/h, and the short distance.
std::string aspectMeaning(const Panel& panel) {
    const bool anyTicked = panel.c1.checked || panel.c2.checked || panel.c7.checked ||
                           panel.c4.checked || panel.c5.checked || panel.c8.checked;
    std::string line;
    const auto add = [&](std::string_view part) {
        if (!line.empty()) {
            line += "; ";
        }
        line += part;
    };
    if (panel.c2.checked) {
        add(kCallingOn);
    } else if (panel.c7.checked) {
        add(kShunting);
    } else if (panel.c1.checked) {
        add(kStop);
    } else if (!anyTicked && panel.c6.itemIndex == SpeedUnrestricted) {
        // c3 is not asked, so a permitted speed chosen alone still reads as a dark signal.
        add(kDark);
    } else {
        const auto speed = [](std::string_view phrase, int index) {
            std::string text(phrase);
            // Both fields take the same index, which works because each phrase passed here holds
            // just one of them.
            replace(text, "{V}", kSpeedKmh[static_cast<std::size_t>(index)]);
            replace(text, "{E}", kSpeedKmh[static_cast<std::size_t>(index)]);
            return text;
        };
        add(panel.c3.itemIndex == SpeedUnrestricted ? std::string(kLineSpeed)
                                                    : speed(kAtMost, panel.c3.itemIndex));
        // c4 goes before c5 and both before c6, so at most one part tells what the next signal
        // shows.
        if (panel.c4.checked) {
            add(std::string(kNextSignal) + std::string(kNextStop));
        } else if (panel.c5.checked) {
            add(std::string(kNextSignal) + std::string(kNextClear));
        } else if (panel.c6.itemIndex != SpeedUnrestricted) {
            add(std::string(kNextSignal) + speed(kNextSpeed, panel.c6.itemIndex));
        }
        if (panel.c8.checked) {
            add(kRepetition);
        }
    }
    // Every phrase begins with a plain Latin letter.
    if (!line.empty() && line.front() >= 'a' && line.front() <= 'z') {
        // Changes a single byte, so a first letter that takes several bytes in UTF-8 would stay
        // small.
        line.front() = static_cast<char>(line.front() - 'a' + 'A');
    }
    return line;
}

} // namespace lumitrak
