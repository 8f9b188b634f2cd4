// The practice window through its real widgets: what it asks and shows, what it keeps back
// until an answer, how the main window reads while a question is open, the progress and an
// exam's result sheet with its files.
#include "learn/exam_plan.h"
#include "learn/progress_file.h"
#include "learning_input.h"
#include "program_windows.h"
#include "signal/lamp_descriptions.h"
#include "signal/signal_outputs.h"
#include "ui/exam_sheet.h"
#include "ui/progress_view.h"
#include "ui/signal_picture.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

// Failure messages show texts as text.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

using namespace lumitrak;
using lumitrak::testing::answerByClicks;
using lumitrak::testing::answerByKeys;
using lumitrak::testing::formOnPanel;
using lumitrak::testing::wrongOption;

namespace {

// Every text of the window that a user or an assistive technology can meet: each part's
// accessible name, description and value, its tooltip, and a label's or button's text.
struct Reading {
    QObject* part;
    QString text;
};

void readTree(QAccessibleInterface* node, std::vector<Reading>& out, int depth = 0) {
    if (node == nullptr || depth > 30) {
        return;
    }
    for (QAccessible::Text which :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help}) {
        const QString text = node->text(which);
        if (!text.isEmpty()) {
            out.push_back({node->object(), text});
        }
    }
    if (auto* widget = qobject_cast<QWidget*>(node->object());
        widget && !widget->toolTip().isEmpty()) {
        out.push_back({widget, widget->toolTip()});
    }
    for (int i = 0; i < node->childCount(); ++i) {
        readTree(node->child(i), out, depth + 1);
    }
}

std::vector<Reading> readWindow(QWidget* window) {
    std::vector<Reading> out;
    readTree(QAccessible::queryAccessibleInterface(window), out);
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->toolTip().isEmpty()) {
            out.push_back({widget, widget->toolTip()});
        }
    }
    return out;
}

class LearningTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(windows.show()); }

    ui::PracticeWindow& window() { return *windows.program.practiceWindow(); }
    const learn::Catalog& catalog() { return *windows.program.catalog(); }

    // The main window and the practice window while the open question is unanswered: the
    // session and the main window read the main signal by its lamps, no tooltip names it,
    // the chart is not offered, and neither window holds a name or meaning of the answer
    // beyond the option that gives it.
    void expectNothingNamesTheAnswer() {
        const learn::Question& q = *window().question();
        SCOPED_TRACE(q.prompt);
        EXPECT_TRUE(window().questionOpen());
        EXPECT_EQ(windows.program.session.naming(), Naming::LampsOnly);
        EXPECT_FALSE(windows.program.chartAction()->isEnabled());
        EXPECT_FALSE(windows.program.linkAction()->isEnabled());
        EXPECT_EQ(windows.form1.GroupBox1->toolTip(), QString());
        EXPECT_EQ(windows.form1.GroupBox1->accessibleDescription(),
                  QString::fromStdString(
                      mainSignalDescription(windows.form1.panel(), Naming::LampsOnly)));
        EXPECT_TRUE(window().feedbackLabel->text().isEmpty());
        // A question that shows the text and asks for the signal, or asks for it on the
        // panel, names its answer itself.
        if ((q.reverse && q.kind != learn::Kind::Side) || !q.hasOptions()) {
            return;
        }
        const learn::Aspect& right = catalog()[q.aspect];
        std::vector<Reading> readings = readWindow(&window());
        // The main window's captions name selectors, some as aspects are named: what it
        // says of its signals is in the descriptions and tooltips.
        for (const Reading& reading : readWindow(&windows.form1)) {
            auto* widget = qobject_cast<QWidget*>(reading.part);
            if (widget != nullptr && (reading.text == widget->accessibleDescription() ||
                                      reading.text == widget->toolTip())) {
                readings.push_back(reading);
            }
        }
        for (const Reading& reading : readings) {
            // The options, and the announcement that reads them out with the question.
            const bool option =
                std::find(window().optionButtons.begin(), window().optionButtons.end(),
                          reading.part) != window().optionButtons.end();
            if (option || reading.part->objectName() == QLatin1String("announcer")) {
                continue;
            }
            for (const std::string& secret : {right.name, right.meaning}) {
                EXPECT_FALSE(reading.text.contains(QString::fromStdString(secret)))
                    << reading.part->objectName().toStdString() << " reads '"
                    << reading.text.toStdString() << "'";
            }
        }
        for (QPushButton* button : window().optionButtons) {
            EXPECT_TRUE(button->toolTip().isEmpty());
            EXPECT_TRUE(button->accessibleDescription().isEmpty());
            EXPECT_FALSE(button->isChecked());
        }
    }

    lumitrak::testing::ProgramWindows windows;
};

// Practice judges at once: a wrong answer by key shows "Chyba.", the right answer and
// what was given, marks the right option, and Enter goes on to a new open question.
// A right answer by click says "Správně.". Closing the window gives the names back.
TEST_F(LearningTest, PracticeGivesFeedbackAtOnceAndGoesOn) {
    windows.program.startPractice();
    ASSERT_NE(windows.program.practiceWindow(), nullptr);
    struct Step {
        bool right;
        bool byKeys;
    };
    for (const Step step : {Step{false, true}, Step{true, false}, Step{false, false}}) {
        const learn::Question* open = window().question();
        ASSERT_NE(open, nullptr);
        const learn::Question q = *open;
        SCOPED_TRACE(q.prompt + (step.right ? " answered right" : " answered wrong"));
        expectNothingNamesTheAnswer();
        bool right = step.right;
        if (!q.hasOptions()) {
            // Formed on the panel, from the start only: right when the main window shows
            // the aspect's lamps, whichever selectors show them.
            if (step.right && windows.form1.panel() == startPanel()) {
                ASSERT_TRUE(formOnPanel(windows.form1, catalog()[q.aspect]));
            }
            right = signalOutputs(windows.form1.panel()).main == catalog()[q.aspect].outputs.main;
            QTest::keyClick(&window(), Qt::Key_Return);
        } else if (step.byKeys) {
            answerByKeys(window(), step.right ? q.answer : wrongOption(q));
        } else {
            answerByClicks(window(), step.right ? q.answer : wrongOption(q));
        }
        EXPECT_FALSE(window().questionOpen());
        EXPECT_EQ(windows.program.session.naming(), Naming::Named);
        EXPECT_TRUE(windows.program.chartAction()->isEnabled());
        EXPECT_TRUE(windows.program.linkAction()->isEnabled());
        const QString feedback = window().feedbackLabel->text();
        EXPECT_TRUE(window().feedbackLabel->isVisible());
        EXPECT_TRUE(
            feedback.startsWith(right ? QStringLiteral("Správně.") : QStringLiteral("Chyba.")))
            << feedback.toStdString();
        if (q.hasOptions()) {
            EXPECT_TRUE(
                window().optionButtons[q.answer]->text().contains(QStringLiteral("správně")));
            if (!step.right) {
                EXPECT_TRUE(feedback.contains(QString::fromStdString(q.optionTexts[q.answer])));
                EXPECT_TRUE(
                    feedback.contains(QStringLiteral("Vaše odpověď: ") +
                                      QString::fromStdString(q.optionTexts[wrongOption(q)])));
            }
        }
        QTest::keyClick(&window(), Qt::Key_Return);
        EXPECT_TRUE(window().questionOpen());
        EXPECT_TRUE(window().feedbackLabel->text().isEmpty());
    }
    EXPECT_EQ(windows.program.deck()->log().size(), 3u);
    QTest::keyClick(&window(), Qt::Key_Escape);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(windows.program.session.naming(), Naming::Named);
    EXPECT_FALSE(windows.form1.GroupBox1->toolTip().isEmpty());
    EXPECT_TRUE(windows.program.chartAction()->isEnabled());
    EXPECT_TRUE(windows.program.linkAction()->isEnabled());
}

// An exam judges nothing on the way: each answer goes straight on to the next question,
// with nothing shown of it; the result sheet then lists every question with the answer
// given and the right one, the score of the answers that were right, and pass or fail;
// its CSV and PDF files hold the same.
TEST_F(LearningTest, ExamJudgesOnlyOnTheResultSheet) {
    constexpr int kQuestions = 8;
    windows.program.startExam({.seed = 20261217, .questions = kQuestions});
    const learn::Exam& exam = *windows.program.exam();
    int answeredRight = 0;
    std::vector<std::pair<std::string, std::string>> expected; // given, right, as the sheet says
    int sequences = 0;
    for (int i = 0; i < kQuestions; ++i) {
        ASSERT_TRUE(window().questionOpen()) << i;
        const learn::Question q = *window().question();
        EXPECT_TRUE(window().titleLabel->text().contains(
            QStringLiteral("otázka %1 z %2").arg(i + 1).arg(kQuestions)));
        expectNothingNamesTheAnswer();
        if (q.kind == learn::Kind::Sequence) {
            // The signal it shows, the next one or the one before, and aspects' names to
            // choose from, drawn as texts.
            sequences += 1;
            ASSERT_TRUE(q.shown.has_value());
            EXPECT_FALSE(window().signal->isHidden());
            EXPECT_EQ(window().signal->lamps(), q.shown->main);
            for (std::size_t o = 0; o < learn::kOptionCount; ++o) {
                EXPECT_TRUE(window().optionButtons[o]->accessibleName().endsWith(
                    QString::fromStdString(catalog()[q.options[o]].name)));
                EXPECT_TRUE(window().optionButtons[o]->icon().isNull());
            }
        }
        const bool right = i % 3 != 1;
        if (!q.hasOptions()) {
            if (windows.form1.panel() == startPanel()) {
                ASSERT_TRUE(formOnPanel(windows.form1, catalog()[q.aspect]));
            }
            QTest::keyClick(&window(), Qt::Key_Return);
            answeredRight += exam.verdicts().back().right ? 1 : 0;
        } else {
            answerByKeys(window(), right ? q.answer : wrongOption(q));
            answeredRight += right ? 1 : 0;
            expected.emplace_back(q.optionTexts[right ? q.answer : wrongOption(q)],
                                  q.optionTexts[q.answer]);
        }
        EXPECT_EQ(exam.verdicts().size(), static_cast<std::size_t>(i + 1));
        EXPECT_TRUE(window().feedbackLabel->text().isEmpty());
    }
    ASSERT_FALSE(window().questionOpen());
    EXPECT_EQ(sequences, 1); // the fifth, the kinds in turn
    EXPECT_EQ(windows.program.session.naming(), Naming::Named);
    ASSERT_NE(window().resultSheet, nullptr);
    EXPECT_EQ(exam.score(), answeredRight);
    const auto* score = window().resultSheet->findChild<QLabel*>(QStringLiteral("score"));
    ASSERT_NE(score, nullptr);
    const int percent = answeredRight * 100 / kQuestions;
    EXPECT_TRUE(score->text().startsWith(
        QStringLiteral("%1 z %2 bodů (%3 %)").arg(answeredRight).arg(kQuestions).arg(percent)))
        << score->text().toStdString();
    EXPECT_TRUE(score->text().endsWith(percent >= 80 ? QStringLiteral("zkouška složena.")
                                                     : QStringLiteral("zkouška nesložena.")));
    const auto* table = window().resultSheet->findChild<QTableWidget*>(QStringLiteral("results"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), kQuestions);
    std::size_t withOptions = 0;
    for (int row = 0; row < kQuestions; ++row) {
        const learn::Question& q = exam.questions()[static_cast<std::size_t>(row)];
        EXPECT_EQ(table->item(row, 0)->text(), QString::number(row + 1));
        EXPECT_TRUE(table->item(row, 1)->text().startsWith(QString::fromStdString(q.prompt)));
        EXPECT_EQ(table->item(row, 4)->text(), exam.verdicts()[static_cast<std::size_t>(row)].right
                                                   ? QStringLiteral("1")
                                                   : QStringLiteral("0"));
        if (q.hasOptions()) {
            const auto& [given, rightText] = expected[withOptions++];
            EXPECT_EQ(table->item(row, 2)->text().toStdString(), given);
            EXPECT_EQ(table->item(row, 3)->text().toStdString(), rightText);
        }
    }

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("zkouska.csv"));
    ASSERT_EQ(ui::saveExamCsv(csv, exam), QString());
    QFile csvFile(csv);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(csvFile.readAll().toStdString(), exam.resultCsv());

    const QString pdf = dir.filePath(QStringLiteral("zkouska.pdf"));
    ASSERT_EQ(ui::saveExamSheetPdf(pdf, learn::examSheet(catalog(), exam), windows.fonts),
              QString());
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    QProcess reader;
    // In the order drawn: each cell's lines together.
    reader.start(pdftotext, {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains(score->text().simplified())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Výsledek zkoušky číslo 20261217")));
    for (const auto& [given, rightText] : expected) {
        EXPECT_TRUE(text.contains(QString::fromStdString(rightText).simplified())) << rightText;
    }

    // A folder that cannot be written: one sentence naming the file, and nothing left.
    const QString missing = dir.filePath(QStringLiteral("chybi/zkouska.csv"));
    const QString error = ui::saveExamCsv(missing, exam);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Výsledek zkoušky nelze uložit do souboru")));
    EXPECT_FALSE(QFile::exists(missing));
}

// The progress, offered only between questions: a tile for every aspect, read by its name
// and how surely it is known, the due cards, and after a wrong answer what was taken for what.
TEST_F(LearningTest, ProgressShowsEveryAspectAndTheConfusions) {
    windows.program.startPractice();
    EXPECT_FALSE(window().progressButton->isEnabled());
    window().showProgress();
    EXPECT_EQ(window().progress, nullptr) << "progress shown over an open question";
    // A wrong answer to a question with options, for a confusion to list.
    for (int i = 0; i < 6 && window().question() && !window().question()->hasOptions(); ++i) {
        QTest::keyClick(&window(), Qt::Key_Return);
        QTest::keyClick(&window(), Qt::Key_Return);
    }
    ASSERT_TRUE(window().question() && window().question()->hasOptions());
    const learn::Question q = *window().question();
    answerByKeys(window(), wrongOption(q));
    ASSERT_TRUE(window().progressButton->isEnabled());
    QTest::mouseClick(window().progressButton, Qt::LeftButton);
    ASSERT_NE(window().progress, nullptr);
    const auto& tiles = window().progress->tiles();
    ASSERT_EQ(tiles.size(), catalog().size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_TRUE(tiles[i]->accessibleName().startsWith(
            QStringLiteral("%1. %2: známo na ")
                .arg(i + 1)
                .arg(QString::fromStdString(catalog()[i].name))));
    }
    const learn::Deck& deck = *windows.program.deck();
    const learn::Seconds now = window().now();
    EXPECT_TRUE(window().progress->dueLabel->text().contains(
        QStringLiteral("K opakování nyní: %1").arg(deck.dueCount(now))));
    const std::vector<learn::Confusion> confusions = deck.confusions();
    ASSERT_FALSE(confusions.empty());
    const learn::Confusion& first = confusions.front();
    const QString firstLine =
        window().progress->confusionsLabel->text().section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(
        firstLine.contains(QString::fromStdString(catalog()[*catalog().find(first.aspect)].name)));
    EXPECT_TRUE(firstLine.endsWith(QStringLiteral(": %1×").arg(first.count)));
    // Going on drops the progress, with its names, before the next question opens.
    QTest::keyClick(&window(), Qt::Key_Return);
    EXPECT_EQ(window().progress, nullptr);
    EXPECT_TRUE(window().questionOpen());
    expectNothingNamesTheAnswer();
}

// The settings chosen on the progress page by keys go into the deck and are kept as an answer
// is: the desired retention, the new cards a day and the exam date with the plan to it; the
// page shown again reads them from the deck.
TEST_F(LearningTest, SettingsChosenOnTheProgressAreKeptInTheDeck) {
    std::vector<learn::Settings> saved;
    windows.program.deckKeeping.save = [&saved](const learn::Deck& deck) {
        saved.push_back(deck.settings());
        return QString();
    };
    windows.program.practiceSeed = 1; // the same questions every run
    windows.program.startPractice();
    // Any answer, for the progress to be offered.
    const auto answer = [this] {
        if (window().question()->hasOptions()) {
            answerByKeys(window(), 0);
        } else {
            QTest::keyClick(&window(), Qt::Key_Return);
        }
    };
    answer();
    window().showProgress();
    ASSERT_NE(window().progress, nullptr);
    ui::ProgressView& progress = *window().progress;
    QSpinBox* box = progress.retentionBox;
    EXPECT_EQ(box->value(), 90);
    EXPECT_EQ(box->minimum(), 80);
    EXPECT_EQ(box->maximum(), 97);
    EXPECT_EQ(box->accessibleName(), QStringLiteral("Cílová úspěšnost vybavení"));
    const auto labels = progress.findChildren<QLabel*>();
    for (QWidget* setting : std::initializer_list<QWidget*>{box, progress.newPerDayBox}) {
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [setting](const QLabel* label) {
            return label->buddy() == setting;
        })) << setting->accessibleName().toStdString();
    }
    saved.clear();
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(windows.program.deck()->settings().retention, 0.88);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_DOUBLE_EQ(saved[0].retention, 0.89);
    EXPECT_DOUBLE_EQ(saved[1].retention, 0.88);

    QSpinBox* perDay = progress.newPerDayBox;
    EXPECT_EQ(perDay->accessibleName(), QStringLiteral("Nových karet denně"));
    EXPECT_EQ(perDay->value(), learn::kDefaultNewPerDay);
    EXPECT_EQ(perDay->maximum(), learn::kMaxNewPerDay);
    perDay->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(perDay, Qt::Key_Up);
    }
    EXPECT_EQ(windows.program.deck()->settings().newPerDay, 8);
    EXPECT_EQ(saved.back().newPerDay, 8);
    const QString due = progress.dueLabel->text();
    EXPECT_TRUE(due.contains(QStringLiteral("Nových karet dnes ještě: 7."))) << due.toStdString();

    // No exam date until the box is ticked; then two weeks ahead, and a day later by the
    // date's arrow.
    EXPECT_FALSE(progress.examPlanLabel->isVisible());
    EXPECT_FALSE(progress.examDateEdit->isEnabled());
    progress.examDateBox->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(progress.examDateBox, Qt::Key_Space);
    const learn::Seconds now = window().now();
    const int today = static_cast<int>(now / learn::kDay);
    ASSERT_TRUE(windows.program.deck()->settings().examDay.has_value());
    EXPECT_EQ(*windows.program.deck()->settings().examDay, today + 14);
    EXPECT_EQ(saved.back().examDay, today + 14);
    EXPECT_TRUE(progress.examPlanLabel->isVisible());
    const auto planSays = [&](int days) {
        return QStringLiteral("do zkoušky zbývá %1 dní: %2 nových karet denně.")
            .arg(days)
            .arg(windows.program.deck()->newPerDay(now));
    };
    EXPECT_TRUE(progress.examPlanLabel->text().contains(planSays(14)))
        << progress.examPlanLabel->text().toStdString();
    ASSERT_TRUE(progress.examDateEdit->isEnabled());
    progress.examDateEdit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(progress.examDateEdit, Qt::Key_Up); // the day, the first field
    EXPECT_EQ(windows.program.deck()->settings().examDay, today + 15);
    EXPECT_TRUE(progress.examPlanLabel->text().contains(planSays(15)))
        << progress.examPlanLabel->text().toStdString();

    QTest::keyClick(&window(), Qt::Key_Return); // on to the next question
    ASSERT_TRUE(window().questionOpen());
    answer();
    window().showProgress();
    ASSERT_NE(window().progress, nullptr);
    EXPECT_EQ(window().progress->retentionBox->value(), 88);
    EXPECT_EQ(window().progress->newPerDayBox->value(), 8);
    EXPECT_TRUE(window().progress->examDateBox->isChecked());
    EXPECT_EQ(window().progress->examDateEdit->date().toString(Qt::ISODate).toStdString(),
              learn::examDateText(today + 15));
    EXPECT_TRUE(window().progress->examPlanLabel->isVisible());
}

// An exam of another length and pass mark: four questions, passed with two right.
TEST_F(LearningTest, ExamTakesItsLengthAndPassMark) {
    windows.program.startExam({.seed = 5, .questions = 4, .passPercent = 50});
    const learn::Exam& exam = *windows.program.exam();
    ASSERT_EQ(exam.questions().size(), 4u);
    EXPECT_TRUE(window().titleLabel->text().contains(QStringLiteral("otázka 1 z 4")));
    while (window().questionOpen()) {
        const learn::Question q = *window().question();
        const bool wantRight = exam.score() < 2;
        if (!q.hasOptions()) {
            if (wantRight) {
                ASSERT_TRUE(formOnPanel(windows.form1, catalog()[q.aspect]));
            }
            QTest::keyClick(&window(), Qt::Key_Return);
        } else {
            answerByKeys(window(), wantRight ? q.answer : wrongOption(q));
        }
    }
    ASSERT_TRUE(exam.finished());
    ASSERT_EQ(exam.score(), 2);
    EXPECT_TRUE(exam.passed());
    ASSERT_NE(window().resultSheet, nullptr);
    const auto* score = window().resultSheet->findChild<QLabel*>(QStringLiteral("score"));
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(
        score->text().startsWith(QStringLiteral("2 z 4 bodů (50 %), ke složení je třeba 50 %")));
    EXPECT_TRUE(score->text().endsWith(QStringLiteral("zkouška složena.")));
}

// A signal shown with a question is drawn as the main window draws it: the same lamps lit in
// the same places, flashing lamps at their rates, and read by its lamps alone.
TEST_F(LearningTest, TheQuestionsSignalIsDrawnAsTheMainWindowDrawsIt) {
    windows.program.startExam({.seed = 3, .questions = 4});
    const learn::Catalog& all = catalog();
    ui::MainSignalPicture& picture = *window().signal;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const learn::Aspect& aspect = all[i];
        SCOPED_TRACE(aspect.name);
        // The main window in this state, with its flashing lamps in their lit phase.
        lumitrak::testing::ProgramWindows shown;
        for (const UserEvent& event : aspect.path) {
            ASSERT_TRUE(shown.program.handle(event));
        }
        shown.program.handle(TimerTick{TimerId::Fa});
        shown.program.handle(TimerTick{TimerId::Sl});
        picture.setLamps(aspect.outputs.main);
        picture.holdLit();
        EXPECT_EQ(picture.grab().toImage(), shown.form1.GroupBox1->grab().toImage());
        EXPECT_EQ(picture.accessibleDescription(),
                  QString::fromStdString(signalDescription(shown.form1.panel(), SignalId::Main)));
    }
}

} // namespace

namespace {

// A keeping that writes and reads the progress file's JSON, as the program's store does.
void keepInFiles(app::DeckKeeping& keeping) {
    keeping.exportTo = [](const QString& path, const learn::Deck& deck) {
        QFile file(path);
        const std::string json = learn::progressJson(deck);
        return file.open(QIODevice::WriteOnly) &&
                       file.write(json.data(), static_cast<qint64>(json.size())) ==
                           static_cast<qint64>(json.size())
                   ? QString()
                   : file.errorString();
    };
    keeping.importFrom = [](const QString& path,
                            const learn::Catalog& catalog) -> std::variant<learn::Deck, QString> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return file.errorString();
        }
        auto read = learn::readProgress(file.readAll().toStdString(), catalog);
        if (auto* error = std::get_if<learn::ProgressError>(&read)) {
            return QString::fromStdString(error->message);
        }
        return std::move(std::get<learn::Deck>(read));
    };
}

// Progress exported after a few answers and imported into another program is practised
// from there at once, its progress shown; a file that is no progress replaces nothing.
TEST(LearningFiles, ExportedProgressIsPractisedFromWhereItIsImported) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pokrok.json"));
    std::vector<learn::Review> log;
    {
        lumitrak::testing::ProgramWindows from;
        keepInFiles(from.program.deckKeeping);
        from.program.practiceSeed = 1; // the same questions every run
        from.program.startPractice();
        ui::PracticeWindow& window = *from.program.practiceWindow();
        for (int i = 0; i < 3; ++i) {
            answerByKeys(window, wrongOption(*window.question()));
            QTest::keyClick(&window, Qt::Key_Return);
        }
        ASSERT_EQ(from.program.exportDeckTo(path), QString());
        log = from.program.deck()->log();
        ASSERT_EQ(log.size(), 3u);
    }
    lumitrak::testing::ProgramWindows to;
    keepInFiles(to.program.deckKeeping);
    to.program.startPractice();
    ui::PracticeWindow& window = *to.program.practiceWindow();
    ASSERT_TRUE(window.questionOpen());

    const QString notProgress = dir.filePath(QStringLiteral("jine.json"));
    QFile other(notProgress);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("{\"tohle\": \"není pokrok\"}");
    other.close();
    EXPECT_FALSE(to.program.importDeckFrom(notProgress).isEmpty());
    EXPECT_TRUE(to.program.deck()->log().empty());
    EXPECT_TRUE(window.questionOpen());

    ASSERT_EQ(to.program.importDeckFrom(path), QString());
    EXPECT_EQ(to.program.deck()->log(), log);
    EXPECT_FALSE(window.questionOpen());
    EXPECT_EQ(to.program.session.naming(), Naming::Named);
    ASSERT_NE(window.progress, nullptr);
    EXPECT_FALSE(to.program.deck()->confusions().empty());
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(window.questionOpen());
}

} // namespace
