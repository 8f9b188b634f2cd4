// The program as it runs: one session of the simulator and the two windows that view it,
// wired so that every input of either window goes through the session, and what a taken
// event asks of the world outside the panel is carried out. The About window is made when it
// is first opened, and the learning mode's window and the learner's deck only when the
// learner first asks for them: the start-up builds the main window alone.
#pragma once

#include "learn/catalog.h"
#include "learn/deck.h"
#include "learn/exam.h"
#include "learn/practice.h"
#include "signal/line_steps.h"
#include "signal/session.h"
#include "signal/state_links.h"
#include "signal/user_actions.h"
#include "ui/about_window.h"
#include "ui/fonts.h"
#include "ui/line_window.h"
#include "ui/main_window.h"
#include "ui/practice_window.h"
#include "ui/projector_window.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QAction;

namespace lumitrak::app {

// Where the learner's deck is kept between sittings. Until a store is given, the deck lives
// in memory for the run and nothing is written.
struct DeckKeeping {
    // The deck kept, or a fresh one of the catalogue; NOTICE is set to one sentence for the
    // learner when what was kept could not be taken.
    std::function<learn::Deck(const learn::Catalog&, QString& notice)> load;
    // Keeps the deck after an answer; empty, or one sentence saying why it could not.
    std::function<QString(const learn::Deck&)> save;
    // Moving the progress between the desktop and the page, offered only when given: the
    // deck written to PATH (empty, or one sentence), and the deck read from PATH, checked
    // whole and then kept in place of the old one (or one sentence, and nothing replaced).
    std::function<QString(const QString& path, const learn::Deck&)> exportTo;
    std::function<std::variant<learn::Deck, QString>(const QString& path, const learn::Catalog&)>
        importFrom;
};

class Program {
public:
    explicit Program(const ui::Fonts& fonts);
    ~Program();

    // The one way in: the session takes or refuses the event, the main window shows the
    // panel and speaks the news, and then the About window opens or a link's target does.
    // False when the rules refused the event.
    bool handle(const UserEvent& event);

    // Opens the practice window on the learner's deck, loaded on first use.
    void startPractice();
    // Opens the practice window on a new exam of the settings, whose seed it shows.
    void startExam(const learn::ExamSettings& settings);
    // What the progress page's buttons do once a file is chosen: the deck written to PATH, or
    // read from it and practised from at once. Empty, or one sentence saying why not.
    QString exportDeckTo(const QString& path);
    QString importDeckFrom(const QString& path);
    // A seed for an exam that the learner did not choose: small enough to be written down.
    static std::uint64_t randomExamSeed();

    Session session;
    ui::TForm1 form1;
    // The About window, made hidden on first use; it ends with the program, not when it is
    // closed.
    ui::TForm2& form2();

    // Opens a link's target; the desktop's opener unless replaced.
    std::function<void(LinkId)> openLink;
    // In memory unless replaced before the learner first practises.
    DeckKeeping deckKeeping;
    // The order of practice's questions is drawn from this seed when one is set, else at
    // random.
    std::optional<std::uint64_t> practiceSeed;

    // The learning mode's parts, none until first asked for.
    const learn::Catalog* catalog() const { return catalog_.get(); }
    learn::Deck* deck() { return deck_ ? &*deck_ : nullptr; }
    const learn::Exam* exam() const { return exam_.get(); }
    ui::PracticeWindow* practiceWindow() const { return practiceWindow_.get(); }
    QAction* chartAction() const { return chartAction_; }
    // "Kopírovat odkaz na tuto návěst": the link to the state shown, put on the clipboard.
    QAction* linkAction() const { return linkAction_; }
    // The links to the states, explored on first use.
    const StateLinks& stateLinks();

    // The projector view over STATES (in table order unless the teacher chose others), from
    // the first: each reached afresh along its shortest path, the side panel and the blue
    // lamp's box kept as they were when it opened.
    void startPresentation(std::vector<std::size_t> states);
    // The projector view over a line's steps from SETUP: its train stepped through it by the
    // same keys, flashing on the main window's ticks.
    void startLinePresentation(const LineSetup& setup);
    ui::ProjectorWindow* projector() const { return projector_.get(); }
    // The line stepped on the projector; none while it shows aspects or is closed.
    const LineStepper* lineStepper() const { return lineStepper_.get(); }

    // The line window, made on first use and then shown and raised; its signals open the
    // main window in their states, and it flashes on the main window's ticks.
    ui::LineWindow& openLineWindow();
    ui::LineWindow* lineWindow() const { return lineWindow_.get(); }
    QAction* lineAction() const { return lineAction_; }

private:
    ui::PracticeWindow& learning();
    void showLearning();
    // While a question is open nothing of the simulator names the aspect shown.
    void questionOpen(bool open);
    void keepDeck();
    void setSettings(const learn::Settings& settings);
    void exportDeck();
    void importDeck();
    void askForExam();

    void presentAt(std::size_t position);
    // The projector made on first use, then shown full screen with the keyboard.
    ui::ProjectorWindow& projectorWindow();
    void showProjector();
    // Afresh from the start, as a link is opened, with the main window raised.
    void openStateFromLine(const std::string& link);

    const ui::Fonts fonts_;
    std::unique_ptr<ui::TForm2> form2_;
    QAction* chartAction_ = nullptr;
    QAction* linkAction_ = nullptr;
    QAction* lineAction_ = nullptr;
    std::unique_ptr<ui::LineWindow> lineWindow_;
    std::unique_ptr<StateLinks> stateLinks_;
    std::unique_ptr<ui::ProjectorWindow> projector_;
    std::vector<std::size_t> presented_;
    std::size_t presentedAt_ = 0;
    StateLink presentedSides_;
    std::unique_ptr<LineRules> lineRules_; // explored when a line is first projected
    std::unique_ptr<LineStepper> lineStepper_;
    std::unique_ptr<learn::Catalog> catalog_;
    std::optional<learn::Deck> deck_;
    std::unique_ptr<learn::Practice> practice_;
    std::unique_ptr<learn::Exam> exam_;
    QString lastSaveError_;
    // Last, so that it goes first: it shows the practice or the exam above.
    std::unique_ptr<ui::PracticeWindow> practiceWindow_;
};

} // namespace lumitrak::app
