// The line window in the program: made when first opened, its signals opening the main
// window in their states.
#include "app/program.h"
#include "app/state_link.h"

#include <QMessageBox>

#include <variant>

namespace lumitrak::app {

ui::LineWindow& Program::openLineWindow() {
    if (!lineWindow_) {
        lineWindow_ = std::make_unique<ui::LineWindow>(fonts_);
        lineWindow_->onOpenState = [this](const std::string& link) { openStateFromLine(link); };
        lineWindow_->onProject = [this] { startLinePresentation(lineWindow_->line().setup()); };
    }
    lineWindow_->show();
    lineWindow_->raise();
    lineWindow_->activateWindow();
    return *lineWindow_;
}

void Program::openStateFromLine(const std::string& link) {
    const auto read = readStateArgument(stateLinks(), QString::fromStdString(link));
    if (const auto* sentence = std::get_if<QString>(&read)) {
        // The core forms only states of the table, so this is never met.
        QMessageBox::warning(lineWindow_.get(), QStringLiteral("Trať"), *sentence);
        return;
    }
    const Naming naming = session.naming();
    session = Session();
    session.setNaming(naming);
    form1.showPanel(session, true);
    openStateLink(*this, stateLinks(), std::get<StateLink>(read));
    form1.show();
    form1.raise();
    form1.activateWindow();
}

} // namespace lumitrak::app
