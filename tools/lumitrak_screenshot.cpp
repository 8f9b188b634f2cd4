// Renders the main window in a few typical states, and the About window, to PNG files, for
// the README and for looking at the windows without a desktop: lumitrak-screenshot OUTPUT_DIR
#include "signal/user_actions.h"
#include "tools/screenshot_scenes.h"
#include "ui/about_window.h"
#include "ui/fonts.h"
#include "ui/main_window.h"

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
    for (const Scene& scene : screenshotScenes()) {
        ui::TForm1 form(fonts);
        form.show();
        for (const UserEvent& event : scene.events) {
            if (!form.handle(event)) {
                std::fprintf(stderr, "%s: refused: %s\n", scene.file, describe(event).c_str());
                ++failures;
            }
        }
        QApplication::processEvents();
        failures += save(form, out, scene.file) ? 0 : 1;
    }
    // The About window's client area, opened the way its button opens it.
    ui::TForm1 form(fonts);
    ui::TForm2 about(fonts, form);
    ui::connectWindows(form, about);
    form.show();
    if (!form.handle(ClickAbout{})) {
        std::fputs("about: refused: open About\n", stderr);
        ++failures;
    }
    QApplication::processEvents();
    failures += save(about, out, kAboutScene) ? 0 : 1;
    return failures == 0 ? 0 : 1;
}
