// The yardstick for the start-up figures: the smallest Qt Widgets program that shows one
// empty window of the simulator's start-up size. Like the simulator, it ends after its
// first painted frame when LUMITRAK_QUIT_AFTER_FIRST_FRAME is set.
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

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
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(307, 377);
    QuitAfterFirstFrame quitAfterFirstFrame;
    if (qEnvironmentVariableIntValue("LUMITRAK_QUIT_AFTER_FIRST_FRAME") != 0) {
        window.installEventFilter(&quitAfterFirstFrame);
    }
    window.show();
    return QApplication::exec();
}
