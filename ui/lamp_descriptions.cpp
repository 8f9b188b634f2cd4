#include "ui/lamp_descriptions.h"

#include <QStringList>

namespace lumitrak::ui {
namespace {

QString word(LampCode look) {
    switch (look) {
    case LampDark:
        return QStringLiteral("nesvítí");
    case LampSteady:
        return QStringLiteral("svítí");
    case LampSlow:
        return QStringLiteral("bliká pomalu");
    case LampFast:
        return QStringLiteral("bliká rychle");
    }
    return {};
}

} // namespace

QString lampName(Shape Panel::*lamp) {
    return QString::fromUtf8(lampInfo(lamp).name);
}

QString lampDescription(const Panel& panel, Shape Panel::*lamp) {
    return word(lampLook(panel, lampInfo(lamp)));
}

QString signalDescription(const Panel& panel, SignalId signal) {
    QStringList parts;
    // Lit lamps first, then the slow and the fast ones; dark lamps are left out.
    for (LampCode shown : {LampSteady, LampSlow, LampFast}) {
        QStringList names;
        for (const LampInfo& lamp : lampsOf(signal)) {
            if (lampLook(panel, lamp) == shown) {
                names << QString::fromUtf8(lamp.name);
            }
        }
        if (!names.isEmpty()) {
            parts << word(shown) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
        }
    }
    return parts.isEmpty() ? QStringLiteral("tma") : parts.join(QStringLiteral("; "));
}

QString noteDescription(const Panel& panel) {
    return panel.Label6.visible ? QStringLiteral("zobrazena") : QStringLiteral("skryta");
}

} // namespace lumitrak::ui
