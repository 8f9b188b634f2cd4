#include "main_window.h"

#include <stdexcept>
#include <thread>
#include <variant>

namespace lumitrak::wintest {
namespace {

using namespace std::chrono_literals;

// Longer than any start of the program or any paint under Wine on a busy machine.
constexpr auto kAppear = 20s;
// Time for the program to take a click and paint its answer before the next one.
constexpr auto kSettle = 60ms;

const layout::Component& component(const layout::WindowLayout& window, const char* name) {
    const layout::Component* found = layout::find(window, name);
    if (found == nullptr) {
        throw std::runtime_error(std::string("no component ") + name + " in " + window.name);
    }
    return *found;
}

// Where a hand clicks a component: a box or a radio button by its mark, which lies at its
// left, a link on its first letters, anything else in its middle.
Point clickPoint(const layout::WindowLayout& window, const layout::Component& target) {
    const layout::Box box = layout::windowBox(window, target);
    switch (target.kind) {
    case layout::Kind::CheckBox:
    case layout::Kind::RadioButton:
        return {box.left + 6, box.top + box.height / 2};
    case layout::Kind::Link:
        return {box.left + std::min(8, box.width / 2), box.top + box.height / 2};
    default:
        return {box.left + box.width / 2, box.top + box.height / 2};
    }
}

} // namespace

MainWindow::MainWindow(XScreen& screen) : screen_(screen) {
    const auto found = screen_.findWindow(layout::mainWindow().caption, kAppear);
    if (!found) {
        throw std::runtime_error("the main window did not appear");
    }
    window_ = *found;
    // Its first paint follows its mapping.
    std::this_thread::sleep_for(300ms);
}

Point MainWindow::origin() {
    const Rect area = client();
    return {area.x, area.y};
}

void MainWindow::clickComponent(const layout::WindowLayout& window, const char* name,
                                unsigned long onWindow) {
    const Point at = clickPoint(window, component(window, name));
    const Rect area = screen_.geometry(onWindow);
    screen_.click(area.x + at.x, area.y + at.y);
}

void MainWindow::perform(const UserEvent& event) {
    const layout::WindowLayout& main = layout::mainWindow();
    const layout::WindowLayout& about = layout::aboutWindow();
    const auto aboutWindow = [&] {
        const auto found = screen_.findWindow(about.caption, kAppear);
        if (!found) {
            throw std::runtime_error("the About window is not shown");
        }
        return *found;
    };
    if (const auto* toggle = std::get_if<ToggleBox>(&event)) {
        clickComponent(main, controlName(toggle->box), window_);
    } else if (const auto* radio = std::get_if<ChooseRadio>(&event)) {
        clickComponent(main, controlName(radio->radio), window_);
    } else if (const auto* open = std::get_if<ClickClosedList>(&event)) {
        clickComponent(main, controlName(open->list), window_);
    } else if (const auto* choice = std::get_if<ChooseItem>(&event)) {
        // The open list is a window of its own, its items in rows of one height.
        std::vector<unsigned long> popups;
        for (auto until = std::chrono::steady_clock::now() + kAppear;
             popups.empty() && std::chrono::steady_clock::now() < until;
             std::this_thread::sleep_for(20ms)) {
            popups = screen_.popups();
        }
        if (popups.size() != 1) {
            throw std::runtime_error("the list did not open");
        }
        const Rect list = screen_.geometry(popups.front());
        const double row = (list.height - 2) / static_cast<double>(kSpeedCount);
        screen_.click(list.x + list.width / 2,
                      list.y + 1 + static_cast<int>(row * (choice->index + 0.5)));
    } else if (std::holds_alternative<ClickAbout>(event)) {
        clickComponent(main, "Button3", window_);
    } else if (std::holds_alternative<CloseAbout>(event)) {
        screen_.askToClose(aboutWindow());
    } else if (const auto* link = std::get_if<ClickLink>(&event)) {
        switch (link->link) {
        case LinkId::HomePage:
            clickComponent(main, "Label8", window_);
            break;
        case LinkId::AboutHomePage:
            clickComponent(about, "Label14", aboutWindow());
            break;
        case LinkId::Contact:
            clickComponent(about, "Label6", aboutWindow());
            break;
        }
    } else {
        throw std::runtime_error("a timer's tick is no user's to give");
    }
    session_.handle(event);
    std::this_thread::sleep_for(kSettle);
}

void MainWindow::perform(const Gesture& gesture) {
    for (const UserEvent& event : gesture) {
        perform(event);
    }
}

bool MainWindow::reach(const std::function<bool(const Panel&)>& wanted) {
    const auto path = pathTo(model(), wanted);
    if (!path) {
        return false;
    }
    for (const Gesture& gesture : *path) {
        perform(gesture);
    }
    return true;
}

std::vector<std::string> MainWindow::differences(std::chrono::milliseconds watch) {
    const layout::WindowLayout& main = layout::mainWindow();
    const Panel& panel = model();
    std::vector<std::string> found;
    const Rect area = client();
    if (area.width != panel.width || area.height != main.clientHeight) {
        found.push_back("the window is " + std::to_string(area.width) + " x " +
                        std::to_string(area.height) + ", not " + std::to_string(panel.width) +
                        " x " + std::to_string(main.clientHeight));
    }

    std::vector<LampSpot> spots = lampSpots(SignalId::Main);
    const auto add = [&](SignalId signal) {
        const auto more = lampSpots(signal);
        spots.insert(spots.end(), more.begin(), more.end());
    };
    if (panel.GroupBox2.visible) {
        add(SignalId::Distant);
    }
    if (panel.GroupBox3.visible) {
        add(SignalId::Repeater);
    }
    const Looks looks = watchLamps(screen_, area, spots, watch);
    found.insert(found.end(), looks.odd.begin(), looks.odd.end());
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const LampCode wanted = lampLook(panel, *spots[i].lamp);
        if (looks.looks[i] != wanted) {
            found.push_back(std::string(spots[i].lamp->id) + " is " + lookName(looks.looks[i]) +
                            ", not " + lookName(wanted));
        }
    }

    const Picture picture = screen_.grab(area);
    const Point at = {area.x, area.y};
    const auto enabledLook = [&](const char* name, bool wanted) {
        if (looksEnabled(picture, at, component(main, name)) != wanted) {
            found.push_back(std::string(name) + (wanted ? " looks disabled" : " looks enabled"));
        }
    };
    for (const CheckBoxId box : kAllCheckBoxes) {
        if (checkBox(panel, box).visible) {
            enabledLook(controlName(box), checkBox(panel, box).enabled);
        }
    }
    for (const ListId list : kAllLists) {
        enabledLook(controlName(list), lumitrak::list(panel, list).enabled);
    }
    for (const RadioId radio : kAllRadios) {
        enabledLook(controlName(radio), lumitrak::radio(panel, radio).enabled);
    }
    if (panel.GroupBox3.visible &&
        showsTextColour(picture, at, component(main, "Label6")) != panel.Label6.visible) {
        found.push_back(panel.Label6.visible ? "Label6 is not shown" : "Label6 is shown");
    }
    return found;
}

} // namespace lumitrak::wintest
