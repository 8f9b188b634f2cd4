/*
 * Shows one signal's group box from the main window's layout as a widget of its own that can be
 * clicked or activated by keyboard. The constructor builds the group's children with LayoutBuilder
 * and files them by name in parts_; show() then applies just the differences between the last view
 * and the new one to them. A left click, Enter or Space calls onActivated when it is set, and
 * other input goes to the base class.
 */
#include "ui/line_signal_box.h"

#include "layout/window_layout.h"
#include "ui/accessibility.h"
#include "ui/colors.h"
#include "ui/fonts.h"
#include "ui/lamp_descriptions.h"
#include "ui/layout_builder.h"
#include "ui/shape_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace lumitrak::ui {
namespace {

// The main window's layout must contain the signal's group box, since the result of the search is
// dereferenced unchecked.
const layout::Component& boxOf(SignalId signal) {
    return *layout::find(layout::mainWindow(), groupBoxOf(signal));
}

QRect boxAtOrigin(SignalId signal) {
    const layout::Box& box = boxOf(signal).box;
    return QRect(0, 0, box.width, box.height);
}

} // namespace

LineSignalBox::LineSignalBox(QWidget* parent, SignalId signal)
    : PanelGroupBox(parent, QString(), boxAtOrigin(signal),
                    drawnColour(boxOf(signal).colour, parent->palette())),
      signal_(signal) {
    setFixedSize(boxAtOrigin(signal).size());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    const Fonts fonts;
    LayoutBuilder builder(layout::mainWindow(), fonts, {});
    // Naming the group box builds its children straight into this widget, which stands in for the
    // box itself.
    builder.build(this, groupBoxOf(signal));
    for (const BuiltPart& part : builder.parts()) {
        parts_.emplace(part.component->name, part.widget);
        if (const LampInfo* lamp = lampOf(*part.component)) {
            auto* shape = static_cast<ShapeWidget*>(part.widget);
            shape->setFillColor(shownLampColour(part.component->colour));
            shape->setAccessibleName(lampName(lamp->lamp));
            readAsGraphic(shape);
        } else if (part.component->kind != layout::Kind::Label) {
            leaveOutOfAccessibility(part.widget);
        }
    }
}

void LineSignalBox::show(const PanelView& view) {
    // Until a first view has been stored, null is passed in place of the earlier one.
    for (const ViewChange& change : changesBetween(shown_ ? &*shown_ : nullptr, view)) {
        if (change.part == nullptr) {
            continue;
        }
        const auto found = parts_.find(change.part);
        // The view covers more than this box, so changes to parts that were not built here are
        // passed over.
        if (found == parts_.end()) {
            continue;
        }
        QWidget* widget = found->second;
        const QString text =
            QString::fromUtf8(change.text.data(), static_cast<qsizetype>(change.text.size()));
        switch (change.property) {
        case Property::Lit:
            // The cast relies on Lit being reported only for lamps, which are built as
            // ShapeWidget.
            static_cast<ShapeWidget*>(widget)->setLit(change.value != 0);
            break;
        case Property::Visible:
            widget->setVisible(change.value != 0);
            break;
        case Property::Description:
            widget->setAccessibleDescription(text);
            break;
        default:
            break; // the selectors and the window's own values are the main window's
        }
    }
    // Stored after the loop, because the comparison needs the former view.
    shown_ = view;
}

void LineSignalBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onActivated) {
        onActivated();
        return;
    }
    PanelGroupBox::mousePressEvent(event);
}

void LineSignalBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && onActivated) {
        onActivated();
        return;
    }
    PanelGroupBox::keyPressEvent(event);
}

} // namespace lumitrak::ui
