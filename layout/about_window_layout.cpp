/*
 * Describes the About window as a table fixed at compile time, with no drawing or window calls of
 * its own. Small constexpr helpers fill in the repeated kinds of component and leave the remaining
 * members at Component's defaults; entries that fit no helper are written out in full. The
 * window's layout views the finished table through a span, and aboutWindow hands that layout to
 * the front ends. No entry names a parent, so the boxes are already in the window's client
 * coordinates.
 */
#include "layout/window_layout.h"

#include <array>

namespace lumitrak::layout {
namespace {

// Left at its defaults a shape is solid white, so it covers what earlier entries drew beneath it.
// Shape8 relies on this: 9 px wide at 203, it sits in the middle of Shape2, 17 px wide at 199,
// with 4 px of the lamp left on each side.
constexpr Component shape(const char* name, Figure figure, Box box, Colour fill = kClWhite,
                          Fill style = Fill::Solid) {
    return {.name = name,
            .kind = Kind::Shape,
            .box = box,
            .colour = fill,
            .figure = figure,
            .fill = style};
}

// A lamp of the diagram's signals.
constexpr Component lamp(const char* name, int left, Colour fill = kClWhite,
                         Fill style = Fill::Solid) {
    // Only the left edge varies. Neighbouring lamps are placed 16 px apart though 17 px wide, so
    // they share one column: the lamp at 183 ends at 200 and the next starts at 199.
    return shape(name, Figure::Circle, {left, 200, 17, 17}, fill, style);
}

// The box alone decides the direction: a height of 1 gives a horizontal line, as in Shape1, and a
// width of 1 a vertical one, as in Shape15.
constexpr Component line(const char* name, Box box) {
    return shape(name, Figure::Rectangle, box, kClBlack);
}

// The component keeps the pointers, not copies, so name and text must outlive the table, as string
// literals do. The colour stays kClNone, so no background is painted behind the text.
constexpr Component label(const char* name, Box box, const char* text, Font font = kWindowFont) {
    return {.name = name, .kind = Kind::Label, .box = box, .text = text, .font = font};
}

// Creation order is painting order: later components lie over earlier ones. Each hatched
// shape lies over a white twin drawn before it, which shows between its lines.
constexpr std::array kComponents = std::to_array<Component>({
    shape("Shape10", Figure::Rectangle, {8, 8, 65, 65}, kPanelBlue),
    shape("Shape24", Figure::Rectangle, {175, 200, 9, 17}),
    label("Label9", {55, 161, 92, 14}, "<                         >"),
    lamp("Shape18", 88),
    lamp("Shape9", 247),
    label("Label1", {88, 8, 152, 34}, "Lumitrak",
          {.face = Face::Heavy, .pixels = 24, .bold = true}),
    label("Label2", {196, 40, 53, 14}, "verze " LUMITRAK_VERSION),
    label("Label3", {8, 80, 276, 14}, "© 2026 Lumitrak, šířeno pod licencí MIT"),
    label("Label4", {52, 96, 176, 14}, "Výukový simulátor návěstní soustavy"),
    label("Label5", {48, 248, 184, 14}, "Vaše připomínky a náměty posílejte na"),
    {.name = "Label6",
     .kind = Kind::Link,
     .box = {102, 264, 119, 14},
     .text = LUMITRAK_CONTACT,
     .font = {.underline = true},
     .textColour = kClBlue,
     .colour = kClBtnFace},
    line("Shape1", {24, 192, 241, 1}),
    lamp("Shape3", 183),
    lamp("Shape4", 183, kClWhite, Fill::Hatched),
    lamp("Shape2", 199),
    lamp("Shape5", 215, kClBlack),
    lamp("Shape6", 231),
    lamp("Shape7", 247, kClWhite, Fill::Hatched),
    shape("Shape8", Figure::Circle, {203, 204, 9, 9}),
    shape("Shape11", Figure::Rectangle, {167, 200, 9, 17}),
    shape("Shape12", Figure::Rectangle, {159, 200, 9, 17}),
    shape("Shape13", Figure::Rectangle, {167, 200, 9, 17}, kClWhite, Fill::Hatched),
    line("Shape14", {143, 208, 17, 1}),
    line("Shape15", {143, 200, 1, 17}),
    label("Label7", {127, 202, 12, 14}, "L1"),
    lamp("Shape16", 72),
    lamp("Shape17", 88, kClWhite, Fill::Hatched),
    line("Shape19", {56, 208, 17, 1}),
    line("Shape20", {56, 200, 1, 17}),
    label("Label8", {24, 202, 22, 14}, "PřL1"),
    line("Shape21", {56, 168, 1, 17}),
    line("Shape22", {143, 169, 1, 17}),
    line("Shape23", {57, 168, 86, 1}),
    label("Label10", {43, 152, 123, 14}, "min. zábrzdná vzdálenost"),
    label("Label11", {64, 128, 161, 14}, "Schéma umístění návěstidel", {.bold = true}),
    {.name = "Bevel1", .kind = Kind::Bevel, .box = {8, 120, 273, 2}},
    {.name = "Bevel2", .kind = Kind::Bevel, .box = {8, 232, 273, 2}},
    label("Label12", {64, 264, 36, 14}, "e-mail :"),
    label("Label13", {24, 280, 93, 14}, "Domovská stránka:"),
    {.name = "Image1", .kind = Kind::Image, .box = {8, 8, 65, 65}, .picture = Picture::About},
    {.name = "Label14",
     .kind = Kind::Link,
     .box = {120, 280, 141, 14},
     .text = LUMITRAK_HOME_PAGE "/",
     .font = {.underline = true},
     .textColour = kClBlue},
});

// A new component has to fit this client area: the boxes now reach 8 + 276 = 284 across, in
// Label3, and 280 + 14 = 294 down, in Label13 and Label14. Focus starts nowhere because every
// entry keeps the default tab of -1.
constexpr WindowLayout kAboutWindow{
    .name = "Form2",
    .caption = "O programu",
    .clientWidth = 289,
    .clientHeight = 309,
    .font = kWindowFont,
    .initialFocus = nullptr,
    .components = kComponents,
};

} // namespace

// The reference is to a constant with static storage, so callers may keep it, and pointers that
// find returns into it, for the whole run.
const WindowLayout& aboutWindow() {
    return kAboutWindow;
}

} // namespace lumitrak::layout
