#include "app/program.h"

#include "ui/chart_menu.h"
#include "ui/links.h"

#include <QPushButton>

#include <variant>

namespace lumitrak::app {

Program::Program(const ui::Fonts& fonts)
    : form1(fonts, session.panel()), form2(fonts),
      openLink([](LinkId link) { ui::openLink(ui::linkTarget(link)); }) {
    form1.onInput = [this](const UserEvent& event) { return handle(event); };
    form2.onInput = [this](const UserEvent& event) { return handle(event); };
    // The keyboard goes back to the button that opened the About window.
    form2.onClosed = [this] {
        form1.activateWindow();
        form1.Button3->setFocus(Qt::OtherFocusReason);
    };
    ui::installChartMenu(form1);
}

bool Program::handle(const UserEvent& event) {
    const Outcome outcome = session.handle(event);
    // A refused event can still have changed its control (an assistive technology can tick
    // a hidden box): then the whole panel is shown again.
    form1.showPanel(session.panel(), !outcome.taken, outcome.news);
    if (!outcome.taken) {
        return false;
    }
    if (std::holds_alternative<ClickAbout>(event)) {
        form2.show();
        form2.raise();
        form2.activateWindow();
    } else if (const auto* link = std::get_if<ClickLink>(&event); link && openLink) {
        openLink(link->link);
    }
    return true;
}

} // namespace lumitrak::app
