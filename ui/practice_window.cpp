/*
 * Asks questions about signals one at a time, either as practice or as an exam that ends with a
 * result sheet. Starting a mode sets one of practice_ and exam_ and clears the other, and next()
 * then fetches a question or shows what stands in its place. A confirmed practice answer gets
 * feedback and waits for go(), while an exam answer leads straight on to next(). The methods share
 * open_, which marks a question still awaiting its answer: it decides what Enter does, whether a
 * choice counts and whether the progress may be shown.
 */
#include "ui/practice_window.h"

#include "signal/lamp_descriptions.h"
#include "ui/accessibility.h"
#include "ui/exam_sheet.h"
#include "ui/placement.h"
#include "ui/progress_view.h"
#include "ui/signal_picture.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace lumitrak::ui {
namespace {

constexpr double kOptionSignalScale = 0.3;
constexpr int kWidth = 560;

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Plain text, so that characters that look like markup are shown as written. The label has no
// parent yet: the caller must put it into a layout, which gives it one.
QLabel* paragraph(const QFont& font) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    return label;
}

// How wide an option's text may be: a button does not wrap its text, so it is broken into
// lines here, at spaces, to keep the window narrow enough to stand beside the main window.
constexpr int kOptionTextWidth = 360;

// Fills each line greedily. With words 200, 150 and 100 px wide and 5 px spaces, the first two
// make 355 px and share a line, and the third would make 460 px and starts the next. A single word
// wider than the limit stays whole on its own line. Splitting keeps empty parts, so a run of
// spaces inside a line, as after an option's number, survives.
QString brokenIntoLines(const QString& text, const QFontMetrics& metrics) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > kOptionTextWidth) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
    }
    lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

// Shows TEXT on the option's button, and has it read in one line.
void setOptionText(QPushButton* button, const QString& text) {
    button->setText(brokenIntoLines(text, button->fontMetrics()));
    button->setAccessibleName(text);
}

} // namespace

// The catalogue is kept by address, not copied, so it must outlive the window. No question is
// asked here: that waits for startPractice() or startExam().
PracticeWindow::PracticeWindow(const Fonts& fonts, const learn::Catalog& catalog)
    : fonts_(fonts), catalog_(&catalog) {
    installAccessibility();
    setObjectName(QStringLiteral("PracticeWindow"));
    setWindowFlags(kFixedWindowFlags);
    setFont(fonts.sansSerif(12));
    // The one clock of the window: it decides which cards are due, dates each practice answer and
    // dates the progress shown.
    now = [] { return static_cast<learn::Seconds>(QDateTime::currentSecsSinceEpoch()); };

    auto* layout = new QVBoxLayout(this);
    titleLabel = paragraph(fonts.sansSerif(12, true));
    layout->addWidget(titleLabel);
    pages = new QStackedWidget;
    layout->addWidget(pages, 1);
    buildQuestionPage();

    auto* buttons = new QHBoxLayout;
    progressButton = new QPushButton(QStringLiteral("Pokrok"));
    closeButton = new QPushButton(QStringLiteral("Konec (Esc)"));
    goButton = new QPushButton(QStringLiteral("Potvrdit (Enter)"));
    buttons->addWidget(progressButton);
    buttons->addStretch();
    buttons->addWidget(goButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    QObject::connect(goButton, &QPushButton::clicked, this, [this] { go(); });
    QObject::connect(progressButton, &QPushButton::clicked, this, [this] { showProgress(); });
    QObject::connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    announcer_ = addAnnouncer(this);
    // Narrow enough to stand beside the main window, with its side panel, on a 1024 px screen.
    resize(kWidth, 520);
}

PracticeWindow::~PracticeWindow() = default;

// Built once and refilled for each question, unlike the progress and the result sheet, which are
// made anew each time and deleted by dropExtraPages().
void PracticeWindow::buildQuestionPage() {
    questionPage_ = new QWidget;
    auto* layout = new QVBoxLayout(questionPage_);
    promptLabel = paragraph(fonts_.sansSerif(16, true));
    promptLabel->setObjectName(QStringLiteral("prompt"));
    layout->addWidget(promptLabel);

    auto* row = new QHBoxLayout;
    signal = new MainSignalPicture(nullptr, fonts_);
    row->addWidget(signal, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    for (std::size_t i = 0; i < optionButtons.size(); ++i) {
        auto* button = new QPushButton;
        button->setCheckable(true);
        // Makes the buttons, which share questionPage_ as their parent, behave as one group in
        // which checking one unchecks the others.
        button->setAutoExclusive(true);
        button->setFont(fonts_.sansSerif(13));
        button->setMinimumHeight(44);
        button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 6px; }"));
        button->setObjectName(QStringLiteral("option%1").arg(i + 1));
        // A click takes the same path as the number keys, so both follow the same rules in
        // choose().
        QObject::connect(button, &QPushButton::clicked, this, [this, i] { choose(i); });
        column->addWidget(button);
        optionButtons[i] = button;
    }
    buildHint = paragraph(fonts_.sansSerif(13));
    buildHint->setText(QStringLiteral("Nastavte návěst na panelu hlavního okna Lumitrak "
                                      "a potvrďte tlačítkem Potvrdit nebo klávesou Enter."));
    column->addWidget(buildHint);
    feedbackLabel = paragraph(fonts_.sansSerif(13));
    feedbackLabel->setObjectName(QStringLiteral("feedback"));
    feedbackLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(feedbackLabel);
    column->addStretch();
    row->addLayout(column, 1);
    layout->addLayout(row, 1);
    pages->addWidget(questionPage_);
}

// The practice, like the exam in startExam(), is only pointed to and never deleted here, so the
// caller must keep it alive while the window uses it. Exactly one of the two pointers is set
// before next(), which picks its branch by them.
void PracticeWindow::startPractice(learn::Practice& practice) {
    practice_ = &practice;
    exam_ = nullptr;
    setWindowTitle(QStringLiteral("Procvičování návěstí – Lumitrak"));
    next();
}

void PracticeWindow::startExam(learn::Exam& exam) {
    exam_ = &exam;
    practice_ = nullptr;
    setWindowTitle(QStringLiteral("Zkouška z návěstí – Lumitrak"));
    next();
}

// Calls onQuestionOpen only when the state really changes, so repeated closing, as from
// closeEvent() after an answer, is not reported twice.
void PracticeWindow::setOpen(bool open) {
    if (open_ != open) {
        open_ = open;
        if (onQuestionOpen) {
            onQuestionOpen(open);
        }
    }
    // Outside the check above, because practice_ may have changed while open_ did not. During an
    // exam the button stays disabled even between questions.
    progressButton->setEnabled(!open && practice_ != nullptr);
}

void PracticeWindow::speak(const QString& news) {
    announce(announcer_, news);
}

// Returns the window to the question page. The pointers are cleared after the deletion because
// go() takes a non-null resultSheet to mean that the exam is over.
void PracticeWindow::dropExtraPages() {
    // Dropped, not hidden: a hidden page would still be read by assistive technologies.
    for (QWidget* page : {static_cast<QWidget*>(progress), resultSheet}) {
        if (page != nullptr) {
            pages->removeWidget(page);
            delete page;
        }
    }
    progress = nullptr;
    resultSheet = nullptr;
    pages->setCurrentWidget(questionPage_);
}

// The single way forward for both modes. The buttons are shown again first, since the result sheet
// of an earlier exam hides them. With neither mode started, only the empty question page remains.
void PracticeWindow::next() {
    dropExtraPages();
    goButton->show();
    progressButton->show();
    if (exam_ != nullptr) {
        if (exam_->finished()) {
            showResultSheet();
        } else {
            showQuestion(&exam_->current());
        }
    } else if (practice_ != nullptr) {
        // A null question means that nothing is due at this moment; a later call may get one, as
        // the time is read afresh.
        const learn::Question* question = practice_->question(now());
        if (question != nullptr) {
            showQuestion(question);
        } else {
            showNothingDue();
        }
    }
}

void PracticeWindow::showQuestion(const learn::Question* question) {
    // A copy, so that confirm() can still read the right option after the practice has taken the
    // answer, whatever its current question is by then.
    question_ = *question;
    chosen_.reset();
    const learn::Question& q = *question_;
    if (exam_ != nullptr) {
        // The position counts from 0, so position 4 of 20 questions reads "otázka 5 z 20".
        titleLabel->setText(QStringLiteral("Zkouška z návěstí číslo %1 · otázka %2 z %3")
                                .arg(exam_->settings().seed)
                                .arg(exam_->position() + 1)
                                .arg(exam_->questions().size()));
    } else {
        titleLabel->setText(QStringLiteral("Procvičování návěstí"));
    }
    promptLabel->setText(text(q.prompt));
    signal->setVisible(q.shown.has_value());
    if (q.shown) {
        signal->setLamps(q.shown->main);
    }
    // The prompt, the signal's description and the numbered options are gathered in the order they
    // appear, to be spoken as one announcement.
    QStringList spoken{promptLabel->text()};
    if (q.shown) {
        spoken.append(QStringLiteral("Návěstidlo: ") + signal->accessibleDescription() +
                      QLatin1Char('.'));
    }
    for (std::size_t i = 0; i < optionButtons.size(); ++i) {
        QPushButton* button = optionButtons[i];
        button->setVisible(q.hasOptions());
        // After the last practice answer the other options were left disabled. Its checked button
        // also has to be cleared, and Qt refuses to uncheck the checked button of an exclusive
        // group, hence the brief lifting of the flag.
        button->setEnabled(true);
        button->setAutoExclusive(false); // so that none is checked
        button->setChecked(false);
        button->setAutoExclusive(true);
        if (!q.hasOptions()) {
            continue;
        }
        const QString option = text(q.optionTexts[i]);
        setOptionText(button, QStringLiteral("%1   %2").arg(i + 1).arg(option));
        if (q.optionsAreSignals()) {
            const QImage image =
                mainSignalImage((*catalog_)[q.options[i]].outputs.main, fonts_, kOptionSignalScale);
            button->setIcon(QIcon(QPixmap::fromImage(image)));
            button->setIconSize(image.size());
            // The button must hold its picture with a margin: an image 100 px high asks for at
            // least 112 px. The branch below undoes both icon and height, since the same buttons
            // serve the next question.
            button->setMinimumHeight(image.height() + 12);
        } else {
            button->setIcon(QIcon());
            button->setMinimumHeight(44);
        }
        spoken.append(QStringLiteral("%1: %2.").arg(i + 1).arg(option));
    }
    buildHint->setVisible(!q.hasOptions());
    feedbackLabel->clear();
    feedbackLabel->hide();
    goButton->setText(QStringLiteral("Potvrdit (Enter)"));
    // With options, confirming waits until choose() has recorded one. A question answered on the
    // main window's panel can be confirmed at once, as the panel always has some state to hand in.
    goButton->setEnabled(!q.hasOptions());
    // Opened only when the widgets are filled, so that onQuestionOpen finds the new question
    // already in place.
    setOpen(true);
    // Kept so that showEvent() can say it again when the window appears.
    questionSpeech_ = spoken.join(QLatin1Char(' '));
    speak(questionSpeech_);
}

// Reuses the question page with its prompt and feedback labels but no question. As open_ is false,
// Enter goes through go() to next(), which asks the practice again.
void PracticeWindow::showNothingDue() {
    question_.reset();
    chosen_.reset();
    titleLabel->setText(QStringLiteral("Procvičování návěstí"));
    promptLabel->setText(QStringLiteral("Nyní není co procvičovat."));
    signal->hide();
    for (QPushButton* button : optionButtons) {
        button->hide();
    }
    buildHint->hide();
    feedbackLabel->setText(
        QStringLiteral("Všechny karty na dnešek jsou zopakované a nové karty na dnešek "
                       "vyčerpané. Přijďte zítra; pokrok ukáže tlačítko Pokrok."));
    feedbackLabel->show();
    goButton->setText(QStringLiteral("Znovu zkusit (Enter)"));
    goButton->setEnabled(true);
    setOpen(false);
    speak(promptLabel->text() + QLatin1Char(' ') + feedbackLabel->text());
}

// Records a choice without answering: until it is confirmed, another choice replaces it. Keys
// pressed after the confirmation, or for a question without options, are ignored by the first
// check.
void PracticeWindow::choose(std::size_t option) {
    if (!open_ || !question_ || !question_->hasOptions() || option >= optionButtons.size()) {
        return;
    }
    chosen_ = option;
    // A click has already checked the button, but a number key has not. setChecked() does not emit
    // clicked, so this does not call choose() again.
    optionButtons[option]->setChecked(true);
    optionButtons[option]->setFocus(Qt::OtherFocusReason);
    goButton->setEnabled(true);
}

// The meaning of Enter and of the button follows the state: it confirms an open question and
// otherwise moves on. The result sheet needs its own check because Enter still arrives here while
// the button is hidden.
void PracticeWindow::go() {
    if (open_) {
        confirm();
    } else if (resultSheet == nullptr) {
        next();
    }
}

void PracticeWindow::confirm() {
    if (!open_ || !question_) {
        return;
    }
    learn::Response response;
    if (question_->hasOptions()) {
        // Enter can reach this point while the button is disabled, so a missing choice is caught
        // here too and the question stays open.
        if (!chosen_) {
            return;
        }
        response.option = chosen_;
    } else {
        // Reads the panel at the moment of confirming, so only its final state counts. Without the
        // callback a default SignalOutputs is handed in.
        response.formed = panelOutputs ? panelOutputs() : SignalOutputs{};
    }
    if (exam_ != nullptr) {
        // No feedback until the end: straight on to the next question.
        exam_->answer(response);
        // Closed before next() opens another, so onQuestionOpen hears each question end and the
        // following one begin. After the last answer it stays closed and next() shows the sheet.
        setOpen(false);
        next();
        return;
    }
    const learn::Verdict verdict = practice_->answer(response, now());
    setOpen(false);
    // Called once the practice has taken the answer, so the callback sees the updated state.
    if (onPracticed) {
        onPracticed();
    }
    for (std::size_t i = 0; i < optionButtons.size(); ++i) {
        QPushButton* button = optionButtons[i];
        // Leaves only the right option and the chosen one enabled. If option 2 is right and 0 was
        // chosen, 0 and 2 stay readable and 1 is greyed out. Clicks on them no longer count,
        // because choose() checks open_.
        button->setEnabled(i == question_->answer || chosen_ == i);
        if (question_->hasOptions() && i == question_->answer) {
            // Starts from the accessible name, which holds the text in one line; the button's own
            // text already has line breaks, and the longer text must be broken afresh.
            setOptionText(button, button->accessibleName() + QStringLiteral("   ✔ správně"));
        }
    }
    QString feedback = text(verdict.explanation);
    if (!verdict.right) {
        feedback += QStringLiteral("\nVaše odpověď: ") + text(verdict.given);
    }
    feedbackLabel->setText(feedback);
    feedbackLabel->show();
    goButton->setText(QStringLiteral("Další (Enter)"));
    goButton->setEnabled(true);
    // Moves the focus off the options, so that Space goes on to the next question.
    goButton->setFocus(Qt::OtherFocusReason);
    speak(feedback);
}

// Refused while a question awaits its answer. A page already shown is dropped first, so asking
// again replaces it with fresh figures instead of stacking a second one.
void PracticeWindow::showProgress() {
    if (open_ || practice_ == nullptr) {
        return;
    }
    dropExtraPages();
    progress = new ProgressView(nullptr, fonts_, *catalog_, practice_->deck(), now());
    progress->onSettings = onSettings;
    progress->setSettingsEnabled(static_cast<bool>(onSettings));
    // Moving the progress to and from the web page, where the program can keep it.
    if (onExport || onImport) {
        auto* files = new QHBoxLayout;
        // Each caption is paired with the address of its callback, and a button is made only for a
        // callback that is set. Both callbacks must have the same type for the list to compile.
        // The address is captured rather than the function, so a click calls whatever the member
        // holds at that time.
        for (auto [text, action] : {std::pair{QStringLiteral("Exportovat pokrok…"), &onExport},
                                    std::pair{QStringLiteral("Importovat pokrok…"), &onImport}}) {
            if (*action) {
                auto* button = new QPushButton(text);
                QObject::connect(button, &QPushButton::clicked, this,
                                 [this, action = action] { (*action)(); });
                files->addWidget(button);
            }
        }
        files->addStretch();
        // The cast is unchecked: ProgressView must keep a QVBoxLayout as its layout.
        static_cast<QVBoxLayout*>(progress->layout())->addLayout(files);
    }
    pages->addWidget(progress);
    pages->setCurrentWidget(progress);
    goButton->setText(QStringLiteral("Pokračovat (Enter)"));
    goButton->setEnabled(true);
    // Going on asks the next question, or says again that none is due.
    question_.reset();
    speak(progress->dueLabel->text());
}

// The question must be closed first, since showProgress() returns at once while one is open.
void PracticeWindow::replacePractice(learn::Practice& practice) {
    setOpen(false);
    practice_ = &practice;
    exam_ = nullptr;
    showProgress();
}

void PracticeWindow::showResultSheet() {
    question_.reset();
    // The wording for the screen, the print and the PDF is made once here. The button handlers
    // take copies, as they run long after this function has returned.
    const learn::ExamSheet words = learn::examSheet(*catalog_, *exam_);
    titleLabel->setText(text(words.title));
    auto* sheet = new QWidget;
    auto* layout = new QVBoxLayout(sheet);
    QLabel* score = paragraph(fonts_.sansSerif(15, true));
    score->setObjectName(QStringLiteral("score"));
    score->setText(text(words.summary));
    layout->addWidget(score);

    auto* table = new QTableWidget(static_cast<int>(words.rows.size()),
                                   static_cast<int>(learn::kSheetColumns));
    table->setObjectName(QStringLiteral("results"));
    QStringList headings;
    for (const std::string& heading : words.headings) {
        headings << text(heading);
    }
    table->setHorizontalHeaderLabels(headings);
    // The number is a column of its own, as on paper and on the page.
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(true);
    for (std::size_t i = 0; i < words.rows.size(); ++i) {
        const learn::ExamSheetRow& row = words.rows[i];
        for (std::size_t column = 0; column < row.cells.size(); ++column) {
            auto* item = new QTableWidgetItem(text(row.cells[column]));
            // A wrong answer turns its whole row red, not just the cell with the answer.
            if (!row.right) {
                item->setForeground(QColor(0xB0, 0x00, 0x00));
            }
            table->setItem(static_cast<int>(i), static_cast<int>(column), item);
        }
    }
    QHeaderView* header = table->horizontalHeader();
    // The outer columns take only the width of their contents and the three between share the
    // rest. The columns are addressed by number, so a change of kSheetColumns has to be matched
    // here.
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    header->setSectionResizeMode(4, QHeaderView::ResizeToContents);
    table->resizeRowsToContents();
    // The rows grow with their wrapped text as the columns take the window's width.
    QObject::connect(header, &QHeaderView::sectionResized, table, [table] {
        // Delayed until the event loop runs, because further columns may still be resizing when
        // this signal comes. With the table as context, the call is dropped if the table is
        // deleted first.
        QTimer::singleShot(0, table, [table] { table->resizeRowsToContents(); });
    });
    table->setTextElideMode(Qt::ElideNone);
    // As wide as the window is: the cells wrap their text.
    table->setMinimumSize(200, 120);
    layout->addWidget(table, 1);

    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("Tisk…"));
    auto* pdf = new QPushButton(QStringLiteral("Uložit jako PDF…"));
    auto* csv = new QPushButton(QStringLiteral("Uložit jako CSV…"));
    print->setObjectName(QStringLiteral("print"));
    pdf->setObjectName(QStringLiteral("pdf"));
    csv->setObjectName(QStringLiteral("csv"));
    buttons->addWidget(print);
    buttons->addWidget(pdf);
    buttons->addWidget(csv);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Proposed as the file name in both dialogs: an exam with seed 42 suggests zkouska-42.pdf or
    // zkouska-42.csv.
    const QString name = QStringLiteral("zkouska-%1").arg(exam_->settings().seed);
    QObject::connect(print, &QPushButton::clicked, this,
                     [this, words] { printExamSheet(this, words, fonts_); });
    QObject::connect(pdf, &QPushButton::clicked, this, [this, name, words] {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Uložit výsledek zkoušky"), name + QStringLiteral(".pdf"),
            QStringLiteral("PDF (*.pdf)"));
        // An empty path means the dialog was cancelled. The save functions return an empty text on
        // success and the message to show otherwise.
        if (!path.isEmpty()) {
            if (const QString error = saveExamSheetPdf(path, words, fonts_); !error.isEmpty()) {
                QMessageBox::warning(this, QStringLiteral("Výsledek zkoušky"), error);
            }
        }
    });
    QObject::connect(csv, &QPushButton::clicked, this, [this, name] {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Uložit výsledek zkoušky"), name + QStringLiteral(".csv"),
            QStringLiteral("CSV (*.csv)"));
        if (!path.isEmpty()) {
            // Reads the exam itself, not the prepared wording. exam_ is still the same one, as
            // each change of mode drops this sheet and its buttons.
            if (const QString error = saveExamCsv(path, *exam_); !error.isEmpty()) {
                QMessageBox::warning(this, QStringLiteral("Výsledek zkoušky"), error);
            }
        }
    });

    resultSheet = sheet;
    pages->addWidget(sheet);
    pages->setCurrentWidget(sheet);
    // Nothing follows an exam: the sheet's own buttons and Konec remain.
    goButton->hide();
    progressButton->hide();
    speak(QStringLiteral("Zkouška skončila. ") + score->text());
}

// Gets the keys that the focused child has not used itself.
void PracticeWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
        // The key codes of the digits are consecutive, so key 2 gives option 1, counted from 0.
        choose(static_cast<std::size_t>(event->key() - Qt::Key_1));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        go();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PracticeWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A question asked while the window was hidden, or left open when it was closed, is
    // said again once the window is there to be heard.
    if (open_ && !event->spontaneous()) {
        // Waits for the event loop, by which time the showing is finished. open_ is checked again
        // because the question may have been answered or closed in between.
        QTimer::singleShot(0, this, [this] {
            if (open_) {
                speak(questionSpeech_);
            }
        });
    }
}

void PracticeWindow::closeEvent(QCloseEvent* event) {
    // A question left open is no answer; whoever asked takes the naming back.
    setOpen(false);
    event->accept();
}

} // namespace lumitrak::ui
