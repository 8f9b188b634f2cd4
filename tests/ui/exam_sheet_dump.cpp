// An exam taken on the desktop as a learner takes it, and its result sheet as the window
// shows it, for the page's test to hold the page's sheet against:
//   exam_sheet_dump SEED QUESTIONS PASS ANSWERS FOLDER
// ANSWERS has a letter a question: R answers it right, W wrong (an option's the one after
// the right one; a question on the panel confirmed with the panel as it starts). FOLDER gets
// sheet.json, the window's texts ({"title","summary","headings":[...],"rows":[[...],...]}),
// and the sheet's files as the window's buttons save them, zkouska.csv and zkouska.pdf.
#include "learning_input.h"
#include "program_windows.h"
#include "signal/json_writer.h"
#include "ui/exam_sheet.h"
#include "ui/font_setup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <cstdio>
#include <string>

using namespace lumitrak;

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

bool write(const QString& path, const std::string& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(text.data(), static_cast<qint64>(text.size())) ==
               static_cast<qint64>(text.size());
}

int takeExam(const learn::ExamSettings& settings, const std::string& answers, const QDir& folder) {
    testing::ProgramWindows windows;
    if (!windows.show()) {
        std::fputs("the main window was never shown\n", stderr);
        return 1;
    }
    windows.program.startExam(settings);
    ui::PracticeWindow& window = *windows.program.practiceWindow();
    for (const char answer : answers) {
        if (!window.questionOpen()) {
            std::fputs("more answers than questions\n", stderr);
            return 2;
        }
        const learn::Question q = *window.question();
        if (q.hasOptions()) {
            testing::answerByKeys(window, answer == 'R' ? q.answer : testing::wrongOption(q));
        } else {
            if (answer == 'R' &&
                !testing::formOnPanel(windows.form1, (*windows.program.catalog())[q.aspect])) {
                std::fputs("the aspect could not be formed on the panel\n", stderr);
                return 1;
            }
            QTest::keyClick(&window, Qt::Key_Return);
        }
    }
    const auto* score = window.resultSheet == nullptr
                            ? nullptr
                            : window.resultSheet->findChild<QLabel*>(QStringLiteral("score"));
    const auto* table =
        window.resultSheet == nullptr
            ? nullptr
            : window.resultSheet->findChild<QTableWidget*>(QStringLiteral("results"));
    if (score == nullptr || table == nullptr) {
        std::fputs("fewer answers than questions: no result sheet\n", stderr);
        return 2;
    }
    std::string out;
    {
        JsonObject sheet(out);
        sheet.member("title", utf8(window.titleLabel->text()));
        sheet.member("summary", utf8(score->text()));
        {
            JsonArray headings = sheet.array("headings");
            for (int column = 0; column < table->columnCount(); ++column) {
                headings.value(utf8(table->horizontalHeaderItem(column)->text()));
            }
        }
        JsonArray rows = sheet.array("rows");
        for (int row = 0; row < table->rowCount(); ++row) {
            JsonArray cells = rows.array();
            for (int column = 0; column < table->columnCount(); ++column) {
                cells.value(utf8(table->item(row, column)->text()));
            }
        }
    }
    const learn::Exam& exam = *windows.program.exam();
    const QString failed =
        ui::saveExamCsv(folder.filePath(QStringLiteral("zkouska.csv")), exam) +
        ui::saveExamSheetPdf(folder.filePath(QStringLiteral("zkouska.pdf")),
                             learn::examSheet(*windows.program.catalog(), exam), windows.fonts);
    if (!failed.isEmpty() || !write(folder.filePath(QStringLiteral("sheet.json")), out)) {
        std::fprintf(stderr, "the sheet could not be saved: %s\n", qPrintable(failed));
        return 1;
    }
    return 0;
}

// Qt's notices of the offscreen platform, on every window, say nothing of the sheet.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg &&
        !message.startsWith(QStringLiteral("This plugin does not support")) &&
        !message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR"))) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fputs("usage: exam_sheet_dump SEED QUESTIONS PASS ANSWERS FOLDER\n", stderr);
        return 2;
    }
    const auto seed = learn::parseExamSeed(argv[1]);
    const auto questions = learn::parseExamQuestions(argv[2]);
    const auto pass = learn::parsePassPercent(argv[3]);
    const std::string answers = argv[4];
    if (!seed || !questions || !pass || answers.find_first_not_of("RW") != std::string::npos) {
        std::fputs("exam_sheet_dump: no such exam or answers\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(quiet);
    ui::setUpFonts();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[5]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fputs("exam_sheet_dump: the folder cannot be made\n", stderr);
        return 1;
    }
    return takeExam({*seed, *questions, *pass}, answers, folder);
}
