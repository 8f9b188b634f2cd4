// The reference table of every panel state a user can reach, as the signal rules give it.
// Tests of the logic and of the windows check what they see against it.
#pragma once

namespace lumitrak {

// One row of the reference table: the key (ticked boxes, c3, c6), then what the panel shows
// with the blue lamp dark, cells written the way the CSV output writes them, and the name
// of the main signal's aspect.
struct Row {
    // Runs from 1 to 46 in table order without a gap. It is typed by hand and nothing here checks
    // it, so a row put in the middle means renumbering those below.
    int row;
    // The ticked boxes, separated by spaces, or "none". It is no key by itself: "c8" stands in
    // rows 35 to 42, which only c3 and c6 tell apart. Compare the characters, not the pointers.
    const char* ticked;
    // The own speed: 0 for none, 1 to 4 for 40, 60, 80 and 100 km/h. It picks the lower lamps: 1
    // gives s5, 2 adds s6, 3 has s5 and s7, and 4 adds s8 to those.
    int c3;
    // The announced speed on the same scale as c3. It picks the upper lamp and its rhythm: 1 is
    // s1:slow, 2 s1:fast, 3 s2:slow, 4 s2:fast. It is 0 in every row with c4 or c5 ticked.
    int c6;
    // Lit lamps in the order of their numbers, or "dark" for none. A bare name is a steady light.
    // chain::Expected spells that out, so "s1 s5" of row 26 is "s1:steady s5:steady" there and the
    // two forms do not compare equal as text.
    const char* main;
    // A ticked box can be missing here: row 43 has c1 and c2 ticked, but only c2 enabled. c8 is
    // listed only where c3 is 0 or 1. c9, c10, c11 and CheckBox2 stand in no row.
    const char* enabled;
    // With c8 unticked and an own speed set, this follows c3 and ignores c6: rows 6 to 9 all give
    // p1:slow. With c8 ticked and c3 at 0, c6 takes that part, so row 37 gives p2:slow.
    const char* distant;
    // A single lamp without a rhythm, or "dark" as in rows 1, 23 and 24. Row 43 has o2 where row
    // 23 is dark: the difference in the key is c1.
    const char* repeater;
    // "hidden" goes with a steady p2 in the distant column, in rows 2 to 5, 25 and 30. The other
    // rows have "shown".
    const char* label6;
    // Not unique: rows 23 and 43 share a name although their lamps differ, so a name cannot lead
    // back to one row.
    const char* aspect; // the official name of what the main signal shows
};

// clang-format off
inline constexpr Row kTable[] = {
    {1, "none", 0, 0, "dark", "c1 c2 c4 c5 c6 c7", "dark", "dark", "shown", "Návěstidlo nesvítí"},
    {2, "none", 0, 1, "s1:slow", "c3 c6 c8", "p2", "o1", "hidden", "Očekávejte rychlost 40 km/h"},
    {3, "none", 0, 2, "s1:fast", "c3 c6 c8", "p2", "o1", "hidden", "Očekávejte rychlost 60 km/h"},
    {4, "none", 0, 3, "s2:slow", "c3 c6 c8", "p2", "o1", "hidden", "Očekávejte rychlost 80 km/h"},
    {5, "none", 0, 4, "s2:fast", "c3 c6 c8", "p2", "o1", "hidden", "Očekávejte rychlost 100 km/h"},
    {6, "none", 1, 1, "s1:slow s5", "c3 c6 c8", "p1:slow", "o4", "shown", "Rychlost 40 km/h a očekávejte 40 km/h"},
    {7, "none", 1, 2, "s1:fast s5", "c3 c6 c8", "p1:slow", "o4", "shown", "Rychlost 40 km/h a očekávejte 60 km/h"},
    {8, "none", 1, 3, "s2:slow s5", "c3 c6 c8", "p1:slow", "o4", "shown", "Rychlost 40 km/h a očekávejte 80 km/h"},
    {9, "none", 1, 4, "s2:fast s5", "c3 c6 c8", "p1:slow", "o4", "shown", "Rychlost 40 km/h a očekávejte 100 km/h"},
    {10, "none", 2, 1, "s1:slow s5 s6", "c3 c6", "p1:fast", "o4", "shown", "Rychlost 60 km/h a očekávejte 40 km/h"},
    {11, "none", 2, 2, "s1:fast s5 s6", "c3 c6", "p1:fast", "o4", "shown", "Rychlost 60 km/h a očekávejte 60 km/h"},
    {12, "none", 2, 3, "s2:slow s5 s6", "c3 c6", "p1:fast", "o4", "shown", "Rychlost 60 km/h a očekávejte 80 km/h"},
    {13, "none", 2, 4, "s2:fast s5 s6", "c3 c6", "p1:fast", "o4", "shown", "Rychlost 60 km/h a očekávejte 100 km/h"},
    {14, "none", 3, 1, "s1:slow s5 s7", "c3 c6", "p2:slow", "o4", "shown", "Rychlost 80 km/h a očekávejte 40 km/h"},
    {15, "none", 3, 2, "s1:fast s5 s7", "c3 c6", "p2:slow", "o4", "shown", "Rychlost 80 km/h a očekávejte 60 km/h"},
    {16, "none", 3, 3, "s2:slow s5 s7", "c3 c6", "p2:slow", "o4", "shown", "Rychlost 80 km/h a očekávejte 80 km/h"},
    {17, "none", 3, 4, "s2:fast s5 s7", "c3 c6", "p2:slow", "o4", "shown", "Rychlost 80 km/h a očekávejte 100 km/h"},
    {18, "none", 4, 1, "s1:slow s5 s7 s8", "c3 c6", "p2:fast", "o4", "shown", "Rychlost 100 km/h a očekávejte 40 km/h"},
    {19, "none", 4, 2, "s1:fast s5 s7 s8", "c3 c6", "p2:fast", "o4", "shown", "Rychlost 100 km/h a očekávejte 60 km/h"},
    {20, "none", 4, 3, "s2:slow s5 s7 s8", "c3 c6", "p2:fast", "o4", "shown", "Rychlost 100 km/h a očekávejte 80 km/h"},
    {21, "none", 4, 4, "s2:fast s5 s7 s8", "c3 c6", "p2:fast", "o4", "shown", "Rychlost 100 km/h a očekávejte 100 km/h"},
    {22, "c1", 0, 0, "s3", "c1 c2 c7", "p1", "o2", "shown", "Stůj"},
    {23, "c2", 0, 0, "s4:slow", "c2", "p1", "dark", "shown", "Přivolávací návěst"},
    {24, "c7", 0, 0, "s4", "c7", "p1", "dark", "shown", "Posun dovolen"},
    {25, "c4", 0, 0, "s1", "c3 c4 c8", "p2", "o1", "hidden", "Výstraha"},
    {26, "c4", 1, 0, "s1 s5", "c3 c4 c8", "p1:slow", "o4", "shown", "Rychlost 40 km/h a výstraha"},
    {27, "c4", 2, 0, "s1 s5 s6", "c3 c4", "p1:fast", "o4", "shown", "Rychlost 60 km/h a výstraha"},
    {28, "c4", 3, 0, "s1 s5 s7", "c3 c4", "p2:slow", "o4", "shown", "Rychlost 80 km/h a výstraha"},
    {29, "c4", 4, 0, "s1 s5 s7 s8", "c3 c4", "p2:fast", "o4", "shown", "Rychlost 100 km/h a výstraha"},
    {30, "c5", 0, 0, "s2", "c3 c5", "p2", "o3", "hidden", "Volno"},
    {31, "c5", 1, 0, "s2 s5", "c3 c5", "p1:slow", "o4", "shown", "Rychlost 40 km/h a volno"},
    {32, "c5", 2, 0, "s2 s5 s6", "c3 c5", "p1:fast", "o4", "shown", "Rychlost 60 km/h a volno"},
    {33, "c5", 3, 0, "s2 s5 s7", "c3 c5", "p2:slow", "o4", "shown", "Rychlost 80 km/h a volno"},
    {34, "c5", 4, 0, "s2 s5 s7 s8", "c3 c5", "p2:fast", "o4", "shown", "Rychlost 100 km/h a volno"},
    {35, "c8", 0, 1, "s1:slow s4", "c8", "p1:slow", "o4", "shown", "Opakování návěsti Očekávejte rychlost 40 km/h"},
    {36, "c8", 0, 2, "s1:fast s4", "c8", "p1:fast", "o4", "shown", "Opakování návěsti Očekávejte rychlost 60 km/h"},
    {37, "c8", 0, 3, "s2:slow s4", "c8", "p2:slow", "o4", "shown", "Opakování návěsti Očekávejte rychlost 80 km/h"},
    {38, "c8", 0, 4, "s2:fast s4", "c8", "p2:fast", "o4", "shown", "Opakování návěsti Očekávejte rychlost 100 km/h"},
    {39, "c8", 1, 1, "s1:slow s4 s5", "c8", "p1:slow", "o4", "shown", "Rychlost 40 km/h a opakování návěsti Očekávejte rychlost 40 km/h"},
    {40, "c8", 1, 2, "s1:fast s4 s5", "c8", "p1:slow", "o4", "shown", "Rychlost 40 km/h a opakování návěsti Očekávejte rychlost 60 km/h"},
    {41, "c8", 1, 3, "s2:slow s4 s5", "c8", "p1:slow", "o4", "shown", "Rychlost 40 km/h a opakování návěsti Očekávejte rychlost 80 km/h"},
    {42, "c8", 1, 4, "s2:fast s4 s5", "c8", "p1:slow", "o4", "shown", "Rychlost 40 km/h a opakování návěsti Očekávejte rychlost 100 km/h"},
    {43, "c1 c2", 0, 0, "s3 s4:slow", "c2", "p1", "o2", "shown", "Přivolávací návěst"},
    {44, "c1 c7", 0, 0, "s3 s4", "c7", "p1", "o2", "shown", "Posun dovolen - nezabezpečený"},
    {45, "c4 c8", 0, 0, "s1 s4", "c8", "p1", "o2", "shown", "Opakování návěsti Výstraha"},
    {46, "c4 c8", 1, 0, "s1 s4 s5", "c8", "p1", "o2", "shown", "Rychlost 40 km/h a opakování návěsti Výstraha"},
};
// clang-format on

} // namespace lumitrak
