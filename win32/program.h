// The program as it runs: one session of the simulator and the two windows that view it,
// wired so that every input of either window goes through the session, and what a taken
// event asks of the world outside the panel is carried out.
#pragma once

#include "signal/session.h"
#include "signal/user_actions.h"
#include "win32/about_window.h"
#include "win32/fonts.h"
#include "win32/main_window.h"
#include "win32/pictures.h"

#include <functional>

namespace lumitrak::win32 {

class Program {
public:
    Program();

    // The one way in: the session takes or refuses the event, the main window shows the
    // panel, and then the About window opens or closes or a link's target opens. False when
    // the rules refused the event.
    bool handle(const UserEvent& event);

    // Shows the main window and handles messages until it is closed; the exit code.
    int run();

    Session session;
    HeavyFace heavyFace;
    Pictures pictures;
    MainWindow form1;
    // Made hidden; it ends with the program, not when it is closed.
    AboutWindow form2;

    // Opens a link's target from the window that holds the link; the shell unless replaced.
    std::function<void(HWND, LinkId)> openLink;
};

} // namespace lumitrak::win32
