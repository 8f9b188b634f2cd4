/*
 * Feeds what the user does in the main and About windows into one session through handle(), which
 * repaints the panel and passes timer ticks on to the projector and line window. Windows, link
 * table, catalog, deck and practice are made when first needed and then kept, though an import
 * replaces the deck and practice. Practice and exam share one window: learning() makes it and the
 * catalog, and has to run before the deck is loaded or showLearning() is called. An open question
 * changes the naming in the session, so it shows in the main window too.
 */
#include "app/program.h"

#include "app/state_link.h"
#include "signal/signal_outputs.h"
#include "ui/chart_menu.h"
#include "ui/links.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>

#include <algorithm>
#include <variant>

namespace lumitrak::app {
namespace {

// Beside the main window, so that its panel stays in view for a question answered there:
// right of it, moving the main window left where the screen has room only then (with room
// for its side panel, which widens it to the right); otherwise at the screen's right edge.
void placeBeside(QWidget& window, QWidget& main) {
    const QScreen* screen =
        main.screen() != nullptr ? main.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    constexpr int kGap = 8;
    const QRect area = screen->availableGeometry();
    const QRect frame = main.frameGeometry();
    // Frame borders plus WideWidth, not the present width, so the side panel can open later
    // without reaching under the other window.
    const int mainWidth = frame.width() - main.width() + WideWidth;
    const QSize size = window.frameGeometry().size();
    // std::clamp needs an upper bound no lower than the lower one. For a window 900 high on an
    // area from 0 to 800 it would be -100, so std::max raises it to 0 and the window starts at the
    // top.
    const int top = std::clamp(frame.top(), area.top(),
                               std::max(area.top(), area.bottom() + 1 - size.height()));
    // QRect::right() is left + width - 1, hence the + 1. With an area 1920 wide from 0, mainWidth
    // 700 and a window 500 wide, 1208 are needed: a main window at 300 stays, as it ends at 1508,
    // while one at 900 would end at 2108 and moves to (1920 - 1208) / 2 = 356. On an area 1000
    // wide the pair cannot fit, so the main window stays and the other goes to 1000 - 500 = 500.
    if (frame.left() + mainWidth + kGap + size.width() > area.right() + 1) {
        const int needed = mainWidth + kGap + size.width();
        if (needed > area.width()) {
            window.move(std::max(area.left(), area.right() + 1 - size.width()), top);
            return;
        }
        main.move(area.left() + (area.width() - needed) / 2, frame.top());
    }
    // The frame is read again because the main window may just have moved: from 356 the other
    // window lands at 356 + 700 + 8 = 1064.
    window.move(main.frameGeometry().left() + mainWidth + kGap, top);
}

} // namespace

// form1 is built from session.panel(), so the session has to be constructed before it.
Program::Program(const ui::Fonts& fonts)
    : form1(fonts, session.panel()),
      openLink([](LinkId link) { ui::openLink(ui::linkTarget(link)); }), fonts_(fonts) {
    form1.onInput = [this](const UserEvent& event) { return handle(event); };
    const ui::ChartMenu menu = ui::installChartMenu(form1);
    chartAction_ = menu.chart;
    QAction* practice = menu.menu->addAction(QStringLiteral("Procvičování návěstí"));
    QAction* exam = menu.menu->addAction(QStringLiteral("Zkouška z návěstí…"));
    QObject::connect(practice, &QAction::triggered, &form1, [this] { startPractice(); });
    QObject::connect(exam, &QAction::triggered, &form1, [this] { askForExam(); });
    linkAction_ = menu.menu->addAction(QStringLiteral("Kopírovat odkaz na tuto návěst"));
    QObject::connect(linkAction_, &QAction::triggered, &form1, [this] {
        QGuiApplication::clipboard()->setText(stateLinkAddress(stateLinks(), session.panel()));
    });
    lineAction_ = menu.menu->addAction(QStringLiteral("Trať…"));
    QObject::connect(lineAction_, &QAction::triggered, &form1, [this] { openLineWindow(); });
    // Until then a deck lives for the run alone.
    deckKeeping.load = [](const learn::Catalog& catalog, QString&) { return learn::Deck(catalog); };
    // An empty string means the save succeeded; keepDeck() shows any other text as the error.
    deckKeeping.save = [](const learn::Deck&) { return QString(); };
}

Program::~Program() = default;

ui::TForm2& Program::form2() {
    if (!form2_) {
        form2_ = std::make_unique<ui::TForm2>(fonts_);
        // Events of the About window take the same path as those of the main window, so both act
        // on one session.
        form2_->onInput = [this](const UserEvent& event) { return handle(event); };
        // The keyboard goes back to the button that opened the About window.
        form2_->onClosed = [this] {
            form1.activateWindow();
            form1.Button3->setFocus(Qt::OtherFocusReason);
        };
    }
    return *form2_;
}

const StateLinks& Program::stateLinks() {
    if (!stateLinks_) {
        stateLinks_ = std::make_unique<StateLinks>(StateLinks::build());
    }
    return *stateLinks_;
}

bool Program::handle(const UserEvent& event) {
    const Outcome outcome = session.handle(event);
    // A refused event can still have changed its control (an assistive technology can tick
    // a hidden box): then the whole panel is shown again.
    form1.showPanel(session, !outcome.taken, outcome.news);
    if (projector_ && projector_->isVisible()) {
        projector_->update(); // the flashing goes on there too
    }
    // Ticks go on before the outcome is looked at, so the line moves on even if the session
    // refuses the event. Leaving the projector resets lineStepper_, which ends this.
    if (const auto* tick = std::get_if<TimerTick>(&event); tick && lineStepper_ && projector_) {
        lineStepper_->tick(tick->timer);
        projector_->showLineStep(lineStepper_->line(), lineStepper_->step());
    }
    if (const auto* tick = std::get_if<TimerTick>(&event); tick && lineWindow_) {
        lineWindow_->tick(tick->timer); // in step with the main window
    }
    // A refused event has been repainted by now, but it opens no window or link.
    if (!outcome.taken) {
        return false;
    }
    if (std::holds_alternative<ClickAbout>(event)) {
        ui::TForm2& about = form2();
        about.show();
        about.raise();
        about.activateWindow();
    } else if (const auto* link = std::get_if<ClickLink>(&event); link && openLink) {
        openLink(link->link);
    }
    return true;
}

// The catalog comes first because the window is constructed from it. Export and import are wired
// only if deckKeeping already has them at the first call, so they have to be set before then.
ui::PracticeWindow& Program::learning() {
    if (!catalog_) {
        catalog_ = std::make_unique<learn::Catalog>(learn::Catalog::build());
    }
    if (!practiceWindow_) {
        practiceWindow_ = std::make_unique<ui::PracticeWindow>(fonts_, *catalog_);
        practiceWindow_->panelOutputs = [this] { return signalOutputs(session.panel()); };
        practiceWindow_->onQuestionOpen = [this](bool open) { questionOpen(open); };
        practiceWindow_->onPracticed = [this] { keepDeck(); };
        practiceWindow_->onSettings = [this](const learn::Settings& settings) {
            setSettings(settings);
        };
        if (deckKeeping.exportTo) {
            practiceWindow_->onExport = [this] { exportDeck(); };
        }
        if (deckKeeping.importFrom) {
            practiceWindow_->onImport = [this] { importDeck(); };
        }
    }
    return *practiceWindow_;
}

void Program::showLearning() {
    ui::PracticeWindow& window = *practiceWindow_;
    if (!window.isVisible()) {
        // Shown before it is placed, since Qt knows the size with the frame only once the window
        // is on screen. A window already visible is left where the user put it.
        window.show();
        placeBeside(window, form1);
    }
    window.raise();
    window.activateWindow();
}

void Program::startPractice() {
    ui::PracticeWindow& window = learning();
    if (!deck_) {
        QString notice;
        deck_.emplace(deckKeeping.load(*catalog_, notice));
        if (!notice.isEmpty()) {
            QMessageBox::information(&form1, QStringLiteral("Procvičování návěstí"), notice);
        }
    }
    // An existing practice is carried on, so coming back from an exam does not start a new
    // sitting.
    if (!practice_) {
        practice_ = std::make_unique<learn::Practice>(
            *catalog_, *deck_, practiceSeed.value_or(QRandomGenerator::global()->generate64()));
    }
    window.startPractice(*practice_);
    // Released only after the window has been given the practice, in case it still refers to the
    // exam.
    exam_.reset();
    showLearning();
}

void Program::startExam(const learn::ExamSettings& settings) {
    ui::PracticeWindow& window = learning();
    auto exam = std::make_unique<learn::Exam>(*catalog_, settings);
    window.startExam(*exam);
    // The previous exam lives until the window has the new one. Moving the unique_ptr leaves the
    // new exam at the address just handed over.
    exam_ = std::move(exam);
    showLearning();
}

std::uint64_t Program::randomExamSeed() {
    // bounded() excludes its upper end, so the + 1 lets kLargestDrawnSeed itself be drawn.
    return QRandomGenerator::global()->bounded(quint64{learn::kSmallestSeed},
                                               quint64{learn::kLargestDrawnSeed + 1});
}

void Program::askForExam() {
    // Any seed the page and the paper exam take, not only one an int holds.
    QString typed = QString::number(randomExamSeed());
    // Repeats until the seed parses or the user cancels; a refused text stays in the field to be
    // corrected.
    for (;;) {
        bool ok = false;
        typed =
            QInputDialog::getText(&form1, QStringLiteral("Zkouška z návěstí"),
                                  QStringLiteral("Číslo zkoušky (stejné číslo dá stejné otázky):"),
                                  QLineEdit::Normal, typed, &ok)
                .trimmed();
        if (!ok) {
            return;
        }
        if (const auto seed = learn::parseExamSeed(typed.toStdString())) {
            learn::ExamSettings settings;
            settings.seed = *seed;
            startExam(settings);
            return;
        }
        QMessageBox::warning(&form1, QStringLiteral("Zkouška z návěstí"),
                             QStringLiteral("Číslo zkoušky %1 není kladné celé číslo.").arg(typed));
    }
}

// While a question is open the panel shows lamps without names, so it cannot give the answer away.
// The naming lives in the session, so code that replaces the session has to carry it over, as
// presentAt() does.
void Program::questionOpen(bool open) {
    session.setNaming(open ? Naming::LampsOnly : Naming::Named);
    form1.showPanel(session);
    chartAction_->setEnabled(!open);
    linkAction_->setEnabled(!open); // the link names the aspect shown
}

void Program::keepDeck() {
    const QString error = deck_ ? deckKeeping.save(*deck_) : QString();
    // Said once, not after every answer, until a save succeeds again.
    if (!error.isEmpty() && error != lastSaveError_ && practiceWindow_) {
        QMessageBox::warning(practiceWindow_.get(), QStringLiteral("Procvičování návěstí"), error);
    }
    // Stored on success too: after the results E, E, empty, E the warning appears for the first
    // and the fourth.
    lastSaveError_ = error;
}

// Kept at once, as an answer is: the next review is scheduled by it.
void Program::setSettings(const learn::Settings& settings) {
    if (deck_) {
        deck_->setSettings(settings);
        keepDeck();
    }
}

QString Program::exportDeckTo(const QString& path) {
    return deck_ && deckKeeping.exportTo ? deckKeeping.exportTo(path, *deck_) : QString();
}

QString Program::importDeckFrom(const QString& path) {
    // learning() makes the catalog and the practice window together, so this test also vouches for
    // practiceWindow_ below.
    if (!catalog_ || !deckKeeping.importFrom) {
        return {};
    }
    auto read = deckKeeping.importFrom(path, *catalog_);
    // Returning here leaves the present deck and practice untouched when the file cannot be read.
    if (const auto* error = std::get_if<QString>(&read)) {
        return *error;
    }
    // A new sitting on the deck read: the practice asks from it from now on.
    deck_.emplace(std::move(std::get<learn::Deck>(read)));
    // The practice was built on the deck just replaced, so it is rebuilt and handed to the window
    // before any further event can reach it.
    practice_ = std::make_unique<learn::Practice>(
        *catalog_, *deck_, practiceSeed.value_or(QRandomGenerator::global()->generate64()));
    practiceWindow_->replacePractice(*practice_);
    return {};
}

void Program::exportDeck() {
    const QString path = QFileDialog::getSaveFileName(
        practiceWindow_.get(), QStringLiteral("Exportovat pokrok"),
        QStringLiteral("lumitrak-pokrok.json"), QStringLiteral("JSON (*.json)"));
    // A cancelled dialog gives an empty path, which counts as no error and writes nothing.
    if (const QString error = path.isEmpty() ? QString() : exportDeckTo(path); !error.isEmpty()) {
        QMessageBox::warning(practiceWindow_.get(), QStringLiteral("Exportovat pokrok"), error);
    }
}

void Program::importDeck() {
    const QString path =
        QFileDialog::getOpenFileName(practiceWindow_.get(), QStringLiteral("Importovat pokrok"),
                                     QString(), QStringLiteral("JSON (*.json)"));
    if (const QString error = path.isEmpty() ? QString() : importDeckFrom(path); !error.isEmpty()) {
        QMessageBox::warning(practiceWindow_.get(), QStringLiteral("Importovat pokrok"), error);
    }
}

} // namespace lumitrak::app
