// The program as it runs: one session of the simulator and the two windows that view it,
// wired so that every input of either window goes through the session, and what a taken
// event asks of the world outside the panel is carried out.
#pragma once

#include "signal/session.h"
#include "signal/user_actions.h"
#include "ui/about_window.h"
#include "ui/fonts.h"
#include "ui/main_window.h"

#include <functional>

namespace lumitrak::app {

class Program {
public:
    explicit Program(const ui::Fonts& fonts);

    // The one way in: the session takes or refuses the event, the main window shows the
    // panel and speaks the news, and then the About window opens or a link's target does.
    // False when the rules refused the event.
    bool handle(const UserEvent& event);

    Session session;
    ui::TForm1 form1;
    // Created hidden; it ends with the program, not when it is closed.
    ui::TForm2 form2;

    // Opens a link's target; the desktop's opener unless replaced.
    std::function<void(LinkId)> openLink;
};

} // namespace lumitrak::app
