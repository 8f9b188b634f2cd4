/*
 * Turns a setting into its Czech text: a setting that clears a route is worded by its own speed
 * first, and the switch names the rest, with "Stůj" for any value that has no case.
 */
#include "signal/setting_labels.h"

#include "signal/panel.h"

namespace lumitrak {

std::string settingLabel(Setting setting) {
    if (clearsRoute(setting)) {
        const int speed = ownSpeed(setting);
        return speed == SpeedUnrestricted ? "Cesta bez omezení"
                                          : "Cesta " + speedItemText(speed) + " výhybkami";
    }
    switch (setting) {
    case Setting::CallingOn:
        return "Přivolávací návěst";
    case Setting::Shunting:
        return "Posun dovolen";
    case Setting::Dark:
        return "Zhasnuté návěstidlo";
    default:
        return "Stůj";
    }
}

} // namespace lumitrak
