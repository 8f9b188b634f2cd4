// The aspects a learner is asked about: every state of the main selectors that the rules let
// a user reach, with what the three signals show in it, its name and its meaning, all read
// from the exploration and the names. Nothing here is typed by hand.
#pragma once

#include "signal/panel.h"
#include "signal/signal_outputs.h"
#include "signal/user_actions.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumitrak::learn {

struct Aspect {
    std::string id;        // stable across versions: the ticked boxes and both lists, "c4+c5/2/0"
    std::string name;      // the official name, as the main window's tooltip gives it
    std::string meaning;   // what it orders, as the tooltip's second line gives it
    std::string lamps;     // the main signal's lamps read aloud, with no name: "svítí: Zelená"
    std::string distant;   // what the stand-alone distant signal shows for it, read aloud
    std::string repeater;  // what the cab repeater shows for it, read aloud, with the note
    SignalOutputs outputs; // the three signals' lamps
    Panel example;         // a panel in this state, side panel hidden
    std::vector<UserEvent> path; // a shortest run of events from the start to it
};

class Catalog {
public:
    // Explores the rules; a few milliseconds, so build it once and share it.
    static Catalog build();

    const std::vector<Aspect>& aspects() const { return aspects_; }
    std::size_t size() const { return aspects_.size(); }
    const Aspect& operator[](std::size_t index) const { return aspects_[index]; }
    std::optional<std::size_t> find(std::string_view id) const;
    // The aspect whose main signal shows these lamps first in table order, if any does.
    std::optional<std::size_t> showing(const SignalOutputs& outputs) const;
    // The main signal of these outputs read aloud by its lamps, as the aspect that shows them
    // reads; empty when none does.
    std::string lampsRead(const SignalOutputs& outputs) const;

private:
    std::vector<Aspect> aspects_;
};

// How far apart two main signals look to a learner: 0 for the same lamps, 1 for a lamp
// at another rate, 2 for a lamp more or less, summed over the lamps.
int lookDistance(const SignalOutputs& a, const SignalOutputs& b);

} // namespace lumitrak::learn
