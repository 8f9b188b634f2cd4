// A line of main signals in a row, each one's aspect following from the next one's, with the
// stand-alone distant signal before the first of them and a train that passes them. Every
// signal is a session of its own, brought to its aspect by the same events a user would give
// its panel (the shortest path of the table of states), so the line shows nothing that a
// panel cannot show.
#pragma once

#include "signal/reachable.h"
#include "signal/session.h"
#include "signal/signal_outputs.h"
#include "signal/state_links.h"
#include "signal/user_actions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumitrak {

// What a main signal of the line is set to: a route cleared through it, with its own speed
// through the switches after it (none, 40, 60, 80 or 100 km/h), or an aspect shown without
// a cleared route.
enum class Setting : std::uint8_t {
    Stop,      // "Stůj"
    Clear,     // cleared with no restriction
    Speed40,   // cleared at 40 km/h
    Speed60,   // cleared at 60 km/h
    Speed80,   // cleared at 80 km/h
    Speed100,  // cleared at 100 km/h
    CallingOn, // the calling-on signal with the red lamp
    Shunting,  // "Posun dovolen"
    Dark,      // the signal does not light; counts as "Stůj"
};
inline constexpr Setting kAllSettings[] = {
    Setting::Stop,     Setting::Clear,     Setting::Speed40,  Setting::Speed60, Setting::Speed80,
    Setting::Speed100, Setting::CallingOn, Setting::Shunting, Setting::Dark,
};

// What a window offers the setting as, in Czech: "Stůj", "Cesta 40 km/h"...
const char* settingTitle(Setting setting);

// Whether the setting clears a route through the signal.
bool clearsRoute(Setting setting);
// The signal's own speed through its switches, as an item of c3; SpeedUnrestricted for a
// setting that clears no route.
int ownSpeed(Setting setting);
// The cleared setting with the own speed SPEED (an item of c3).
Setting clearedAt(int speed);
// Whether a train may run past a signal so set: a cleared route, or the calling-on signal.
bool letsTrainPast(Setting setting);

// The selectors that a main signal set to OWN shows when the next main signal is set to
// NEXT; with no NEXT the track beyond it is free. This is the rule of the chain.
SelectorKey chainedKey(Setting own, std::optional<Setting> next);

struct Place {
    std::string name; // the signal's short name: "L", "S1", "1"
    Setting setting = Setting::Stop;
    friend bool operator==(const Place&, const Place&) = default;
};

// A line as an address writes it.
struct LineSetup {
    bool distant = false;      // the stand-alone distant signal "Pr" before the first place
    std::vector<Place> places; // the main signals in the order the train meets them
    // The train stands before places[*train]; places.size() is past the last signal.
    std::optional<std::size_t> train;
    friend bool operator==(const LineSetup&, const LineSetup&) = default;
};

// The short name the stand-alone distant signal goes by on a line.
inline constexpr const char* kDistantPlaceName = "Pr";

// The table of states, read once, that every line forms its signals from.
class LineRules {
public:
    explicit LineRules(const Exploration& exploration);
    // Explores the rules first; a few milliseconds.
    static LineRules build();

    const StateLinks& links() const { return links_; }
    // The state of the table (in table order) with these selectors; none for selectors
    // the rules never reach.
    std::optional<std::size_t> stateOf(const SelectorKey& key) const;
    const SelectorKey& key(std::size_t state) const { return keys_[state]; }
    const SignalOutputs& outputs(std::size_t state) const { return outputs_[state]; }

private:
    StateLinks links_;
    std::vector<SelectorKey> keys_;
    std::vector<SignalOutputs> outputs_;
};

class Line {
public:
    // RULES must outlive the line. A train beyond places.size() is taken as past the last.
    Line(const LineRules& rules, LineSetup setup);

    const LineRules& rules() const { return *rules_; }
    const LineSetup& setup() const { return setup_; }
    std::size_t size() const { return setup_.places.size(); }
    const Place& place(std::size_t index) const { return setup_.places[index]; }
    bool hasDistant() const { return setup_.distant; }
    std::optional<std::size_t> train() const { return setup_.train; }

    // The state of the table that the main signal at INDEX shows.
    std::size_t state(std::size_t index) const { return formed_[index].state; }
    // The main signal's panel, its side panels hidden.
    const Session& signal(std::size_t index) const { return formed_[index].session; }
    // The panel of the first main signal with the stand-alone distant signal shown; none
    // on a line without it.
    const Session* distant() const;
    // The panel of the signal the train runs towards with the cab repeater shown; none
    // without a train or once it has passed the last signal.
    const Session* repeater() const;

    // Each returns whether the line changed; a refused change changes nothing.
    bool set(std::size_t index, Setting setting);
    // The train runs past the signal ahead, which returns to "Stůj" behind it; refused when
    // there is no train, no signal ahead, or one that lets no train past.
    bool moveTrain();
    // Puts the train before places[*at] (places.size(): past the last), or takes it off.
    bool placeTrain(std::optional<std::size_t> at);
    // Another line in this one's place, on the same rules; the version moves on.
    void reset(LineSetup setup);
    // A timer's tick, given to every signal's panel. A panel formed later is given as many
    // ticks of each timer as make its flashing lamps blink in step with the others'.
    void tick(TimerId timer);

    // Changes whenever the line does: a setting, the train, or the lamps of a panel (a tick).
    int version() const { return version_; }

private:
    // Declared with a constructor of its own: with only member initializers, clang takes a
    // class nested in one not yet complete for one that cannot be made without arguments.
    struct Formed {
        Formed() {}
        std::size_t state = 0;
        SidePanel panel = SidePanel::None;
        Session session;
    };
    void form(Formed& formed, std::size_t state, SidePanel panel);
    void follow();

    const LineRules* rules_;
    LineSetup setup_;
    std::vector<Formed> formed_;
    std::optional<Formed> distant_;
    std::optional<Formed> repeater_;
    // Whether each timer (Fa, Sl) has ticked an odd number of times since the line formed.
    std::array<bool, 2> oddTicks_{};
    int version_ = 0;
};

} // namespace lumitrak
