// Starts the simulator: both windows are created at start-up, the main window first.
#include "ui/about_window.h"
#include "ui/fonts.h"
#include "ui/main_window.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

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
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(lumitrak::ui::aboutPicture())));

    const lumitrak::ui::Fonts fonts;
    lumitrak::ui::TForm1 form1(fonts);
    // The About window is created hidden; it ends with the program, not when it is closed.
    lumitrak::ui::TForm2 form2(fonts, form1);
    lumitrak::ui::connectWindows(form1, form2);
    form1.show();
    return QApplication::exec();
}
