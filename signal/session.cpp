/*
 * Runs events through the rules and keeps what the front ends read in step with the panel. A
 * version number ties it together: handle and setNaming raise it on a real change, and view and
 * viewJson rebuild their stored results when their own number differs from it.
 */
#include "signal/session.h"

#include "signal/lamp_descriptions.h"

#include <variant>

namespace lumitrak {
namespace {

bool lampsLookAlike(const Panel& a, const Panel& b, SignalId signal) {
    for (const LampInfo& lamp : lampsOf(signal)) {
        if (lampLook(a, lamp) != lampLook(b, lamp)) {
            return false;
        }
    }
    return true;
}

} // namespace

Session::Session() : panel_(startPanel()) {}

Outcome Session::handle(const UserEvent& event) {
    const Panel before = panel_;
    Outcome outcome;
    outcome.taken = apply(panel_, event);
    // An event may be taken and still leave the panel equal; the stored view then stays valid.
    if (!(panel_ == before)) {
        ++version_;
    }
    // Ticks only move lamps between the phases of their looks: there is nothing to tell.
    if (outcome.taken && !std::holds_alternative<TimerTick>(event)) {
        outcome.news = newsBetween(before, panel_, naming_);
    }
    return outcome;
}

void Session::setNaming(Naming naming) {
    if (naming != naming_) {
        naming_ = naming;
        ++version_;
    }
}

std::string Session::mainSignalDescription() const {
    // The qualifier is needed, as the member of the same name hides the free function.
    return lumitrak::mainSignalDescription(panel_, naming_);
}

std::string Session::mainSignalToolTip() const {
    return lumitrak::mainSignalToolTip(panel_, naming_);
}

// The first call builds the view, because viewVersion_ starts at -1 and version_ at 0. The
// reference is to the stored view, which a later call may overwrite, so copy it to compare it with
// the next one.
const PanelView& Session::view() const {
    if (viewVersion_ != version_) {
        view_ = panelView(panel_, naming_);
        viewVersion_ = version_;
    }
    return view_;
}

const std::string& Session::viewJson() {
    if (writtenVersion_ != version_) {
        viewJson_ = panelViewJson(view());
        writtenVersion_ = version_;
    }
    return viewJson_;
}

std::vector<News> newsBetween(const Panel& before, const Panel& after, Naming naming) {
    std::vector<News> news;
    // The description reads the lamps' looks, so a flashing lamp's phase is no news.
    if (!lampsLookAlike(before, after, SignalId::Main)) {
        news.push_back({SignalId::Main, mainSignalDescription(after, naming)});
    }
    for (auto [signal, panelShown] : {std::pair{SignalId::Distant, &Panel::GroupBox2},
                                      std::pair{SignalId::Repeater, &Panel::GroupBox3}}) {
        // Hiding a side panel, or a change inside one already shown, brings no news.
        if ((after.*panelShown).visible && !(before.*panelShown).visible) {
            news.push_back({signal, std::string(signalName(signal)) + ": " +
                                        signalDescription(after, signal)});
        }
    }
    return news;
}

} // namespace lumitrak
