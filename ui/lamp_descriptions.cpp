/*
 * Fetches the signal logic's texts and converts them to QString. The lumitrak:: prefix matters:
 * without it the calls would find this namespace's functions of the same names instead.
 */
#include "ui/lamp_descriptions.h"

#include "signal/lamp_descriptions.h"

namespace lumitrak::ui {

QString lampName(Shape Panel::*lamp) {
    return QString::fromUtf8(lampInfo(lamp).name);
}

QString lampDescription(const Panel& panel, Shape Panel::*lamp) {
    return QString::fromStdString(lumitrak::lampDescription(panel, lampInfo(lamp)));
}

QString signalDescription(const Panel& panel, SignalId signal) {
    return QString::fromStdString(lumitrak::signalDescription(panel, signal));
}

QString noteDescription(const Panel& panel) {
    return QString::fromStdString(lumitrak::noteDescription(panel));
}

} // namespace lumitrak::ui
