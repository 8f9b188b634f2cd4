#include "signal/reachable.h"

#include <algorithm>
#include <deque>
#include <set>
#include <tuple>

namespace lumitrak {
namespace {

LampLook look(const Shape& lamp, FlashMode flash = fmNone) {
    switch (flash) {
    case fmFast:
        return LampLook::Fast;
    case fmSlow:
        return LampLook::Slow;
    case fmNone:
        break;
    }
    return lamp.visible ? LampLook::Steady : LampLook::Dark;
}

bool isMainSelectorEvent(const UserEvent& event) {
    if (const auto* toggle = std::get_if<ToggleBox>(&event)) {
        return toggle->box != CheckBoxId::c9 && toggle->box != CheckBoxId::CheckBox2;
    }
    return std::holds_alternative<ChooseItem>(event) ||
           std::holds_alternative<ClickClosedList>(event);
}

auto orderTuple(const SelectorKey& key) {
    std::vector<int> boxes;
    for (std::size_t i = 0; i < key.ticked.size(); ++i) {
        if (key.ticked[i]) {
            boxes.push_back(static_cast<int>(i));
        }
    }
    return std::make_tuple(boxes.size(), boxes, key.c3, key.c6);
}

} // namespace

SelectorKey selectorKey(const Panel& panel) {
    SelectorKey key;
    for (std::size_t i = 0; i < kMainCheckBoxes.size(); ++i) {
        key.ticked[i] = checkBox(panel, kMainCheckBoxes[i]).checked;
    }
    key.c3 = panel.c3.itemIndex;
    key.c6 = panel.c6.itemIndex;
    return key;
}

SignalOutputs signalOutputs(const Panel& panel) {
    SignalOutputs out;
    out.main = {look(panel.s1, panel.FlashS1),
                look(panel.s2, panel.FlashS2),
                look(panel.s3),
                look(panel.s4, panel.FlashS4),
                look(panel.s5),
                look(panel.s6),
                look(panel.s7),
                look(panel.s8)};
    out.enabled = {panel.c1.enabled, panel.c2.enabled, panel.c3.enabled, panel.c4.enabled,
                   panel.c5.enabled, panel.c6.enabled, panel.c7.enabled, panel.c8.enabled};
    out.distant = {look(panel.p1, panel.FlashP1), look(panel.p2, panel.FlashP2)};
    out.repeater = {panel.o1.visible, panel.o2.visible, panel.o3.visible, panel.o4.visible};
    out.label6 = panel.Label6.visible;
    return out;
}

bool tableOrderLess(const SelectorKey& a, const SelectorKey& b) {
    return orderTuple(a) < orderTuple(b);
}

Exploration exploreReachableStates(bool withTicks) {
    Exploration result;
    const Panel start{};
    result.start = signalOutputs(start);

    std::vector<SelectorKey> keys;              // index of a state in first-reached order
    std::vector<std::vector<std::size_t>> next; // successor indexes per state
    std::vector<std::pair<SignalOutputs, Panel>> firstSeen;
    auto indexOf = [&](const SelectorKey& key) -> std::size_t {
        const auto found = std::find(keys.begin(), keys.end(), key);
        return static_cast<std::size_t>(found - keys.begin());
    };

    std::set<Panel> visited;
    std::deque<Panel> queue{start};
    visited.insert(start);
    while (!queue.empty()) {
        const Panel panel = queue.front();
        queue.pop_front();
        const bool fromStart = panel == start;
        std::vector<UserEvent> events;
        for (const UserEvent& event : acceptedEvents(panel)) {
            if (isMainSelectorEvent(event)) {
                events.push_back(event);
            }
        }
        if (withTicks) {
            events.emplace_back(TimerTick{TimerId::Fa});
            events.emplace_back(TimerTick{TimerId::Sl});
        }
        for (const UserEvent& event : events) {
            Panel after = panel;
            apply(after, event);
            const SelectorKey key = selectorKey(after);
            const SignalOutputs outputs = signalOutputs(after);
            const bool isTick = std::holds_alternative<TimerTick>(event);
            // A tick before the first handler leaves the start state, which is no row.
            const bool counts = !(isTick && fromStart);
            if (counts) {
                std::size_t index = indexOf(key);
                if (index == keys.size()) {
                    keys.push_back(key);
                    next.emplace_back();
                    firstSeen.emplace_back(outputs, after);
                } else if (!(firstSeen[index].first == outputs)) {
                    result.conflicts.push_back({key, firstSeen[index].first, outputs, event});
                }
                if (!fromStart) {
                    const std::size_t from = indexOf(selectorKey(panel));
                    if (from < keys.size() && from != index &&
                        std::find(next[from].begin(), next[from].end(), index) ==
                            next[from].end()) {
                        next[from].push_back(index);
                    }
                }
            }
            if (visited.insert(after).second) {
                queue.push_back(after);
            }
        }
    }
    result.panelsVisited = visited.size();

    // Report the states in table order, with successor indexes renumbered to match.
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return tableOrderLess(keys[a], keys[b]); });
    std::vector<std::size_t> position(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        position[order[i]] = i;
    }
    for (std::size_t original : order) {
        ReachableState state{
            keys[original], firstSeen[original].first, firstSeen[original].second, {}};
        for (std::size_t successor : next[original]) {
            state.next.push_back(position[successor]);
        }
        std::sort(state.next.begin(), state.next.end());
        result.states.push_back(std::move(state));
    }
    return result;
}

} // namespace lumitrak
