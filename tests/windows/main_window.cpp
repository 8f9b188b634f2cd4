#include "main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <thread>
#include <variant>

namespace lumitrak::wintest {
namespace {

using namespace std::chrono_literals;

// Longer than any start of the program or any paint under Wine on a busy machine.
constexpr auto kAppear = 20s;
// How long the controls may take to follow a gesture on a busy machine; any longer, and
// they show something else, which the checks then tell.
constexpr auto kSettleAtMost = 10s;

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
    // Its first paint follows its mapping: clicked before it, a control may not take input.
    showsSession(kAppear);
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
        const auto list = waitForPopup(true);
        if (!list) {
            throw std::runtime_error("the list did not open");
        }
        const Rect area = waitUntilDrawn(*list);
        // The chosen item's band gives the rows' height and, the list being scrolled so that
        // the chosen item shows, which item comes first.
        const auto band = selectionBand(area);
        if (!band) {
            throw std::runtime_error("the open list shows no chosen item");
        }
        const int rows = band->height;
        const int chosen = lumitrak::list(model(), choice->list).itemIndex;
        const int first = chosen - (band->y - area.y - 1) / rows;
        if (area.height - 2 < kSpeedCount * rows) {
            complain("the open list " + std::string(controlName(choice->list)) + " is " +
                     std::to_string(area.height) + " px high, too short for its " +
                     std::to_string(kSpeedCount) + " items of " + std::to_string(rows) + " px");
        }
        screen_.click(area.x + area.width / 2,
                      area.y + 1 + (choice->index - first) * rows + rows / 2);
        // Gone again before anything else is clicked, or the next list's items would be
        // looked for in this one.
        if (waitForPopup(false)) {
            throw std::runtime_error("the list did not close");
        }
    } else if (std::holds_alternative<ClickAbout>(event)) {
        const bool locked = screen_.findWindow(about.caption, 0ms).has_value();
        clickComponent(main, "Button3", window_);
        // Open before anything else is clicked, which would otherwise reach the main window.
        if (!locked && !screen_.findWindow(about.caption, kAppear)) {
            throw std::runtime_error("the About window did not open");
        }
    } else if (std::holds_alternative<CloseAbout>(event)) {
        const unsigned long shown = aboutWindow();
        screen_.askToClose(shown);
        // Gone before the main window is clicked, which it locks until then.
        for (const auto until = std::chrono::steady_clock::now() + kAppear;
             screen_.isShown(shown) && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(20ms);
        }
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
    // Each click is taken before the next: the controls show what it changed.
    if (std::holds_alternative<ToggleBox>(event) || std::holds_alternative<ChooseRadio>(event) ||
        std::holds_alternative<ChooseItem>(event)) {
        settle();
    }
}

void MainWindow::perform(const Gesture& gesture) {
    for (const UserEvent& event : gesture) {
        perform(event);
    }
    settle();
}

std::optional<unsigned long> MainWindow::waitForPopup(bool open) {
    const auto until = std::chrono::steady_clock::now() + kAppear;
    for (;;) {
        const auto popups = screen_.popups();
        if (open && popups.size() == 1) {
            return popups.front();
        }
        if (!open && popups.empty()) {
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= until) {
            return popups.empty() ? std::nullopt : std::optional(popups.front());
        }
        std::this_thread::sleep_for(20ms);
    }
}

void MainWindow::complain(const std::string& problem) {
    if (complaints_.insert(problem).second) {
        ADD_FAILURE() << problem;
    }
}

std::optional<Rect> MainWindow::selectionBand(const Rect& list) {
    // The longest run of one colour down the list's right-hand side, past the items' short
    // texts, that is not the items' ground: the colour of most rows, since one item of
    // several is chosen, and that may be the first or the last.
    const Picture picture = screen_.grab(list);
    const int x = list.x + list.width - 4;
    std::map<Rgb, int> rows;
    for (int y = list.y + 1; y < list.y + list.height - 1; ++y) {
        ++rows[picture.at(x, y)];
    }
    const Rgb ground = std::max_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
                           return a.second < b.second;
                       })->first;
    std::optional<Rect> best;
    for (int y = list.y + 1; y < list.y + list.height - 1;) {
        const Rgb colour = picture.at(x, y);
        int end = y;
        while (end < list.y + list.height - 1 && picture.at(x, end) == colour) {
            ++end;
        }
        if (colour != ground && colour != Rgb{0, 0, 0} && (!best || end - y > best->height)) {
            best = Rect{list.x, y, list.width, end - y};
        }
        y = end;
    }
    return best;
}

Rect MainWindow::waitUntilDrawn(unsigned long popup) {
    // A list opens in steps: mapped, placed, then its items drawn. Clicked before the last,
    // the click may land on what was there a moment before.
    const auto until = std::chrono::steady_clock::now() + kAppear;
    Rect last = screen_.geometry(popup);
    for (;;) {
        std::this_thread::sleep_for(40ms);
        const Rect now = screen_.geometry(popup);
        const bool still = now.x == last.x && now.y == last.y && now.width == last.width &&
                           now.height == last.height;
        last = now;
        if (still && now.width > 0 && now.height > 0) {
            const Picture items = screen_.grab(now);
            int dark = 0;
            for (int y = now.y; y < now.y + now.height; ++y) {
                for (int x = now.x + 2; x < now.x + now.width - 2; ++x) {
                    dark += items.at(x, y) == Rgb{0, 0, 0} ? 1 : 0;
                }
            }
            // Text in each of its rows, not its frame alone.
            if (dark > now.height * 2) {
                return now;
            }
        }
        if (std::chrono::steady_clock::now() >= until) {
            return now;
        }
    }
}

void MainWindow::settle() {
    showsSession(kSettleAtMost);
}

bool MainWindow::showsSession(std::chrono::milliseconds within) {
    // The controls and the width follow a taken gesture at once and never flash: once they
    // show the session's panel, the program has handled the gesture.
    const auto until = std::chrono::steady_clock::now() + within;
    while (!controlDifferences().empty()) {
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(30ms);
    }
    return true;
}

std::vector<std::string> MainWindow::controlDifferences() {
    const layout::WindowLayout& main = layout::mainWindow();
    const Panel& panel = model();
    std::vector<std::string> found;
    const Rect area = client();
    if (area.width != panel.width || area.height != main.clientHeight) {
        found.push_back("the window is " + std::to_string(area.width) + " x " +
                        std::to_string(area.height) + ", not " + std::to_string(panel.width) +
                        " x " + std::to_string(main.clientHeight));
        return found;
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
    const Panel& panel = model();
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
    std::vector<std::string> found = controlDifferences();
    if (!found.empty()) {
        return found;
    }
    const Looks looks = watchLamps(screen_, client(), spots, watch);
    found.insert(found.end(), looks.odd.begin(), looks.odd.end());
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const LampCode wanted = lampLook(panel, *spots[i].lamp);
        if (looks.looks[i] != wanted) {
            found.push_back(std::string(spots[i].lamp->id) + " is " + lookName(looks.looks[i]) +
                            ", not " + lookName(wanted));
        }
    }
    return found;
}

} // namespace lumitrak::wintest
