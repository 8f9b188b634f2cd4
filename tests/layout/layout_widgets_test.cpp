// The Qt windows as built from the layout tables: every component has one widget of its
// name and kind, at its box, with its text, face and colours, and Tab goes round the
// controls in the table's order.
#include "layout/window_layout.h"
#include "program_windows.h"
#include "ui/bevel_widget.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/layout_builder.h"
#include "ui/panel_group_box.h"
#include "ui/picture_widget.h"
#include "ui/shape_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace lumitrak {
namespace {

using layout::Component;
using layout::Kind;

// Tells whether a widget has the class that the builder should have made for a kind. Where one
// class derives from another, the more general kind has to rule out the special one, or a wrong
// widget would pass.
bool isKind(const QWidget* widget, Kind kind) {
    switch (kind) {
    case Kind::Label:
        // A link label would pass the QLabel cast too, so it is ruled out for plain labels.
        return qobject_cast<const QLabel*>(widget) != nullptr &&
               dynamic_cast<const ui::LinkLabel*>(widget) == nullptr;
    case Kind::Link:
        return dynamic_cast<const ui::LinkLabel*>(widget) != nullptr;
    case Kind::Bevel:
        return dynamic_cast<const ui::BevelWidget*>(widget) != nullptr;
    case Kind::Panel:
        // In Qt a QLabel is itself a QFrame, so without the second condition any label would count
        // as a panel.
        return qobject_cast<const QFrame*>(widget) != nullptr &&
               qobject_cast<const QLabel*>(widget) == nullptr;
    case Kind::CheckBox:
        return qobject_cast<const QCheckBox*>(widget) != nullptr;
    case Kind::RadioButton:
        return qobject_cast<const QRadioButton*>(widget) != nullptr;
    case Kind::DropDownList:
        return qobject_cast<const QComboBox*>(widget) != nullptr;
    case Kind::PushButton:
        return qobject_cast<const QPushButton*>(widget) != nullptr;
    case Kind::GroupBox:
        return dynamic_cast<const ui::PanelGroupBox*>(widget) != nullptr;
    case Kind::Shape:
        return dynamic_cast<const ui::ShapeWidget*>(widget) != nullptr;
    case Kind::Image:
        return dynamic_cast<const ui::PictureWidget*>(widget) != nullptr;
    }
    return false;
}

// Reads the text by base class: QAbstractButton covers check boxes, radio buttons and push buttons
// in one step. Other widgets, such as drop-down lists and shapes, give an empty string, so their
// components pass only with an empty text in the table.
QString shownText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        return group->title();
    }
    return {};
}

// The window is shown before each test because positions, sizes and focus are read from live
// widgets. If it never appears, the failed ASSERT in SetUp keeps the test body from running.
class LayoutWidgets : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(windows.show()); }

    // Checks every component of LAYOUT against its widget in WINDOW.
    void checkWindow(const layout::WindowLayout& layout, QWidget& window) {
        EXPECT_EQ(window.objectName(), QString::fromUtf8(layout.name));
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(layout.caption));
        EXPECT_EQ(window.height(), layout.clientHeight);
        for (const Component& component : layout.components) {
            SCOPED_TRACE(std::string(layout.name) + "." + component.name);
            // The search goes through all levels, so it also finds widgets inside group boxes.
            // Exactly one hit is required: none means a component was not built, two mean a name
            // was used twice.
            const QList<QWidget*> found =
                window.findChildren<QWidget*>(QString::fromUtf8(component.name));
            ASSERT_EQ(found.size(), 1);
            const QWidget* widget = found.front();
            EXPECT_TRUE(isKind(widget, component.kind)) << widget->metaObject()->className();
            if (component.parent != nullptr) {
                EXPECT_EQ(widget->parentWidget()->objectName(),
                          QString::fromUtf8(component.parent));
            }
            // Both sides are brought to window coordinates, so a control inside a group box is
            // compared at its place in the window and not at its offset within its parent.
            const layout::Box box = layout::windowBox(layout, component);
            EXPECT_EQ(widget->mapTo(&window, QPoint(0, 0)), QPoint(box.left, box.top));
            checkSize(component, widget);
            EXPECT_EQ(shownText(widget), QString::fromUtf8(component.text));
            // Comes from the same Fonts object that the program was built with. Only the
            // properties that matter here are compared, not the whole QFont, which can differ in
            // other details.
            const QFont font = windows.fonts.font(component.font);
            EXPECT_EQ(widget->font().family(), font.family());
            EXPECT_EQ(widget->font().pixelSize(), font.pixelSize());
            EXPECT_EQ(widget->font().weight(), font.weight());
            EXPECT_EQ(widget->font().underline(), font.underline());
            // The hint must point to a string even when there is none to show. An empty one skips
            // the check.
            if (*component.hint != '\0') {
                EXPECT_EQ(widget->toolTip(), QString::fromUtf8(component.hint));
            }
            checkColours(component, widget);
        }
    }

    static void checkSize(const Component& component, const QWidget* widget) {
        const QSize laidOut(component.box.width, component.box.height);
        switch (component.kind) {
        case Kind::Label:
        case Kind::Link:
            // Sized to the text in the substitute face.
            EXPECT_EQ(widget->size(), widget->sizeHint());
            break;
        case Kind::CheckBox:
        case Kind::RadioButton:
            // Widened where the caption needs it, never narrowed.
            EXPECT_EQ(widget->height(), laidOut.height());
            // The larger width wins. With a box 90 wide, a caption needing 110 gives 110, while
            // one needing 70 leaves 90.
            EXPECT_EQ(widget->width(), std::max(laidOut.width(), widget->sizeHint().width()));
            break;
        default:
            EXPECT_EQ(widget->size(), laidOut);
            break;
        }
    }

    static void checkColours(const Component& component, const QWidget* widget) {
        const QPalette& palette = widget->palette();
        if (component.kind == Kind::Label || component.kind == Kind::Link) {
            // The expected colour is worked out with the parent's palette, so a colour that
            // depends on the palette is resolved against the surroundings of the label.
            EXPECT_EQ(palette.color(QPalette::WindowText),
                      ui::drawnColour(component.textColour, widget->parentWidget()->palette()));
            // A label paints its own background only if the table gives it a colour. With kClNone
            // the parent shows through.
            EXPECT_EQ(widget->autoFillBackground(), component.colour != layout::kClNone);
        }
        if (const auto* shape = dynamic_cast<const ui::ShapeWidget*>(widget)) {
            // A lamp shows its shown colour once the window is ready.
            const bool lamp = ui::lampOf(component) != nullptr;
            EXPECT_EQ(shape->fillColor(),
                      lamp ? ui::shownLampColour(component.colour)
                           : ui::drawnColour(component.colour, widget->parentWidget()->palette()));
            EXPECT_EQ(shape->figure(), component.figure);
        }
        if (const auto* group = dynamic_cast<const ui::PanelGroupBox*>(widget)) {
            // The group box colour is converted directly, without the palette that labels and
            // shapes use.
            EXPECT_EQ(group->background(), ui::fromBgr(component.colour));
        }
    }

    // GoogleTest makes a new fixture for each test, so every test starts with a newly built
    // program and the box ticked in the Tab test does not carry over.
    testing::ProgramWindows windows;
};

TEST_F(LayoutWidgets, EveryComponentOfTheMainWindowHasItsWidget) {
    checkWindow(layout::mainWindow(), windows.form1);
}

TEST_F(LayoutWidgets, EveryComponentOfTheAboutWindowHasItsWidget) {
    // The About window is measured when first shown.
    ASSERT_TRUE(windows.program.handle(ClickAbout{}));
    // The window becomes exposed only while events are processed, so geometry is read after this
    // wait and not straight after the click is handled.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.form2));
    checkWindow(layout::aboutWindow(), windows.form2);
}

// Tab from the focus the window starts with meets every control that is shown and
// enabled in the table's Tab order, and comes back.
TEST_F(LayoutWidgets, TabGoesRoundTheControlsInTheTablesOrder) {
    // Every control enabled and shown, so that Tab meets them all.
    ASSERT_TRUE(windows.program.handle(ToggleBox{CheckBoxId::c9}));
    // This is the child that holds the focus within the window, and it can be read even if the
    // window is not the active one.
    QWidget* first = windows.form1.focusWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QString::fromUtf8(layout::mainWindow().initialFocus));
    std::vector<int> tabs;
    QWidget* widget = first;
    // The limit ends the walk if Tab gets caught in a circle that leaves out the first control. In
    // that case the check after the loop fails instead of the test hanging.
    for (int step = 0; step < 40; ++step) {
        const Component* component =
            layout::find(layout::mainWindow(), widget->objectName().toStdString());
        // Tab must land only on widgets that the table knows. An unnamed inner widget taking the
        // focus would end the test here.
        ASSERT_NE(component, nullptr) << widget->objectName().toStdString();
        // Recorded before the key is pressed, so the starting control is counted once and not
        // again when Tab returns to it.
        tabs.push_back(component->tab);
        QTest::keyClick(widget, Qt::Key_Tab);
        widget = windows.form1.focusWidget();
        ASSERT_NE(widget, nullptr);
        if (widget == first) {
            break;
        }
    }
    ASSERT_EQ(widget, first) << "Tab never came back";
    // Guards the order check, which a round of one or two controls would pass almost by itself.
    EXPECT_GE(tabs.size(), 5u);
    // This also demands that the walk starts at the lowest position met: 0, 1, 4, 7 passes, but
    // the same circle entered at 4 gives 4, 7, 0, 1 and fails. Gaps do not matter.
    EXPECT_TRUE(std::is_sorted(tabs.begin(), tabs.end()));
    // Every control that takes the focus now is met.
    for (const Component& component : layout::mainWindow().components) {
        const auto* control = windows.form1.findChild<QWidget*>(QString::fromUtf8(component.name));
        // The focus policy is asked of the live widget because Qt takes Tab focus away from the
        // unchecked radio buttons of an exclusive group. These have a position in the table, yet
        // Tab rightly passes them by.
        if (component.tab >= 0 && control->isVisible() && control->isEnabled() &&
            (control->focusPolicy() & Qt::TabFocus) != 0) {
            EXPECT_NE(std::find(tabs.begin(), tabs.end(), component.tab), tabs.end())
                << component.name;
        }
    }
}

} // namespace
} // namespace lumitrak
