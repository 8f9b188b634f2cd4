// Starts the simulator: both windows are created at start-up, the main window first.
#include "ui/about_window.h"
#include "ui/fonts.h"
#include "ui/main_window.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

namespace {

// While the application object starts, Qt's own complaints are held back; if it cannot
// start at all, one line says why, with the platform's first complaint as Qt's reason (or
// the first line of its fatal message when there was none), and the program ends cleanly
// instead of aborting.
QString& startupReason() {
    static QString reason;
    return reason;
}

void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    QString& reason = startupReason();
    const bool platform =
        context.category != nullptr && QByteArrayView(context.category).startsWith("qt.qpa");
    if ((type == QtWarningMsg || type == QtCriticalMsg) && platform && reason.isEmpty()) {
        reason = message.simplified();
    }
    if (type == QtFatalMsg) {
        if (reason.isEmpty()) {
            reason = message.section(u'\n', 0, 0).simplified();
        }
        const QByteArray line = "lumitrak: cannot open a display (" + reason.toLocal8Bit() +
                                "); start the simulator from a graphical desktop\n";
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

// For the start-up benchmarks: ends the event loop once the watched window has painted its
// first frame. The quit is queued, so the whole frame is painted and flushed before it.
class QuitAfterFirstFrame : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }
};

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
    QuitAfterFirstFrame quitAfterFirstFrame;
    if (qEnvironmentVariableIntValue("LUMITRAK_QUIT_AFTER_FIRST_FRAME") != 0) {
        form1.installEventFilter(&quitAfterFirstFrame);
    }
    form1.show();
    return QApplication::exec();
}
