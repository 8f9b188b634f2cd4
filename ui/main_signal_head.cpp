/*
 * Takes the main signal's part of the main window's layout and builds it into another group box,
 * handing back its lamps.
 */
#include "ui/main_signal_head.h"

#include "signal/panel_view.h"
#include "ui/fonts.h"
#include "ui/layout_builder.h"
#include "ui/shape_widget.h"

namespace lumitrak::ui {

QRect mainSignalBox() {
    // Used without a check, so the main window's layout must contain this group box.
    const layout::Component* box = layout::find(layout::mainWindow(), groupBoxOf(SignalId::Main));
    return QRect(0, 0, box->box.width, box->box.height);
}

std::vector<LampShape> buildMainSignalHead(QWidget* groupBox) {
    const Fonts fonts; // the head has no captions
    LayoutBuilder builder(layout::mainWindow(), fonts, {});
    builder.build(groupBox, groupBoxOf(SignalId::Main));
    std::vector<LampShape> lamps;
    for (const BuiltPart& part : builder.parts()) {
        // Parts without a lamp are built too but left out of the list.
        if (const LampInfo* lamp = lampOf(*part.component)) {
            lamps.push_back({lamp, part.component, static_cast<ShapeWidget*>(part.widget)});
        }
    }
    return lamps;
}

} // namespace lumitrak::ui
