/*
 * Plays a learner's input as Qt Test key and mouse events sent straight to the widgets. Options
 * are counted from zero. Forming a signal replays the aspect's path in order and stops at the
 * first step that fails, leaving the earlier steps applied to the panel.
 */
#include "learning_input.h"

#include "program_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <variant>

namespace lumitrak::testing {

void answerByKeys(ui::PracticeWindow& window, std::size_t option) {
    // Option 2 gives Key_1 + 2, which is Key_3.
    QTest::keyClick(&window, static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(option)));
    QTest::keyClick(&window, Qt::Key_Return);
}

void answerByClicks(ui::PracticeWindow& window, std::size_t option) {
    QTest::mouseClick(window.optionButtons[option], Qt::LeftButton);
    QTest::mouseClick(window.goButton, Qt::LeftButton);
}

bool formOnPanel(ui::TForm1& form, const learn::Aspect& aspect) {
    for (const UserEvent& event : aspect.path) {
        if (const auto* toggle = std::get_if<ToggleBox>(&event)) {
            const auto views = form.checkBoxViews();
            const auto view = std::find_if(views.begin(), views.end(),
                                           [&](const auto& v) { return v.id == toggle->box; });
            // A disabled box would ignore the click, so the step is reported as failed instead.
            if (view == views.end() || !view->widget->isEnabled()) {
                return false;
            }
            click(view->widget);
        } else if (const auto* choose = std::get_if<ChooseItem>(&event)) {
            const auto views = form.listViews();
            const auto view = std::find_if(views.begin(), views.end(),
                                           [&](const auto& v) { return v.id == choose->list; });
            if (view == views.end() || !view->widget->isEnabled()) {
                return false;
            }
            // Down and Up on the closed list choose the next and the previous item.
            QComboBox* list = view->widget;
            list->setFocus(Qt::TabFocusReason);
            while (list->currentIndex() != choose->index) {
                const int before = list->currentIndex();
                QTest::keyClick(list, before < choose->index ? Qt::Key_Down : Qt::Key_Up);
                // From item 1 to item 3 takes two Downs; a key that leaves the index unchanged
                // would otherwise repeat forever.
                if (list->currentIndex() == before) {
                    return false;
                }
            }
        } else {
            // Any other kind of event fails the path; an empty path succeeds.
            return false;
        }
    }
    return true;
}

std::size_t wrongOption(const learn::Question& question) {
    // The modulo wraps the last option round to 0, so the result stays a valid index.
    return (question.answer + 1) % learn::kOptionCount;
}

} // namespace lumitrak::testing
