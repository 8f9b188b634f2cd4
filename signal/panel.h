// The simulator's whole state: the selectors, lamps and panels of the main window,
// as plain values that the signal logic reads and writes and the window only shows.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumitrak {

enum FlashMode : std::uint8_t { fmNone = 0, fmFast = 1, fmSlow = 2 };

struct CheckBox {
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    friend auto operator<=>(const CheckBox&, const CheckBox&) = default;
};

struct RadioButton {
    bool checked = false;
    bool enabled = true;
    friend auto operator<=>(const RadioButton&, const RadioButton&) = default;
};

// A pick-only drop-down list of the five speed items.
struct DropDownList {
    int itemIndex = 0;
    bool enabled = true;
    friend auto operator<=>(const DropDownList&, const DropDownList&) = default;
};

// A lamp is lit while its shape is visible. Also used for the note and the side panels.
struct Shape {
    bool visible = false;
    friend auto operator<=>(const Shape&, const Shape&) = default;
};

// Speed index of the lists c3 and c6.
enum SpeedIndex : int {
    SpeedUnrestricted = 0,
    Speed40 = 1,
    Speed60 = 2,
    Speed80 = 3,
    Speed100 = 4,
};
inline constexpr int kSpeedCount = 5;

// The speed of each item in km/h, as the items and the aspects' names write it; the first
// item restricts nothing.
inline constexpr std::string_view kSpeedKmh[kSpeedCount] = {"", "40", "60", "80", "100"};
// What the lists show for an item: "bez omezeni", "40 km/h"...
inline std::string speedItemText(int index) {
    return index == SpeedUnrestricted ? std::string("bez omezeni")
                                      : std::string(kSpeedKmh[index]) + " km/h";
}

// An index that names one of the speed items.
constexpr bool isSpeed(int index) {
    return index >= 0 && index < kSpeedCount;
}

inline constexpr int NarrowWidth = 307;
inline constexpr int WideWidth = 440;

struct Panel {
    // Main-signal selectors.
    CheckBox c1;                     // "Stůj"
    CheckBox c2;                     // "Přivolávací návěst"
    CheckBox c7;                     // "Posun dovolen"
    CheckBox c4;                     // "Výstraha"
    CheckBox c5;                     // "Volno"
    DropDownList c3{0, false};       // permitted speed
    DropDownList c6{0, true};        // speed expected at the next signal
    CheckBox c8{false, false, true}; // "Opakování návěsti ..."

    // Side-panel selectors.
    CheckBox c9;                            // "Zobrazit:"
    RadioButton c10{true, false};           // "Samostatnou předvěst"
    RadioButton c11{false, false};          // "Návěstní opakovač"
    CheckBox CheckBox2{false, true, false}; // "Výluka činnosti ..."

    // Main signal.
    Shape s1, s2, s3, s4, s5, s6, s7, s8;
    // Stand-alone distant signal.
    Shape p1, p2;
    // Cab signal repeater and its note.
    Shape o1, o2, o3, o4, o5;
    Shape Label6;

    Shape GroupBox2; // distant-signal panel
    Shape GroupBox3; // repeater panel

    int width = WideWidth; // client width as laid out, narrowed by FormCreate
    bool enabled = true;   // whole main window; off while the About window is open

    FlashMode FlashS1 = fmNone;
    FlashMode FlashS2 = fmNone;
    FlashMode FlashS4 = fmNone;
    FlashMode FlashP1 = fmNone;
    FlashMode FlashP2 = fmNone;

    friend auto operator<=>(const Panel&, const Panel&) = default;
};

} // namespace lumitrak
