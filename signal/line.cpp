/*
 * Keeps a row of signal panels in step with the settings of a line and the train on it. A change
 * goes into setup_; follow() then derives each signal's selectors with chainedKey(), finds their
 * row in the table with stateOf(), and has form() replay that row's events in a new session. The
 * side panels come last, as they reuse the row of their main signal. Timer ticks go straight to
 * the sessions.
 */
#include "signal/line.h"

#include <algorithm>
#include <utility>

namespace lumitrak {
namespace {

// The main check boxes of a key, in the order of SelectorKey::ticked.
enum Ticked : std::size_t { TickedC1, TickedC2, TickedC7, TickedC4, TickedC5, TickedC8 };

SelectorKey ticking(std::initializer_list<Ticked> boxes, int c3 = SpeedUnrestricted,
                    int c6 = SpeedUnrestricted) {
    SelectorKey key;
    for (Ticked box : boxes) {
        key.ticked[box] = true;
    }
    key.c3 = c3;
    key.c6 = c6;
    return key;
}

} // namespace

const char* settingTitle(Setting setting) {
    switch (setting) {
    case Setting::Stop:
        return "Stůj";
    case Setting::Clear:
        return "Cesta bez omezení";
    case Setting::Speed40:
        return "Cesta 40 km/h";
    case Setting::Speed60:
        return "Cesta 60 km/h";
    case Setting::Speed80:
        return "Cesta 80 km/h";
    case Setting::Speed100:
        return "Cesta 100 km/h";
    case Setting::CallingOn:
        return "Přivolávací návěst";
    case Setting::Shunting:
        return "Posun dovolen";
    case Setting::Dark:
        return "Zhasnuto";
    }
    return "";
}

// Relies on the order of the enum: Clear to Speed100 must stay together, with no other setting
// between them.
bool clearsRoute(Setting setting) {
    return setting >= Setting::Clear && setting <= Setting::Speed100;
}

// Counts the steps from Clear, so the cleared settings must keep the order of the items of c3.
// Speed60 is two places after Clear and gives SpeedUnrestricted + 2.
int ownSpeed(Setting setting) {
    return clearsRoute(setting)
               ? static_cast<int>(setting) - static_cast<int>(Setting::Clear) + SpeedUnrestricted
               : SpeedUnrestricted;
}

// The inverse of ownSpeed() for cleared settings. The item is not checked: only SpeedUnrestricted
// to SpeedUnrestricted + 4 gives one of them.
Setting clearedAt(int speed) {
    return static_cast<Setting>(static_cast<int>(Setting::Clear) + speed - SpeedUnrestricted);
}

bool letsTrainPast(Setting setting) {
    return clearsRoute(setting) || setting == Setting::CallingOn;
}

SelectorKey chainedKey(Setting own, std::optional<Setting> next) {
    switch (own) {
    case Setting::Stop:
        return ticking({TickedC1});
    case Setting::CallingOn:
        return ticking({TickedC1, TickedC2});
    case Setting::Shunting:
        return ticking({TickedC7});
    case Setting::Dark:
        return ticking({});
    default:
        break;
    }
    const int speed = ownSpeed(own);
    // Beyond the last signal the track is free; a next signal that clears no route, dark
    // included, is announced as "Stůj".
    if (!next || (clearsRoute(*next) && ownSpeed(*next) == SpeedUnrestricted)) {
        return ticking({TickedC5}, speed);
    }
    if (!clearsRoute(*next)) {
        return ticking({TickedC4}, speed);
    }
    // Both speeds count here: own Speed40 before Speed80 ticks no box and sets c3 to the item for
    // 40 and c6 to the item for 80.
    return ticking({}, speed, ownSpeed(*next));
}

// Both lists are filled in the order of the exploration, so one index serves key(), outputs() and
// stateOf().
LineRules::LineRules(const Exploration& exploration) : links_(exploration) {
    for (const ReachableState& state : exploration.states) {
        keys_.push_back(state.key);
        outputs_.push_back(state.outputs);
    }
}

LineRules LineRules::build() {
    return LineRules(exploreReachableStates());
}

std::optional<std::size_t> LineRules::stateOf(const SelectorKey& key) const {
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    if (found == keys_.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - keys_.begin());
}

Line::Line(const LineRules& rules, LineSetup setup) : rules_(&rules), setup_(std::move(setup)) {
    if (setup_.train && *setup_.train > setup_.places.size()) {
        setup_.train = setup_.places.size();
    }
    formed_.resize(setup_.places.size());
    // Every panel is formed on the first follow(): mark them as not yet formed.
    for (Formed& formed : formed_) {
        // A new Formed holds row 0 and no side panel, which form() would take for finished if the
        // signal belongs in row 0, leaving it without its events.
        formed.state = rules_->links().size();
    }
    follow();
    version_ = 0;
}

const Session* Line::distant() const {
    return distant_ ? &distant_->session : nullptr;
}

const Session* Line::repeater() const {
    return repeater_ ? &repeater_->session : nullptr;
}

// Does nothing when row and side panel are unchanged, so an unaffected signal keeps its session
// and its blinking. Otherwise the session starts anew.
void Line::form(Formed& formed, std::size_t state, SidePanel panel) {
    if (formed.state == state && formed.panel == panel) {
        return;
    }
    formed.state = state;
    formed.panel = panel;
    formed.session = Session();
    for (const UserEvent& event : rules_->links().events(StateLink{state, panel, false})) {
        formed.session.handle(event);
    }
    // A lamp starts to flash dark and turns at each tick of its timer.
    for (TimerId timer : kAllTimers) {
        // Two ticks cancel out, so only an odd count matters: after five ticks of a timer, one is
        // enough to bring the new panel in step.
        if (oddTicks_[static_cast<std::size_t>(timer)]) {
            formed.session.handle(TimerTick{timer});
        }
    }
    ++version_;
}

void Line::follow() {
    const std::vector<Place>& places = setup_.places;
    for (std::size_t i = places.size(); i-- > 0;) {
        const std::optional<Setting> next =
            i + 1 < places.size() ? std::optional(places[i + 1].setting) : std::nullopt;
        // Every key of the rule is a row of the table; the tests hold it to that.
        const std::size_t state = rules_->stateOf(chainedKey(places[i].setting, next)).value_or(0);
        form(formed_[i], state, SidePanel::None);
    }
    // Has to run after the loop above, since it takes the row from formed_.
    const auto formSide = [this](std::optional<Formed>& side, std::optional<std::size_t> at,
                                 SidePanel panel) {
        if (!at) {
            if (side) {
                side.reset();
                ++version_;
            }
            return;
        }
        if (!side) {
            side.emplace();
            side->state = rules_->links().size();
        }
        form(*side, formed_[*at].state, panel);
    };
    const bool firstShown = setup_.distant && !places.empty();
    formSide(distant_, firstShown ? std::optional<std::size_t>(0) : std::nullopt,
             SidePanel::Distant);
    const bool signalAhead = setup_.train && *setup_.train < places.size();
    formSide(repeater_, signalAhead ? setup_.train : std::nullopt, SidePanel::Repeater);
}

bool Line::set(std::size_t index, Setting setting) {
    if (index >= setup_.places.size() || setup_.places[index].setting == setting) {
        return false;
    }
    setup_.places[index].setting = setting;
    // A signal's aspect depends on its own setting and the next one's, so this can change the
    // signal before it too.
    follow();
    return true;
}

bool Line::moveTrain() {
    if (!setup_.train || *setup_.train >= setup_.places.size() ||
        !letsTrainPast(setup_.places[*setup_.train].setting)) {
        return false;
    }
    // The setting must change while train still names the signal being passed. With the train at
    // 0, places[0] becomes Stop and train becomes 1; after the last signal train equals
    // places.size() and follow() drops the repeater.
    setup_.places[*setup_.train].setting = Setting::Stop;
    ++*setup_.train;
    ++version_;
    follow();
    return true;
}

bool Line::placeTrain(std::optional<std::size_t> at) {
    if (at && *at > setup_.places.size()) {
        return false;
    }
    if (at == setup_.train) {
        return false;
    }
    setup_.train = at;
    ++version_;
    follow();
    return true;
}

// The assignment replaces everything, the tick flags and the version included, so the version is
// saved first and goes on from there: 7 becomes 8 even if the new setup equals the old.
void Line::reset(LineSetup setup) {
    const int version = version_;
    *this = Line(*rules_, std::move(setup));
    version_ = version + 1;
}

void Line::tick(TimerId timer) {
    // Recorded even when nothing flashes, because form() needs it for panels made later.
    oddTicks_[static_cast<std::size_t>(timer)] = !oddTicks_[static_cast<std::size_t>(timer)];
    const auto tickOne = [this, timer](Formed& formed) {
        const int before = formed.session.version();
        formed.session.handle(TimerTick{timer});
        if (formed.session.version() != before) {
            ++version_;
        }
    };
    std::for_each(formed_.begin(), formed_.end(), tickOne);
    for (std::optional<Formed>* side : {&distant_, &repeater_}) {
        if (*side) {
            tickOne(**side);
        }
    }
}

} // namespace lumitrak
