// Starts the simulator: both windows are created at start-up, the main window first.
#include "ui/fonts.h"
#include "ui/main_window.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// While the application object starts, Qt's own complaints about a missing display are
// held back; if it cannot start at all, one line says why and the program ends cleanly
// instead of aborting.
void startupMessages(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) {
        std::fputs("lumitrak: cannot open a display; start the simulator from a graphical "
                   "desktop\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    QCoreApplication::setApplicationName(QStringLiteral("Lumitrak"));

    const lumitrak::ui::Fonts fonts;
    lumitrak::ui::TForm1 form1(fonts);
    form1.show();
    return QApplication::exec();
}
