// The learning mode's window, a top-level window of its own: the open question of a practice
// sitting, judged at once with its explanation, or of an exam, judged only at the end on a
// result sheet; and the learner's progress. Keys 1 to 3 choose an option, Enter confirms
// and goes on, Escape leaves. Until a question is answered nothing in the window names its
// answer: no text, tooltip or accessible name beyond the options themselves.
#pragma once

#include "learn/catalog.h"
#include "learn/deck.h"
#include "learn/exam.h"
#include "learn/practice.h"
#include "signal/signal_outputs.h"
#include "ui/fonts.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace lumitrak::ui {

class MainSignalPicture;
class ProgressView;

class PracticeWindow : public QWidget {
public:
    PracticeWindow(const Fonts& fonts, const learn::Catalog& catalog);
    ~PracticeWindow() override;

    // Asks the practice's questions with feedback after each; or the exam's, with the
    // result sheet at the end. The practice or exam outlives the window's use of it.
    void startPractice(learn::Practice& practice);
    void startExam(learn::Exam& exam);

    // Seconds since 1970 that practice is scheduled by; the system clock unless replaced.
    std::function<learn::Seconds()> now;
    // What the main window's panel shows, for a question answered there.
    std::function<SignalOutputs()> panelOutputs;
    // True as a question opens; false once it is answered or the window leaves it.
    std::function<void(bool open)> onQuestionOpen;
    // After each answer in practice, once the deck has recorded it.
    std::function<void()> onPracticed;
    // Offered on the progress page when set: the deck written to a file and read from one.
    std::function<void()> onExport;
    std::function<void()> onImport;
    // The deck's settings chosen on the progress page: the desired retention, the new cards
    // a day and the exam date.
    std::function<void(const learn::Settings& settings)> onSettings;

    bool questionOpen() const { return open_; }
    // The question shown, open or just answered; none when nothing is asked.
    const learn::Question* question() const { return question_ ? &*question_ : nullptr; }
    // The option chosen and not yet confirmed.
    std::optional<std::size_t> chosen() const { return chosen_; }

    // Shows the progress in place of the questions; only while no question is open.
    void showProgress();
    // Asks from PRACTICE from now on, showing its progress first (after an import).
    void replacePractice(learn::Practice& practice);

    // The parts, for the program and the tests.
    QLabel* titleLabel = nullptr;
    QLabel* promptLabel = nullptr;
    MainSignalPicture* signal = nullptr;
    std::array<QPushButton*, learn::kOptionCount> optionButtons{};
    QLabel* buildHint = nullptr;
    QLabel* feedbackLabel = nullptr;
    QPushButton* goButton = nullptr; // confirms the answer, then goes on
    QPushButton* progressButton = nullptr;
    QPushButton* closeButton = nullptr;
    QStackedWidget* pages = nullptr;
    ProgressView* progress = nullptr; // while shown
    QWidget* resultSheet = nullptr;   // once an exam has ended

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildQuestionPage();
    void choose(std::size_t option);
    void go();
    void confirm();
    void next();
    void showQuestion(const learn::Question* question);
    void showNothingDue();
    void showResultSheet();
    void setOpen(bool open);
    void speak(const QString& text);
    void dropExtraPages();

    const Fonts fonts_;
    const learn::Catalog* catalog_;
    learn::Practice* practice_ = nullptr;
    learn::Exam* exam_ = nullptr;
    std::optional<learn::Question> question_;
    std::optional<std::size_t> chosen_;
    bool open_ = false;
    QWidget* questionPage_ = nullptr;
    QWidget* announcer_ = nullptr;
    QString questionSpeech_; // the open question as it is spoken
};

} // namespace lumitrak::ui
