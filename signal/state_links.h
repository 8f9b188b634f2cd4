// A link to every state a user can reach: the aspect's name as an address word ("slug"),
// with the side panel shown and the blue lamp's box, as a page's address writes them
// ("navest=rychlost-40-km-h-a-vystraha&panel=opakovac&modra=1"). The page, the desktop's
// command line and its context menu all read and write links here, so a link copied on one
// opens the same state on the other.
#pragma once

#include "signal/panel.h"
#include "signal/reachable.h"
#include "signal/user_actions.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lumitrak {

enum class SidePanel { None, Distant, Repeater };

struct StateLink {
    std::size_t state = 0; // in table order
    SidePanel panel = SidePanel::None;
    bool blue = false; // CheckBox2 ticked, shown or not
    friend bool operator==(const StateLink&, const StateLink&) = default;
};

// NAME in lower case ASCII without diacritics, its words joined by hyphens:
// "Rychlost 40 km/h a výstraha" -> "rychlost-40-km-h-a-vystraha".
std::string slugOf(std::string_view name);

class StateLinks {
public:
    explicit StateLinks(const Exploration& exploration);
    // Explores the rules first; a few milliseconds.
    static StateLinks build();

    std::size_t size() const { return states_.size(); }
    // Unique: of states sharing a name the second in table order ends in "-2", and so on.
    const std::string& slug(std::size_t state) const { return states_[state].slug; }
    const std::string& name(std::size_t state) const { return states_[state].name; }
    // The state of a slug or, as a user may write it, of the official name (the first in
    // table order that bears it).
    std::optional<std::size_t> find(std::string_view slugOrName) const;

    // "navest=SLUG", then "&panel=predvest" or "&panel=opakovac", then "&modra=1".
    std::string fragment(const StateLink& link) const;
    // The fragment after '#' (a leading '#' is allowed), or why it names no state, as a
    // clause: "návěst „x“ simulátor nezná".
    std::variant<StateLink, std::string> parse(std::string_view fragment) const;

    // The link to what PANEL shows, by its selectors (the start's are the first row's); none
    // for selectors in no state of the table.
    std::optional<StateLink> linkOf(const Panel& panel) const;
    // The events that bring a fresh session to the link's state: the state's shortest path,
    // then the side panel and the blue lamp's box, every one of them taken by the rules.
    std::vector<UserEvent> events(const StateLink& link) const;

private:
    struct State {
        std::string slug;
        std::string name;
        SelectorKey key;
        std::vector<UserEvent> path;
    };
    std::vector<State> states_;
};

// The clause for a slug or name that names no state.
std::string unknownState(std::string_view given);
// The one sentence a page shows for a link it cannot open, given parse's clause.
std::string refusedLink(std::string_view reason);

} // namespace lumitrak
