// Renders the main window in a few typical states, and the About window, to PNG files, for
// the README and for looking at the windows without a desktop: lumitrak-screenshot OUTPUT_DIR
#include "app/program.h"
#include "signal/user_actions.h"
#include "tools/screenshot_scenes.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <vector>

using namespace lumitrak;

namespace {

bool save(QWidget& window, const QDir& out, const char* file) {
    const QString path = out.filePath(QString::fromLatin1(file));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: lumitrak-screenshot OUTPUT_DIR\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const ui::Fonts fonts;
    int failures = 0;
    // Each scene in a program of its own, reached by its events through the session.
    const auto run = [&](const char* file, const std::vector<UserEvent>& events, bool about) {
        app::Program program(fonts);
        program.form1.show();
        for (const UserEvent& event : events) {
            if (!program.handle(event)) {
                std::fprintf(stderr, "%s: refused: %s\n", file, describe(event).c_str());
                ++failures;
            }
        }
        QApplication::processEvents();
        failures +=
            save(about ? static_cast<QWidget&>(program.form2) : program.form1, out, file) ? 0 : 1;
    };
    for (const Scene& scene : screenshotScenes()) {
        run(scene.file, scene.events, false);
    }
    // The About window's client area, opened the way its button opens it.
    run(kAboutScene, {ClickAbout{}}, true);
    return failures == 0 ? 0 : 1;
}
