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

// The signals in the order of their group boxes, which answer assistive tools for the
// signal and its painted lamps.
constexpr std::array<SignalId, 3> kSignals = {SignalId::Main, SignalId::Distant,
                                              SignalId::Repeater};

} // namespace

MainWindow::MainWindow(const HeavyFace& heavy, const Pictures& pictures, const PanelView& start)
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
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        const SignalId signal = kSignals[i];
        const char* name = groupBoxOf(signal);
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
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        const FramedBox* box = framedBox(groupBoxOf(kSignals[i]));
        std::size_t lamp = 0;
        for (const LampView& view : lamps_) {
            if (view.info->signal == kSignals[i]) {
                signals_[i]->lamps[lamp++].box = placeAtDpi(*view.component, box->origin());
            }
        }
    }
}

// A lamp's new description is told only when it changes, not when the window is shown
// whole; a signal's whenever it differs from what the tools have.
void MainWindow::describe(std::string_view part, std::string_view text, bool all) {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        AccessibleSignal& accessible = *signals_[i];
        if (part == groupBoxOf(kSignals[i])) {
            std::wstring now = widen(text);
            if (now != accessible.description) {
                accessible.description = std::move(now);
                NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, accessible.box, OBJID_CLIENT,
                               CHILDID_SELF);
            }
            return;
        }
        LONG child = 0;
        for (const LampView& view : lamps_) {
            if (view.info->signal != kSignals[i]) {
                continue;
            }
            ++child;
            if (part == view.info->id) {
                accessible.lamps[static_cast<std::size_t>(child - 1)].description = widen(text);
                if (!all) {
                    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, accessible.box, OBJID_CLIENT,
                                   child);
                }
                return;
            }
        }
    }
}

bool MainWindow::shown(const Component& component) const {
    for (const LampState& lamp : shown_.lamps) {
        if (named(component, lamp.lamp->id)) {
            return lamp.lit;
        }
    }
    if (&component == note_) {
        for (const ShownState& part : shown_.shown) {
            if (named(component, part.part)) {
                return part.shown;
            }
        }
    }
    return component.visible;
}

void MainWindow::showPanel(const PanelView& view, bool all) {
    const PanelView before = std::exchange(shown_, view);
    for (const ViewChange& change : changesBetween(all ? nullptr : &before, shown_)) {
        apply(change, all);
    }
    keepFocusUsable();
}

void MainWindow::apply(const ViewChange& change, bool all) {
    HWND window = change.part != nullptr ? control(change.part) : hwnd();
    switch (change.property) {
    case Property::Width:
        setClientWidth(change.value);
        break;
    case Property::Checked:
        SendMessageW(window, BM_SETCHECK, change.value != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case Property::Enabled:
        EnableWindow(window, change.value != 0);
        break;
    // Compared with what was shown, never with the control's own selection: while the list
    // is open that follows the pointer, and setting it then, at a timer tick, would undo the
    // item the user is about to choose.
    case Property::Index:
        SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(change.value), 0);
        break;
    // A control is shown or hidden; a painted part, a lamp or the note, is painted again.
    case Property::Visible:
    case Property::Lit:
        if (window != nullptr) {
            ShowWindow(window, change.value != 0 ? SW_SHOWNA : SW_HIDE);
        } else if (const Component* painted = layout::find(windowLayout(), change.part)) {
            repaint(*painted);
        }
        break;
    case Property::Description:
        describe(change.part, change.text, all);
        break;
    case Property::Look:
    case Property::ToolTip:
        break; // read through the descriptions
    }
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
