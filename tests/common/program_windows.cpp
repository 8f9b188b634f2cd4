/*
 * Drives the program's windows for widget tests and catches the links they open. Construction
 * stops both timers, before show() puts the main window up, and a recorder holds the link schemes
 * from its construction to its destruction.
 */
#include "program_windows.h"

#include <QDesktopServices>
#include <QTest>
#include <QWidget>

namespace lumitrak::testing {
namespace {

constexpr const char* kSchemes[] = {"http", "https", "mailto"};

} // namespace

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
}

ProgramWindows::ProgramWindows() {
    form1.Fa.stop();
    form1.Sl.stop();
}

ProgramWindows::~ProgramWindows() = default;

bool ProgramWindows::show() {
    form1.show();
    return QTest::qWaitForWindowExposed(&form1);
}

LinkRecorder::LinkRecorder() {
    for (const char* scheme : kSchemes) {
        // Qt keeps one handler for a scheme, so two recorders alive together would displace each
        // other.
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
}

LinkRecorder::~LinkRecorder() {
    for (const char* scheme : kSchemes) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
}

} // namespace lumitrak::testing
