/*
 * Switches the panel between its narrow width and a wide one with one of two group boxes shown. c9
 * opens the side part, c10 and c11 pick GroupBox2 or GroupBox3, and their own clicks change
 * nothing while c9 is unchecked. The last two handlers clear and set the flag that locks the panel
 * for input.
 */
#include "signal/handlers.h"

namespace lumitrak {

void FormCreate(Panel& panel) {
    panel.width = NarrowWidth;
}

void ShowDistantPanel(Panel& panel, bool show) {
    panel.width = show ? WideWidth : NarrowWidth;
    panel.GroupBox3.visible = false;
    panel.GroupBox2.visible = show;
    panel.CheckBox2.visible = false;
}

void ShowRepeaterPanel(Panel& panel, bool show) {
    panel.width = show ? WideWidth : NarrowWidth;
    panel.GroupBox3.visible = show;
    panel.GroupBox2.visible = false;
    panel.CheckBox2.visible = show;
}

void c9Click(Panel& panel) {
    if (panel.c9.checked) {
        panel.c10.enabled = true;
        panel.c11.enabled = true;
    } else {
        // Both boxes go, but c10 and c11 keep their checked state, so ticking c9 again brings back
        // the same box.
        ShowDistantPanel(panel, false);
        ShowRepeaterPanel(panel, false);
        panel.c10.enabled = false;
        panel.c11.enabled = false;
    }
    if (panel.c10.checked && panel.c9.checked) {
        ShowDistantPanel(panel, true);
    }
    if (panel.c11.checked && panel.c9.checked) {
        ShowRepeaterPanel(panel, true);
    }
}

void c10Click(Panel& panel) {
    if (panel.c10.checked && panel.c9.checked) {
        ShowDistantPanel(panel, true);
    }
}

void c11Click(Panel& panel) {
    if (panel.c11.checked && panel.c9.checked) {
        ShowRepeaterPanel(panel, true);
    }
}

void Button3Click(Panel& panel) {
    panel.enabled = false;
}

void FormCloseQuery(Panel& panel) {
    panel.enabled = true;
}

} // namespace lumitrak
