// For the start-up benchmarks, loaded into a Qt Widgets program with LD_PRELOAD: ends the
// program's event loop normally once a top-level window has painted its first frame, so
// that a program that otherwise runs until it is closed can be measured to that frame. The
// quit is queued, so the whole frame is painted and flushed before it. The program itself
// knows nothing of it.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

class QuitAfterFirstFrame : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }
};

// Runs as the application object is made; the filter goes with it.
void watchForTheFirstFrame() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new QuitAfterFirstFrame(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForTheFirstFrame)
