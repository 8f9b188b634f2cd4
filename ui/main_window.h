// The main window: the selectors, the main signal and the side panel, showing the panel
// model that the signal logic keeps. The window holds no state of its own beyond the model:
// each user event and timer tick goes to the model, and then only what changed is shown.
#pragma once

#include "signal/lamps.h"
#include "signal/panel.h"
#include "signal/user_actions.h"
#include "ui/fonts.h"
#include "ui/selector_style.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace lumitrak::ui {

class LinkLabel;
class PanelGroupBox;
class ShapeWidget;
class SpeedList;

class TForm1 : public QWidget {
public:
    explicit TForm1(const Fonts& fonts);
    ~TForm1() override;

    const Panel& panel() const { return panel_; }

    // What a taken event asks of the world outside the panel, carried out by whoever creates
    // the windows: showing the About window, and opening a link's target.
    std::function<void()> onAboutRequested;
    std::function<void(LinkId)> onLinkClicked;

    // The one way into the program: every click, key, assistive technology's action, timer
    // tick and link comes here, goes through the user-action rules and the model, and then
    // the widgets show the model. False when the rules refused the event.
    bool handle(const UserEvent& event);

    // Components, by their names, for the About window's binding and for tests.
    QCheckBox* c1 = nullptr;
    QCheckBox* c2 = nullptr;
    QComboBox* c3 = nullptr;
    QCheckBox* c4 = nullptr;
    QCheckBox* c5 = nullptr;
    QComboBox* c6 = nullptr;
    QCheckBox* c7 = nullptr;
    QCheckBox* c8 = nullptr;
    QCheckBox* c9 = nullptr;
    QRadioButton* c10 = nullptr;
    QRadioButton* c11 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    PanelGroupBox* GroupBox1 = nullptr;
    PanelGroupBox* GroupBox2 = nullptr;
    PanelGroupBox* GroupBox3 = nullptr;
    QFrame* Panel1 = nullptr;
    LinkLabel* Label8 = nullptr;
    QLabel* Label6 = nullptr;
    ShapeWidget* mezikruh = nullptr;
    QTimer Fa;
    QTimer Sl;

    // The lamp widget that shows a lamp of the model.
    ShapeWidget* lampWidget(Shape Panel::*lamp) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct LampView {
        const LampInfo* info; // the lamp of the model it shows
        ShapeWidget* widget;
    };

    // Each check box with the model's name for it.
    std::array<std::pair<QCheckBox*, CheckBoxId>, 8> checkBoxViews() const;
    void buildLayout(const Fonts& fonts);
    void buildMainSignal();
    void buildRepeater(const Fonts& fonts);
    void buildDistantSignal();
    void bindSelectors();
    void setTabOrder();
    void FormCreate();
    void FaTimer();
    void SlTimer();
    void Label8Click();
    void carryOut(const UserEvent& taken);

    // Pushes to the widgets what differs between the model and what they show. The widgets'
    // signals are blocked meanwhile: the program's own updates are no input.
    void showChanges(bool all = false);
    void showLampChanges(bool all);
    // For assistive technologies: names for the lamps, the signals and the note, and their
    // states described as the model has them.
    void nameAccessibleParts();
    void showAccessibleStates(bool all);

    SelectorStyle selectorStyle_;
    QWidget* announcer_ = nullptr; // speaks what a user's choice changed
    Panel panel_;
    Panel shown_;
    std::vector<LampView> lamps_;
};

} // namespace lumitrak::ui
