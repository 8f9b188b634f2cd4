// Renders the main window in a few typical states, the About window, the line window and
// the practice window (a question, its feedback, the progress and an exam's result sheet,
// which it also saves as PDF) to PNG files, for the README and for looking at the windows
// without a desktop:
// lumitrak-screenshot OUTPUT_DIR
#include "app/program.h"
#include "signal/line_address.h"
#include "signal/user_actions.h"
#include "tools/screenshot_scenes.h"
#include "ui/exam_sheet.h"
#include "ui/fonts.h"
#include "ui/practice_window.h"
#include "ui/progress_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <string>
#include <variant>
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

void press(QWidget& window, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &down);
}

// Answers the open question by its keys, right or with the option after the right one; a
// question for the panel is confirmed with the panel as it is.
void answer(ui::PracticeWindow& window, bool right) {
    const learn::Question& q = *window.question();
    if (q.hasOptions()) {
        const std::size_t option = right ? q.answer : (q.answer + 1) % learn::kOptionCount;
        press(window, Qt::Key_1 + static_cast<int>(option));
    }
    press(window, Qt::Key_Return);
}

// The learning mode's pictures, each from a program of its own with fixed seeds.
int learningScenes(const ui::Fonts& fonts, const QDir& out) {
    int failures = 0;
    {
        app::Program program(fonts);
        program.practiceSeed = 7;
        program.form1.show();
        program.startPractice();
        ui::PracticeWindow& window = *program.practiceWindow();
        // The first question that shows a signal and asks for its name.
        for (int i = 0; i < 40 && window.question() != nullptr; ++i) {
            const learn::Question& q = *window.question();
            if (q.kind == learn::Kind::Name && q.shown) {
                break;
            }
            answer(window, i % 3 != 0);
            press(window, Qt::Key_Return);
        }
        QApplication::processEvents();
        failures += save(window, out, "practice-question.png") ? 0 : 1;
        answer(window, false);
        QApplication::processEvents();
        failures += save(window, out, "practice-feedback.png") ? 0 : 1;
        window.showProgress();
        QApplication::processEvents();
        failures += save(window, out, "practice-progress.png") ? 0 : 1;
        // With an exam date two weeks ahead, and the plan to it.
        window.progress->examDateBox->click();
        QApplication::processEvents();
        failures += save(window, out, "practice-progress-exam.png") ? 0 : 1;
    }
    {
        app::Program program(fonts);
        program.form1.show();
        program.startExam({.seed = 2026});
        ui::PracticeWindow& window = *program.practiceWindow();
        // On the way, the first question answered on the panel, the first whose options
        // are signals and the first about signals in sequence.
        bool build = false;
        bool drawnOptions = false;
        bool sequence = false;
        for (int i = 0; window.questionOpen(); ++i) {
            const learn::Question& q = *window.question();
            if (!build && !q.hasOptions()) {
                QApplication::processEvents();
                failures += save(window, out, "exam-build-question.png") ? 0 : 1;
                build = true;
            } else if (!drawnOptions && q.optionsAreSignals()) {
                QApplication::processEvents();
                failures += save(window, out, "exam-signal-options.png") ? 0 : 1;
                drawnOptions = true;
            } else if (!sequence && q.kind == learn::Kind::Sequence) {
                QApplication::processEvents();
                failures += save(window, out, "exam-sequence-question.png") ? 0 : 1;
                sequence = true;
            }
            answer(window, i % 4 != 2);
        }
        QApplication::processEvents();
        failures += save(window, out, "exam-result.png") ? 0 : 1;
        const QString pdf = out.filePath(QStringLiteral("exam-result.pdf"));
        if (const QString error = ui::saveExamSheetPdf(
                pdf, learn::examSheet(*program.catalog(), *program.exam()), fonts);
            !error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            ++failures;
        }
    }
    return failures;
}

// Whether every flashing lamp of the line is in its lit phase.
bool flashingLit(const LineView& view) {
    const auto lit = [](const LineSignalView& signal) {
        return std::all_of(signal.panel.lamps.begin(), signal.panel.lamps.end(),
                           [](const LampState& lamp) {
                               return lamp.look == LampDark || lamp.look == LampSteady || lamp.lit;
                           });
    };
    return std::all_of(view.signals.begin(), view.signals.end(), lit) &&
           (!view.distant || lit(*view.distant)) && (!view.repeater || lit(*view.repeater));
}

// The line window opened on its line from the main window's menu entry.
int lineScene(const ui::Fonts& fonts, const QDir& out, const LineShot& shot) {
    app::Program program(fonts);
    program.form1.show();
    const auto setup = parseLineArgument(shot.address);
    if (const auto* reason = std::get_if<std::string>(&setup)) {
        std::fprintf(stderr, "%s: %s\n", shot.file, reason->c_str());
        return 1;
    }
    program.lineAction()->trigger();
    ui::LineWindow& window = *program.lineWindow();
    window.openLine(std::get<LineSetup>(setup));
    // The flashing lamps in their lit phase, by the main window's ticks.
    for (int i = 0; i < 2 && !flashingLit(window.shownView()); ++i) {
        program.handle(TimerTick{TimerId::Sl});
    }
    QApplication::processEvents();
    return save(window, out, shot.file) ? 0 : 1;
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
            save(about ? static_cast<QWidget&>(program.form2()) : program.form1, out, file) ? 0 : 1;
    };
    for (const Scene& scene : screenshotScenes()) {
        run(scene.file, scene.events, false);
    }
    // The About window's client area, opened the way its button opens it.
    run(kAboutScene, {ClickAbout{}}, true);
    failures += learningScenes(fonts, out);
    for (const LineShot& shot : kLineShots) {
        failures += lineScene(fonts, out, shot);
    }
    return failures == 0 ? 0 : 1;
}
