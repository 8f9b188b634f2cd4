/*
 * Turns a layout table into a top-level window and keeps its children in step with DPI and focus.
 * build() must come before the calls that size, show or repaint, since it creates the frame, reads
 * its DPI and then makes the children. children_ ties each child handle to its component, and
 * messages from controls are looked up there before eventFor and onInput see them. Components
 * without a child window are drawn through layer_, which also supplies the pixels of the
 * owner-drawn labels and links.
 */
#include "win32/laid_out_window.h"

#include "signal/panel.h"
#include "win32/buffered_paint.h"
#include "win32/child_names.h"
#include "win32/colours.h"
#include "win32/scale.h"
#include "win32/text.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <numeric>

namespace lumitrak::win32 {
namespace {

using layout::Component;
using layout::Kind;

// Children are numbered from here in layout order: the number is the component's place in
// its window's table.
constexpr int kFirstChildId = 1000;
// Used both to create the window and to work out its outer size, so the two agree. It has no
// sizing border or maximise box, and WS_CLIPCHILDREN keeps the window's own painting off its
// children.
constexpr DWORD kFrameStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr int kListItemHeight = 13;
// Above and below the closed list's text field, drawn by the control.
constexpr int kListFrame = 6;

// Null means that no system control stands for the kind. Group boxes and panels also give null,
// but createChild deals with them before asking.
const wchar_t* nativeClass(Kind kind) {
    switch (kind) {
    case Kind::CheckBox:
    case Kind::RadioButton:
    case Kind::PushButton:
        return L"BUTTON";
    case Kind::DropDownList:
        return L"COMBOBOX";
    case Kind::Label:
    case Kind::Link:
        return L"STATIC";
    default:
        return nullptr;
    }
}

// The user's input goes to the window, which asks the session, and the window then shows
// what the session decided: no control changes its own state.
DWORD nativeStyle(Kind kind) {
    switch (kind) {
    case Kind::CheckBox:
        return BS_CHECKBOX | WS_TABSTOP;
    case Kind::RadioButton:
        return BS_RADIOBUTTON | WS_TABSTOP;
    case Kind::PushButton:
        return BS_PUSHBUTTON | WS_TABSTOP;
    case Kind::DropDownList:
        return CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    case Kind::Label:
        return SS_OWNERDRAW;
    case Kind::Link:
        // SS_NOTIFY makes a static report clicks through WM_COMMAND and receive the mouse, which
        // the hand cursor depends on too. Plain labels go without it and let the mouse through.
        return SS_OWNERDRAW | SS_NOTIFY;
    default:
        return 0;
    }
}

// The list opens below the closed field, long enough for every item.
RECT nativePlace(const Component& component, RECT place, Scale scale) {
    if (component.kind == Kind::DropDownList) {
        // A combo box's window height includes its dropped list, while the closed field's height
        // is set separately in setListHeights.
        place.bottom += scale(kListItemHeight * kSpeedCount + 2);
    }
    return place;
}

void setListHeights(HWND list, const Component& component, Scale scale) {
    // Index -1 addresses the closed field and 0 the items of the list. The control adds its frame
    // to the field's height, so a field laid out 21 high is given 15 when unscaled, and 36 at
    // double scale because kListFrame itself is not scaled.
    SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                 scale(component.box.height) - kListFrame);
    SendMessageW(list, CB_SETITEMHEIGHT, 0, scale(kListItemHeight));
}

} // namespace

// layer_ refers to fonts_, so fonts_ must stay declared before it. The lambda calls the virtual
// shown(), so a derived class decides what is drawn whenever the layer asks. The layout is kept by
// reference and must outlive the window.
LaidOutWindow::LaidOutWindow(const layout::WindowLayout& window, const HeavyFace& heavy,
                             const Pictures& pictures)
    : window_(window), pictures_(pictures),
      fonts_(heavy), layer_{window, Scale{}, fonts_, pictures,
                            [this](const Component& component) { return shown(component); }} {}

// This body runs before children_ is destroyed, so the framed boxes still exist while their names
// are dropped.
LaidOutWindow::~LaidOutWindow() {
    for (const Child& child : children_) {
        dropName(child.hwnd);
    }
}

void LaidOutWindow::build(int clientWidth) {
    clientWidth_ = clientWidth;
    // Right minus left is 1, as is bottom minus top, so this asks for a tiny window at the
    // system's default position. Only once it exists can its DPI be read and its real size worked
    // out.
    create(L"LumitrakWindow", kFrameStyle, 0, widen(window_.caption).c_str(), nullptr,
           {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + 1, CW_USEDEFAULT + 1});
    layer_.scale.dpi = windowDpi(hwnd());
    // Must precede createChild, which fetches a font for every native control.
    fonts_.setDpi(layer_.scale.dpi);
    const SIZE frame = frameSize(clientSize(), kFrameStyle, 0, dpi());
    SetWindowPos(hwnd(), nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER);

    // The window's own components in their focus order, which is the children's order
    // for the keyboard; those that take no focus keep their layout order after them.
    std::vector<int> order(window_.components.size());
    // Sorts indices, not components, so that ids keep pointing into the table. With tabs -1, 2 and
    // 1 the creation order is 2, 1, 0 and the ids are 1002, 1001 and 1000; the stable sort keeps
    // equal places in layout order.
    std::iota(order.begin(), order.end(), 0);
    const auto focusPlace = [this](int index) {
        const int tab = window_.components[static_cast<std::size_t>(index)].tab;
        return tab < 0 ? INT_MAX : tab;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return focusPlace(a) < focusPlace(b); });
    for (int index : order) {
        const Component& component = window_.components[static_cast<std::size_t>(index)];
        // A component with a parent gets no window of its own; FramedBox::paint draws those of a
        // group box.
        if (component.parent == nullptr) {
            createChild(component, kFirstChildId + index);
        }
    }
    // The frames lie beneath the controls that stand on them.
    for (const Child& child : children_) {
        if (child.box) {
            SetWindowPos(child.hwnd, HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

void LaidOutWindow::createChild(const Component& component, int id) {
    if (component.kind == Kind::GroupBox || component.kind == Kind::Panel) {
        auto box = std::make_unique<FramedBox>(hwnd(), component, layer_, id);
        HWND handle = box->hwnd();
        giveName(handle, component.name);
        children_.push_back({&component, handle, std::move(box)});
        return;
    }
    const wchar_t* className = nativeClass(component.kind);
    if (className == nullptr) {
        return; // drawn in the window's own layer
    }
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | nativeStyle(component.kind) |
                        (component.visible ? WS_VISIBLE : 0) |
                        (component.enabled ? 0 : WS_DISABLED);
    const RECT place =
        nativePlace(component, placeOf(window_, component, layer_.scale), layer_.scale);
    HWND handle = CreateWindowExW(0, className, widen(component.text).c_str(), style, place.left,
                                  place.top, width(place), height(place), hwnd(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GetModuleHandleW(nullptr), nullptr);
    giveName(handle, component.name);
    // The control uses the font without owning it; the handle stays the property of fonts_, so
    // placeChildren must send a new one after a change of DPI.
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.get(component.font)), FALSE);
    if (component.kind == Kind::DropDownList) {
        // The style has no CBS_SORT, so items are appended and an item's index in the list equals
        // the number given to speedItemText.
        for (int item = 0; item < kSpeedCount; ++item) {
            SendMessageW(handle, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(widen(speedItemText(item)).c_str()));
        }
        SendMessageW(handle, CB_SETCURSEL, 0, 0);
        setListHeights(handle, component, layer_.scale);
    }
    if (component.checked) {
        SendMessageW(handle, BM_SETCHECK, BST_CHECKED, 0);
    }
    // The hint must not be null; an empty one means no tooltip. One tooltip window, made at the
    // first hint, serves all the controls and is owned by this window. TTF_IDISHWND says that uId
    // is the control's handle, and TTF_SUBCLASS lets the tooltip watch that control's mouse
    // messages without any relaying here.
    if (*component.hint != '\0') {
        if (tooltip_ == nullptr) {
            tooltip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                       hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
        }
        std::wstring hint = widen(component.hint);
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = hwnd();
        tool.uId = reinterpret_cast<UINT_PTR>(handle);
        tool.lpszText = hint.data();
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    children_.push_back({&component, handle, nullptr});
}

// Expects the scale and the fonts to be at the new DPI already. Framed boxes are only moved, as
// they fetch their font each time they paint.
void LaidOutWindow::placeChildren() {
    for (const Child& child : children_) {
        const RECT place = nativePlace(
            *child.component, placeOf(window_, *child.component, layer_.scale), layer_.scale);
        SetWindowPos(child.hwnd, nullptr, place.left, place.top, width(place), height(place),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (!child.box) {
            SendMessageW(child.hwnd, WM_SETFONT,
                         reinterpret_cast<WPARAM>(fonts_.get(child.component->font)), TRUE);
        }
        if (child.component->kind == Kind::DropDownList) {
            setListHeights(child.hwnd, *child.component, layer_.scale);
        }
    }
}

// Finds framed boxes as well as native controls. Names are compared by content, and the first
// match wins.
HWND LaidOutWindow::control(std::string_view name) const {
    for (const Child& child : children_) {
        if (name == child.component->name) {
            return child.hwnd;
        }
    }
    return nullptr;
}

FramedBox* LaidOutWindow::framedBox(std::string_view name) const {
    for (const Child& child : children_) {
        if (child.box && name == child.component->name) {
            return child.box.get();
        }
    }
    return nullptr;
}

const LaidOutWindow::Child* LaidOutWindow::childOf(HWND hwnd) const {
    for (const Child& child : children_) {
        if (child.hwnd == hwnd) {
            return &child;
        }
    }
    return nullptr;
}

SIZE LaidOutWindow::clientSize() const {
    return {layer_.scale(clientWidth_), layer_.scale(window_.clientHeight)};
}

void LaidOutWindow::showCentred() {
    const SIZE frame = frameSize(clientSize(), kFrameStyle, 0, dpi());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    // Centres on the whole monitor, not its work area. On a screen 1920 wide a frame of 800 starts
    // 560 from the left; one of 2000 would start at -40, so the limit of 0 keeps its left edge and
    // caption start on the screen.
    const RECT& screen = monitor.rcMonitor;
    const int left = screen.left + std::max(0L, (width(screen) - frame.cx) / 2);
    const int top = screen.top + std::max(0L, (height(screen) - frame.cy) / 2);
    SetWindowPos(hwnd(), nullptr, left, top, frame.cx, frame.cy, SWP_NOZORDER);
    ShowWindow(hwnd(), SW_SHOW);
    // Comes after ShowWindow, because activation with no remembered control puts the focus on the
    // window itself. Later showings leave the choice to WM_ACTIVATE.
    if (window_.initialFocus != nullptr && focus_ == nullptr) {
        focus_ = control(window_.initialFocus);
        SetFocus(focus_);
    }
}

void LaidOutWindow::setClientWidth(int clientWidth) {
    if (clientWidth == clientWidth_) {
        return;
    }
    clientWidth_ = clientWidth;
    const SIZE frame = frameSize(clientSize(), kFrameStyle, 0, dpi());
    SetWindowPos(hwnd(), nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool LaidOutWindow::shown(const Component& component) const {
    return component.visible;
}

void LaidOutWindow::repaint(const Component& component) {
    if (component.parent == nullptr) {
        RECT place = placeOf(window_, component, layer_.scale);
        InvalidateRect(hwnd(), &place, FALSE);
        // The window's painting is clipped round its children, so invalidating the window alone
        // would leave a label or control showing its old pixels.
        if (HWND own = control(component.name)) {
            InvalidateRect(own, nullptr, FALSE);
        }
        return;
    }
    for (const Child& child : children_) {
        if (child.box && std::string_view(child.component->name) == component.parent) {
            child.box->repaint(component);
        }
    }
}

// Leaves the focus alone when it is outside this window's direct children or on a control that can
// still use it.
void LaidOutWindow::keepFocusUsable() {
    HWND focused = GetFocus();
    if (focused == nullptr || GetParent(focused) != hwnd() ||
        (IsWindowEnabled(focused) && IsWindowVisible(focused))) {
        return;
    }
    // GetNextDlgTabItem can return the starting control when there is no other; the window then
    // takes the focus itself so that keys still reach it.
    HWND next = GetNextDlgTabItem(hwnd(), focused, FALSE);
    SetFocus(next != nullptr && next != focused ? next : hwnd());
}

void LaidOutWindow::paint(HDC dc) {
    RECT client;
    GetClientRect(hwnd(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    paintLayer(dc, layer_, nullptr, {0, 0});
}

LRESULT LaidOutWindow::message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paintWindowBuffered(hwnd(), [this](HDC dc) { paint(dc); });
        return 0;
    case WM_DRAWITEM: {
        // A label shows the window's layer at its place: whatever lies under it and over it
        // in layout order, so it stands in the painting order as laid out.
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const Child* child = childOf(item->hwndItem);
        if (child == nullptr) {
            break;
        }
        const RECT place = placeOf(window_, *child->component, layer_.scale);
        paintBuffered(item->hDC, item->rcItem, [this, &place](HDC dc) {
            // Shifts the window's layer so that the label's own corner shows the right part: for a
            // label placed at (100, 40), the layer's point (100, 40) lands on its pixel (0, 0).
            // The offset adds to whatever origin the DC already has.
            OffsetViewportOrgEx(dc, -place.left, -place.top, nullptr);
            paint(dc);
        });
        return TRUE;
    }
    case WM_SETCURSOR: {
        const Child* child = childOf(reinterpret_cast<HWND>(wParam));
        if (child != nullptr && child->component->kind == Kind::Link) {
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649))); // IDC_HAND
            return TRUE;
        }
        break;
    }
    case WM_COMMAND: {
        // Menu and accelerator commands carry no control handle, so they match no child and raise
        // no event.
        const Child* child = childOf(reinterpret_cast<HWND>(lParam));
        if (child != nullptr && onInput) {
            if (const auto event = eventFor(*child->component, HIWORD(wParam))) {
                onInput(*event);
            }
        }
        return 0;
    }
    case WM_ACTIVATE:
        // The keyboard comes back to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            // While the window is being deactivated the focus is still on the old control. Only a
            // direct child is remembered; otherwise the earlier choice stands.
            if (HWND focused = GetFocus(); focused != nullptr && GetParent(focused) == hwnd()) {
                focus_ = focused;
            }
        } else if (focus_ != nullptr && IsWindowEnabled(focus_) && IsWindowVisible(focus_)) {
            SetFocus(focus_);
        } else if (HIWORD(wParam) == 0) {
            // A window none of whose controls takes the keyboard (the About window) takes it
            // itself, so that its keys (Escape, Alt+F4) reach it.
            SetFocus(hwnd());
        }
        return 0;
    case WM_DPICHANGED: {
        // The order matters: clientSize() and the fonts depend on the new scale, and placeChildren
        // on both scale and fonts. Only the suggested corner is used; the size is worked out
        // afresh from the layout, so repeated moves between monitors add up no rounding.
        layer_.scale.dpi = HIWORD(wParam);
        fonts_.setDpi(dpi());
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        const SIZE frame = frameSize(clientSize(), kFrameStyle, 0, dpi());
        SetWindowPos(hwnd(), nullptr, suggested->left, suggested->top, frame.cx, frame.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        placeChildren();
        RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        return 0;
    }
    default:
        break;
    }
    return Surface::message(message, wParam, lParam);
}

} // namespace lumitrak::win32
