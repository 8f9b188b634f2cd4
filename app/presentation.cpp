// The projector view of the program: which aspect it shows, or which step of a line, stepped
// by the teacher's keys.
#include "app/program.h"
#include "app/state_link.h"

#include <QScreen>

#include <algorithm>

namespace lumitrak::app {

ui::ProjectorWindow& Program::projectorWindow() {
    if (!projector_) {
        projector_ = std::make_unique<ui::ProjectorWindow>(fonts_, form1);
        projector_->onStep = [this](int step) {
            if (lineStepper_) {
                if (lineStepper_->go(step)) {
                    projector_->showLineStep(lineStepper_->line(), lineStepper_->step());
                }
                return;
            }
            const auto last = static_cast<std::ptrdiff_t>(presented_.size()) - 1;
            presentAt(static_cast<std::size_t>(std::clamp(
                static_cast<std::ptrdiff_t>(presentedAt_) + step, std::ptrdiff_t{0}, last)));
        };
        projector_->onLeave = [this] {
            projector_->hide();
            lineStepper_.reset();
            // Back to the window it was opened from.
            QWidget* from = lineWindow_ && lineWindow_->isVisible()
                                ? static_cast<QWidget*>(lineWindow_.get())
                                : static_cast<QWidget*>(&form1);
            from->activateWindow();
        };
    }
    return *projector_;
}

void Program::showProjector() {
    // The whole screen even where no window manager carries out a full-screen request.
    if (const QScreen* screen = form1.screen()) {
        projector_->setGeometry(screen->geometry());
    }
    projector_->showFullScreen();
    projector_->raise();
    projector_->activateWindow();
    projector_->setFocus(Qt::OtherFocusReason);
}

void Program::startPresentation(std::vector<std::size_t> states) {
    if (states.empty()) {
        return;
    }
    lineStepper_.reset();
    const auto shown = stateLinks().linkOf(session.panel());
    presentedSides_ = shown.value_or(StateLink{});
    presented_ = std::move(states);
    projectorWindow();
    presentAt(0);
    showProjector();
}

void Program::startLinePresentation(const LineSetup& setup) {
    if (setup.places.empty()) {
        return;
    }
    if (!lineRules_) {
        lineRules_ = std::make_unique<LineRules>(LineRules::build());
    }
    lineStepper_ = std::make_unique<LineStepper>(*lineRules_, setup);
    projectorWindow().showLineStep(lineStepper_->line(), lineStepper_->step());
    showProjector();
}

void Program::presentAt(std::size_t position) {
    presentedAt_ = position;
    // Afresh from the start, as a link is opened: the shortest path, then the side panel.
    const Naming naming = session.naming();
    session = Session();
    session.setNaming(naming);
    form1.showPanel(session, true);
    StateLink link = presentedSides_;
    link.state = presented_[position];
    openStateLink(*this, stateLinks(), link);
    projector_->showAspect(static_cast<int>(position), static_cast<int>(presented_.size()));
}

} // namespace lumitrak::app
