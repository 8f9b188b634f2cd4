/*
 * Sets the main signal from c1, c2 and c7, where a ticked c1 adds a steady S3 to what the other
 * two show. While c2 or c7 is ticked, the other selectors are locked. Unticking it returns to
 * kStop or kDark, depending on c1.
 */
#include "signal/aspect.h"
#include "signal/handlers.h"

namespace lumitrak {

using namespace detail;

namespace {

// Only C2 is missing from the locks, so that c2 can still be unticked.
constexpr MainAspect kCallingOn = aspect({{S4, LampSlow}}, {C1, C3, C4, C5, C6, C7, C8});
constexpr MainAspect kCallingOnAtStop =
    aspect({{S3, LampSteady}, {S4, LampSlow}}, {C1, C3, C4, C5, C6, C7, C8});
constexpr MainAspect kShunting = aspect({{S4, LampSteady}}, {C1, C2, C3, C4, C5, C6, C8});
constexpr MainAspect kShuntingAtStop =
    aspect({{S3, LampSteady}, {S4, LampSteady}}, {C1, C2, C3, C4, C5, C6, C8});

} // namespace

void c1Click(Panel& panel) {
    show(panel, panel.c1.checked ? kStop : kDark);
    Button2Click(panel);
}

void c2Click(Panel& panel) {
    if (panel.c2.checked) {
        show(panel, panel.c1.checked ? kCallingOnAtStop : kCallingOn);
    } else {
        show(panel, panel.c1.checked ? kStop : kDark);
    }
    Button2Click(panel);
}

void c7Click(Panel& panel) {
    if (panel.c7.checked) {
        show(panel, kShunting);
        if (panel.c1.checked) {
            show(panel, kShuntingAtStop);
        }
    } else {
        show(panel, panel.c1.checked ? kStop : kDark);
    }
    Button2Click(panel);
}

} // namespace lumitrak
