// One run of the simulator, whatever shows it: the panel, the one way in for every user
// event and timer tick, and the news that a taken event brings for a screen reader to
// speak. Every front end is a view of a session; none decides what the rules decide here.
#pragma once

#include "signal/lamp_descriptions.h"
#include "signal/lamps.h"
#include "signal/panel.h"
#include "signal/panel_view.h"
#include "signal/user_actions.h"

#include <string>
#include <vector>

namespace lumitrak {

// What a screen reader should hear after an event: the main signal's new aspect, read as
// its description, or a side panel just shown with what it shows.
struct News {
    SignalId signal;
    std::string text;
    friend bool operator==(const News&, const News&) = default;
};

struct Outcome {
    bool taken = false;     // false: the rules refused the event and nothing changed
    std::vector<News> news; // in the order to speak them; never any for a timer tick
};

class Session {
public:
    Session();

    const Panel& panel() const { return panel_; }

    // While a learner is asked about the aspect shown, nothing of the session names it: the
    // news and the view read the main signal by its lamps alone.
    void setNaming(Naming naming);
    Naming naming() const { return naming_; }
    std::string mainSignalDescription() const;
    std::string mainSignalToolTip() const;

    Outcome handle(const UserEvent& event);

    // The number of the view: it changes exactly when the panel or its naming does.
    int version() const { return version_; }
    // The panel as the front ends show it, made again only when it has changed.
    const PanelView& view() const;
    // The same as panelViewJson writes it.
    const std::string& viewJson();

private:
    Panel panel_;
    Naming naming_ = Naming::Named;
    int version_ = 0;
    mutable int viewVersion_ = -1;
    mutable PanelView view_;
    int writtenVersion_ = -1;
    std::string viewJson_;
};

// What changed between two panels that a screen reader should hear, as Session::handle
// tells it for a taken user event.
std::vector<News> newsBetween(const Panel& before, const Panel& after,
                              Naming naming = Naming::Named);

} // namespace lumitrak
