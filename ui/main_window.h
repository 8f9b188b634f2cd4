// The main window: the selectors, the main signal and the side panel, a view of the
// session's panel. The window decides nothing: each user event and timer tick goes out
// through onInput, and whoever holds the session shows the window the panel that results,
// of which the window changes only what differs from what it shows.
#pragma once

#include "layout/window_layout.h"
#include "signal/lamps.h"
#include "signal/panel.h"
#include "signal/panel_view.h"
#include "signal/session.h"
#include "signal/user_actions.h"
#include "ui/fonts.h"
#include "ui/selector_style.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string_view>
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

// Each selector of the window with the panel's name for it.
template <class Widget, class Id> struct SelectorView {
    Widget* widget;
    Id id;
};
using CheckBoxView = SelectorView<QCheckBox, CheckBoxId>;
using ListView = SelectorView<QComboBox, ListId>;
using RadioView = SelectorView<QRadioButton, RadioId>;

class TForm1 : public QWidget {
public:
    // Built showing INITIAL, the panel of the session it views.
    explicit TForm1(const Fonts& fonts, const Panel& initial = startPanel());
    ~TForm1() override;

    // The panel the widgets show.
    const Panel& panel() const { return shown_; }

    // Where every click, key, assistive technology's action, timer tick and link goes; it
    // answers whether the rules took the event. Set by whoever creates the windows.
    std::function<bool(const UserEvent&)> onInput;
    bool handle(const UserEvent& event) { return onInput && onInput(event); }

    // Shows the session's panel: only what differs from what the widgets show, or all of it,
    // and then has the news spoken. The main signal reads as the session describes it, by
    // its aspect's name or, while a learner is asked about it, by its lamps alone. The
    // widgets' signals are blocked meanwhile: the program's own updates are no input.
    void showPanel(const Session& session, bool all = false, const std::vector<News>& news = {});

    std::span<const CheckBoxView> checkBoxViews() const { return checkBoxes_; }
    std::span<const ListView> listViews() const { return lists_; }
    std::span<const RadioView> radioViews() const { return radios_; }
    // The group box that shows a signal.
    QWidget* signalView(SignalId signal) const;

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
        const LampInfo* info;               // the lamp of the model it shows
        const layout::Component* component; // as laid out
        ShapeWidget* widget;
    };

    std::vector<QWidget*> buildLayout(const Fonts& fonts);
    void bindSelectors();
    void setTabOrder(const std::vector<QWidget*>& order);
    void listSelectors();
    void FormCreate(const Panel& initial);
    void FaTimer();
    void SlTimer();
    void Label8Click();

    // VIEW is PANEL's, as the session or, before there is one, the core makes it.
    void showView(const PanelView& view, const Panel& panel, bool all,
                  const std::vector<News>& news);
    void apply(const ViewChange& change);
    // For assistive technologies: names for the lamps, the signals and the note.
    void nameAccessibleParts();
    void speak(const std::vector<News>& news);
    template <class Widget> Widget* partNamed(std::string_view name) const {
        const auto found = parts_.find(name);
        return found == parts_.end() ? nullptr : static_cast<Widget*>(found->second);
    }

    SelectorStyle selectorStyle_;
    QWidget* announcer_ = nullptr; // speaks what a user's choice changed
    Panel shown_{}; // what the widgets show; before the first showing, the panel as laid out
    PanelView shownView_;
    std::map<std::string_view, QWidget*, std::less<>> parts_; // by the layout's names
    std::vector<LampView> lamps_;
    std::array<CheckBoxView, 8> checkBoxes_{};
    std::array<ListView, 2> lists_{};
    std::array<RadioView, 2> radios_{};
};

} // namespace lumitrak::ui
