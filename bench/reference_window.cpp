// The yardstick for the start-up figures: the smallest Qt Widgets program that shows one
// empty window of the simulator's start-up size. Measured, like the simulator, with the
// first-frame library preloaded (bench/quit_after_first_frame.cpp).
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(307, 377);
    window.show();
    return QApplication::exec();
}
