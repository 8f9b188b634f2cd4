// Renders the main window in a few typical states to PNG files, for the README and for
// looking at the window without a desktop: lumitrak-screenshot OUTPUT_DIR
#include "signal/user_actions.h"
#include "ui/fonts.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <vector>

using namespace lumitrak;

namespace {

struct Scene {
    const char* file;
    std::vector<UserEvent> events;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: lumitrak-screenshot OUTPUT_DIR\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const ui::Fonts fonts;
    const TimerTick fa{TimerId::Fa};
    const TimerTick sl{TimerId::Sl};
    const std::vector<Scene> scenes = {
        {"start.png", {}},
        {"caution-60-distant.png",
         {ToggleBox{CheckBoxId::c4}, ChooseItem{ListId::c3, 2}, ToggleBox{CheckBoxId::c9}, fa, sl}},
        {"expected-80-repeater.png",
         {ChooseItem{ListId::c6, 3}, ChooseItem{ListId::c3, 1}, ToggleBox{CheckBoxId::c9},
          ChooseRadio{RadioId::c11}, fa, sl}},
        {"stop-repeater.png",
         {ToggleBox{CheckBoxId::c1}, ToggleBox{CheckBoxId::c9}, ChooseRadio{RadioId::c11}}},
        {"clear-100-distant.png",
         {ToggleBox{CheckBoxId::c5}, ChooseItem{ListId::c3, 4}, ToggleBox{CheckBoxId::c9}, fa, sl}},
    };
    int failures = 0;
    for (const Scene& scene : scenes) {
        ui::TForm1 form(fonts);
        form.show();
        for (const UserEvent& event : scene.events) {
            if (!form.handle(event)) {
                std::fprintf(stderr, "%s: refused: %s\n", scene.file, describe(event).c_str());
                ++failures;
            }
        }
        QApplication::processEvents();
        const QString path = out.filePath(QString::fromLatin1(scene.file));
        if (!form.grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
