#include "win32/program.h"

#include "win32/links.h"

#include <variant>

namespace lumitrak::win32 {

Program::Program()
    : form1(heavyFace, pictures, session.view()), form2(heavyFace, pictures),
      openLink([](HWND window, LinkId link) { win32::openLink(window, linkTarget(link)); }) {
    form1.onInput = [this](const UserEvent& event) { return handle(event); };
    form2.onInput = [this](const UserEvent& event) { return handle(event); };
}

bool Program::handle(const UserEvent& event) {
    const Outcome outcome = session.handle(event);
    // A refused event changes nothing, but the control the user pressed may show otherwise
    // than the panel: everything is shown again then.
    form1.showPanel(session.view(), !outcome.taken);
    if (!outcome.taken) {
        return false;
    }
    if (std::holds_alternative<ClickAbout>(event)) {
        form2.showCentred();
    } else if (std::holds_alternative<CloseAbout>(event)) {
        // The main window takes input again before the About window goes, so that it is the
        // one activated.
        form2.hide();
        SetActiveWindow(form1.hwnd());
    } else if (const auto* link = std::get_if<ClickLink>(&event); link && openLink) {
        openLink(link->link == LinkId::HomePage ? form1.hwnd() : form2.hwnd(), link->link);
    }
    return true;
}

int Program::run() {
    form1.showCentred();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The keyboard moves the focus between controls as in a dialog.
        if (IsDialogMessageW(form1.hwnd(), &message) || IsDialogMessageW(form2.hwnd(), &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace lumitrak::win32
