// The About window: the program's name, the placing diagram and the two links. Closing it
// is a user event too; the program hides it once the session has taken that.
#pragma once

#include "win32/laid_out_window.h"

namespace lumitrak::win32 {

class AboutWindow : public LaidOutWindow {
public:
    AboutWindow(const HeavyFace& heavy, const Pictures& pictures);

    void hide();

private:
    std::optional<UserEvent> eventFor(const layout::Component& component,
                                      int notification) const override;
    LRESULT message(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace lumitrak::win32
