#include "win32/main_window.h"

#include <windows.h>

#include <array>
#include <string_view>
#include <utility>

namespace lumitrak::win32 {
namespace {

using layout::Component;

bool named(const Component& component, const char* name) {
    return std::string_view(component.name) == name;
}

// The painted note beside the repeater, which the panel shows and hides like a lamp.
constexpr const char* kNoteName = "Label6";

} // namespace

MainWindow::MainWindow(const HeavyFace& heavy, const Pictures& pictures, const Panel& start)
    : LaidOutWindow(layout::mainWindow(), heavy, pictures), shown_(start) {
    for (const Component& component : windowLayout().components) {
        for (const LampInfo& info : kLamps) {
            if (named(component, info.id)) {
                lamps_.push_back({&info, &component});
            }
        }
        if (component.parent != nullptr && named(component, kNoteName)) {
            note_ = &component;
        }
    }
    build(start.width);
    showPanel(start, true);
    for (TimerId timer : kAllTimers) {
        SetTimer(hwnd(), static_cast<UINT_PTR>(timer) + 1,
                 static_cast<UINT>(timerIntervalMs(timer)), nullptr);
    }
}

bool MainWindow::shown(const Component& component) const {
    for (const LampView& lamp : lamps_) {
        if (lamp.component == &component) {
            return (shown_.*lamp.info->lamp).visible;
        }
    }
    if (&component == note_) {
        return shown_.Label6.visible;
    }
    return component.visible;
}

void MainWindow::showPanel(const Panel& panel, bool all) {
    const Panel before = std::exchange(shown_, panel);
    for (CheckBoxId id : kAllCheckBoxes) {
        HWND box = control(controlName(id));
        const CheckBox& now = checkBox(panel, id);
        const CheckBox& was = checkBox(before, id);
        if (all || now.checked != was.checked) {
            SendMessageW(box, BM_SETCHECK, now.checked ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        if (all || now.enabled != was.enabled) {
            EnableWindow(box, now.enabled);
        }
        if (all || now.visible != was.visible) {
            ShowWindow(box, now.visible ? SW_SHOWNA : SW_HIDE);
        }
    }
    for (ListId id : kAllLists) {
        HWND box = control(controlName(id));
        const DropDownList& now = list(panel, id);
        const DropDownList& was = list(before, id);
        if (all || now.itemIndex != was.itemIndex ||
            SendMessageW(box, CB_GETCURSEL, 0, 0) != now.itemIndex) {
            SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(now.itemIndex), 0);
        }
        if (all || now.enabled != was.enabled) {
            EnableWindow(box, now.enabled);
        }
    }
    for (RadioId id : kAllRadios) {
        HWND button = control(controlName(id));
        const RadioButton& now = radio(panel, id);
        const RadioButton& was = radio(before, id);
        if (all || now.checked != was.checked) {
            SendMessageW(button, BM_SETCHECK, now.checked ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        if (all || now.enabled != was.enabled) {
            EnableWindow(button, now.enabled);
        }
    }
    // Only the lamps that changed are painted again.
    for (const LampView& lamp : lamps_) {
        if (all || (panel.*lamp.info->lamp).visible != (before.*lamp.info->lamp).visible) {
            repaint(*lamp.component);
        }
    }
    if (note_ != nullptr && (all || panel.Label6.visible != before.Label6.visible)) {
        repaint(*note_);
    }
    const std::array<std::pair<const char*, Shape Panel::*>, 2> sidePanels = {{
        {"GroupBox2", &Panel::GroupBox2},
        {"GroupBox3", &Panel::GroupBox3},
    }};
    // The width first, so that a side panel shown appears in the widened window.
    if (all || panel.width != before.width) {
        setClientWidth(panel.width);
    }
    for (auto [name, member] : sidePanels) {
        if (all || (panel.*member).visible != (before.*member).visible) {
            ShowWindow(control(name), (panel.*member).visible ? SW_SHOWNA : SW_HIDE);
        }
    }
    if (all || panel.enabled != before.enabled) {
        EnableWindow(hwnd(), panel.enabled);
    }
    keepFocusUsable();
}

std::optional<UserEvent> MainWindow::eventFor(const Component& component, int notification) const {
    const std::string_view name = component.name;
    for (CheckBoxId id : kAllCheckBoxes) {
        if (name == controlName(id) && notification == BN_CLICKED) {
            return ToggleBox{id};
        }
    }
    for (RadioId id : kAllRadios) {
        if (name == controlName(id) && notification == BN_CLICKED) {
            return ChooseRadio{id};
        }
    }
    for (ListId id : kAllLists) {
        if (name != controlName(id)) {
            continue;
        }
        if (notification == CBN_SELCHANGE) {
            const auto index = SendMessageW(control(name), CB_GETCURSEL, 0, 0);
            return ChooseItem{id, static_cast<int>(index)};
        }
        // The press of the mouse on the closed list, which opens it; the keyboard's opening
        // is no click.
        if (notification == CBN_DROPDOWN && GetKeyState(VK_LBUTTON) < 0) {
            return ClickClosedList{id};
        }
    }
    if (name == "Button3" && notification == BN_CLICKED) {
        return ClickAbout{};
    }
    if (name == "Label8" && notification == STN_CLICKED) {
        return ClickLink{LinkId::HomePage};
    }
    return std::nullopt;
}

void MainWindow::firstFrame() {
    // The children still waiting for their paint are painted now, so that the frame is whole.
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    if (onFirstFrame) {
        onFirstFrame();
    }
}

LRESULT MainWindow::message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        for (TimerId timer : kAllTimers) {
            if (wParam == static_cast<UINT_PTR>(timer) + 1 && onInput) {
                onInput(TimerTick{timer});
            }
        }
        return 0;
    case WM_PAINT: {
        const LRESULT result = LaidOutWindow::message(message, wParam, lParam);
        if (!painted_) {
            painted_ = true;
            firstFrame();
        }
        return result;
    }
    case WM_DESTROY:
        for (TimerId timer : kAllTimers) {
            KillTimer(hwnd(), static_cast<UINT_PTR>(timer) + 1);
        }
        PostQuitMessage(0);
        return 0;
    default:
        return LaidOutWindow::message(message, wParam, lParam);
    }
}

} // namespace lumitrak::win32
