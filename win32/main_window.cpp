#include "win32/main_window.h"

#include "win32/framed_box.h"
#include "win32/text.h"

#include <windows.h>

#include <array>
#include <string>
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

// Each signal's group box, which answers assistive tools for the signal and its painted
// lamps, in the order of the signals.
constexpr std::array<std::pair<SignalId, const char*>, 3> kSignalBoxes = {{
    {SignalId::Main, "GroupBox1"},
    {SignalId::Distant, "GroupBox2"},
    {SignalId::Repeater, "GroupBox3"},
}};

std::string spokenSignal(const Panel& panel, SignalId signal, Naming naming) {
    return signal == SignalId::Main ? mainSignalDescription(panel, naming)
                                    : signalDescription(panel, signal);
}

} // namespace

MainWindow::MainWindow(const HeavyFace& heavy, const Pictures& pictures, const Panel& start)
    : LaidOutWindow(layout::mainWindow(), heavy, pictures), shown_(start) {
    // In the lamps' own order, which is the order assistive tools read them in.
    for (const LampInfo& info : kLamps) {
        for (const Component& component : windowLayout().components) {
            if (named(component, info.id)) {
                lamps_.push_back({&info, &component});
            }
        }
    }
    for (const Component& component : windowLayout().components) {
        if (component.parent != nullptr && named(component, kNoteName)) {
            note_ = &component;
        }
    }
    build(start.width);
    for (std::size_t i = 0; i < kSignalBoxes.size(); ++i) {
        const auto [signal, name] = kSignalBoxes[i];
        auto accessible = std::make_shared<AccessibleSignal>();
        accessible->box = control(name);
        accessible->name = widen(signalName(signal));
        for (const LampView& lamp : lamps_) {
            if (lamp.info->signal == signal) {
                accessible->lamps.push_back({widen(lamp.info->name), {}, {}});
            }
        }
        // The window's own name too, which the system's object of the box reads.
        SetWindowTextW(accessible->box, accessible->name.c_str());
        framedBox(name)->onClientObject = [this, accessible](WPARAM wParam) {
            IAccessible* object = makeSignalAccessible(accessible, accessibility_);
            const LRESULT answer = accessibility_.answer(wParam, object);
            object->Release();
            return answer;
        };
        signals_[i] = std::move(accessible);
    }
    placeAccessibleLamps();
    showPanel(start, true);
    for (TimerId timer : kAllTimers) {
        SetTimer(hwnd(), static_cast<UINT_PTR>(timer) + 1,
                 static_cast<UINT>(timerIntervalMs(timer)), nullptr);
    }
}

MainWindow::~MainWindow() {
    // Objects still held by assistive tools outlive the window and must read nothing more.
    for (const auto& signal : signals_) {
        signal->box = nullptr;
    }
}

void MainWindow::placeAccessibleLamps() {
    for (std::size_t i = 0; i < kSignalBoxes.size(); ++i) {
        const FramedBox* box = framedBox(kSignalBoxes[i].second);
        std::size_t lamp = 0;
        for (const LampView& view : lamps_) {
            if (view.info->signal == kSignalBoxes[i].first) {
                signals_[i]->lamps[lamp++].box = placeAtDpi(*view.component, box->origin());
            }
        }
    }
}

void MainWindow::showAccessible(const Panel& panel, bool all, Naming naming) {
    for (std::size_t i = 0; i < kSignalBoxes.size(); ++i) {
        const SignalId signal = kSignalBoxes[i].first;
        AccessibleSignal& accessible = *signals_[i];
        LONG child = 0;
        for (const LampView& view : lamps_) {
            if (view.info->signal != signal) {
                continue;
            }
            ++child;
            if (all || lampLook(panel, *view.info) != lampLook(shown_, *view.info)) {
                accessible.lamps[static_cast<std::size_t>(child - 1)].description =
                    widen(lampDescription(panel, *view.info));
                if (!all) {
                    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, accessible.box, OBJID_CLIENT,
                                   child);
                }
            }
        }
        const std::wstring now = widen(spokenSignal(panel, signal, naming));
        if (now != accessible.description) {
            accessible.description = now;
            NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, accessible.box, OBJID_CLIENT,
                           CHILDID_SELF);
        }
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

void MainWindow::showPanel(const Panel& panel, bool all, Naming naming) {
    showAccessible(panel, all, naming); // before the panel is marked as shown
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
        // Compared with what was shown, never with the control's own selection: while the
        // list is open that follows the pointer, and setting it then, at a timer tick, would
        // undo the item the user is about to choose.
        if (all || now.itemIndex != was.itemIndex) {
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
    case WM_DPICHANGED: {
        const LRESULT result = LaidOutWindow::message(message, wParam, lParam);
        placeAccessibleLamps();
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
