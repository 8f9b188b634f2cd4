// The windows' layouts as data: every component of the main window and of the About window
// with its kind, name, parent, box, text, face, colours, start state and Tab position, in
// creation order, which within one parent is also painting order. Each front end builds its
// windows from these tables; none types a position, a size or a text of its own.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace lumitrak::layout {

// A colour as the layouts store it: 24 bits with red in the low byte. A value with the top
// bit set names one of the platform's own colours by its index instead.
using Colour = std::uint32_t;

inline constexpr Colour kClBlack = 0x000000;
inline constexpr Colour kClWhite = 0xFFFFFF;
inline constexpr Colour kClRed = 0x0000FF;
inline constexpr Colour kClLime = 0x00FF00;
inline constexpr Colour kClYellow = 0x00FFFF;
inline constexpr Colour kClBlue = 0xFF0000;
inline constexpr Colour kClGray = 0x808080;
inline constexpr Colour kPanelBlue = 15255714; // #A2C8E8
inline constexpr Colour kSystemColour = 0x80000000;
inline constexpr Colour kClWindowText = kSystemColour | 8;
inline constexpr Colour kClBtnFace = kSystemColour | 15;
inline constexpr Colour kCl3DLight = kSystemColour | 22;
inline constexpr Colour kClNone = 0x1FFFFFFF; // nothing is painted

// The colours that replace a lamp's laid-out fill before the window is first shown; white,
// blue and black stay as laid out.
constexpr Colour shownLampColour(Colour laidOut) {
    switch (laidOut) {
    case kClYellow:
        return 3141615; // #EFEF2F
    case kClLime:
        return 44800; // #00AF00
    case kClRed:
        return 223; // #DF0000
    default:
        return laidOut;
    }
}

constexpr bool isSystemColour(Colour colour) {
    return colour != kClNone && (colour & kSystemColour) != 0;
}
constexpr int systemColourIndex(Colour colour) {
    return static_cast<int>(colour & ~kSystemColour);
}
constexpr int red(Colour colour) {
    return static_cast<int>(colour & 0xFFu);
}
constexpr int green(Colour colour) {
    return static_cast<int>((colour >> 8) & 0xFFu);
}
constexpr int blue(Colour colour) {
    return static_cast<int>((colour >> 16) & 0xFFu);
}

enum class Kind : std::uint8_t {
    Label,
    Link, // a label that opens an address when clicked
    Bevel,
    Panel,
    CheckBox,
    RadioButton,
    DropDownList,
    PushButton,
    GroupBox,
    Shape,
    Image,
};

// Windowed components lie above the painted ones of their parent; only they take input.
constexpr bool isWindowed(Kind kind) {
    switch (kind) {
    case Kind::Panel:
    case Kind::CheckBox:
    case Kind::RadioButton:
    case Kind::DropDownList:
    case Kind::PushButton:
    case Kind::GroupBox:
        return true;
    case Kind::Label:
    case Kind::Link:
    case Kind::Bevel:
    case Kind::Shape:
    case Kind::Image:
        break;
    }
    return false;
}

enum class Figure : std::uint8_t { Rectangle, RoundedRectangle, Circle };
enum class Fill : std::uint8_t { Solid, Hatched };

// The two faces the layouts name.
enum class Face : std::uint8_t { SansSerif, Heavy };
constexpr const char* faceName(Face face) {
    return face == Face::Heavy ? "Arial Black" : "MS Sans Serif";
}

// A height in pixels at 96 DPI.
struct Font {
    Face face = Face::SansSerif;
    int pixels = 11;
    bool bold = false;
    bool underline = false;

    friend constexpr bool operator==(const Font&, const Font&) = default;
};

// The window font, which a component with no font of its own uses.
inline constexpr Font kWindowFont{};

// Left and top in the parent's client area, at 96 DPI.
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    friend constexpr bool operator==(const Box&, const Box&) = default;
};

// A group box's client area begins 2 px right of and 16 px below its top left.
inline constexpr int kGroupBoxClientLeft = 2;
inline constexpr int kGroupBoxClientTop = 16;

enum class Picture : std::uint8_t { None, MainPlate, DistantPlates, DistantBoard, About };

struct Component {
    const char* name;
    Kind kind;
    const char* parent = nullptr; // a group box's name; null for the window itself
    Box box{};
    const char* text = ""; // UTF-8
    Font font = kWindowFont;
    Colour textColour = kClWindowText;
    // The fill of a shape, the background of a group box, a panel or a label (kClNone: none).
    Colour colour = kClNone;
    Figure figure = Figure::Rectangle;
    Fill fill = Fill::Solid;
    Picture picture = Picture::None;
    int tab = -1; // position in the focus order; -1 for a component that takes no focus
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    const char* hint = ""; // shown when the pointer rests on the component
};

struct WindowLayout {
    const char* name;
    const char* caption;
    int clientWidth;
    int clientHeight;
    Font font;
    const char* initialFocus; // a component's name, or null
    std::span<const Component> components;
};

// The main window as laid out, at its wide width; the start narrows it.
const WindowLayout& mainWindow();
const WindowLayout& aboutWindow();

// The component of that name, or null.
const Component* find(const WindowLayout& window, std::string_view name);

// Where a component lies in its window's client area (a group box's child is moved by the
// group box's place and its client offset).
Box windowBox(const WindowLayout& window, const Component& component);

} // namespace lumitrak::layout
