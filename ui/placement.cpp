/*
 * Centres a window, frame included, on its own screen or else the primary one; with no screen it
 * stays where it is.
 */
#include "ui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace lumitrak::ui {

void centreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    const QSize outer = window.frameGeometry().size();
    // A 560 px frame on a 1024 px screen starts 232 px in; an oversized one starts at the edge.
    window.move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                area.y() + std::max(0, (area.height() - outer.height()) / 2));
}

} // namespace lumitrak::ui
