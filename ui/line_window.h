// The line window: the signals of a line in a row, each drawn as the main window draws it
// with its short name, its aspect and the list of what it is set to, the track beneath
// them, the train's buttons and the cab repeater beside the line. The line is the core's;
// the window shows its view and hands every choice back to it, and speaks the news of each
// change as the main window does.
#pragma once

#include "signal/line.h"
#include "signal/line_view.h"
#include "signal/user_actions.h"
#include "ui/fonts.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace lumitrak {
struct LineScene;
}

namespace lumitrak::ui {

class LineSignalBox;
class LineTrack;

class LineWindow : public QWidget {
public:
    explicit LineWindow(const Fonts& fonts);
    ~LineWindow() override;
    // Opens the line that FRAGMENT ("trat=…" or a scene's name) names; for one that names
    // none, keeps the line shown and gives the one sentence saying why.
    std::optional<std::string> openAddress(std::string_view fragment);
    void openScene(const LineScene& scene);
    void openLine(const LineSetup& setup);

    // The user's choices, as the window's controls give them.
    void set(std::size_t index, Setting setting);
    void moveTrain();
    void trainBack();
    // A tick of the main window's timers: the flashing lamps of every signal.
    void tick(TimerId timer);

    const Line& line() const { return line_; }
    // The view the window shows, and the last news it spoke.
    const LineView& shownView() const { return *shown_; }
    const QString& lastNews() const { return lastNews_; }

    // A signal clicked: its state link, "navest=…", for the main window to open.
    std::function<void(const std::string& link)> onOpenState;
    // "Promítat" (F5): the line as it is, for the projector to step its train through.
    std::function<void()> onProject;

    // The parts, for the tests: the distant signal (none on a line without it), the main
    // signals, their aspects' labels and setting lists, in order along the line.
    LineSignalBox* distantBox() const { return distant_.box; }
    const std::vector<LineSignalBox*>& signalBoxes() const { return boxes_; }
    const std::vector<QLabel*>& aspectLabels() const { return aspects_; }
    const std::vector<QComboBox*>& settingLists() const { return settings_; }
    QComboBox* sceneList() const { return scenes_; }
    QPushButton* forwardButton() const { return forward_; }
    QPushButton* projectButton() const { return project_; }
    LineSignalBox* repeaterBox() const { return repeater_.box; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Column {
        QWidget* widget = nullptr;
        LineSignalBox* box = nullptr;
        QLabel* name = nullptr;
        QLabel* aspect = nullptr;
    };
    Column makeColumn(QWidget* parent, SignalId signal);
    void buildRow();
    void showColumn(Column& column, const LineSignalView& view);
    void fitToScreen();
    void fitRowHeight();
    // Scrolls the row to the column of FOCUSED, when it is one of the row's.
    void showInRow(QWidget* focused);
    // Shows the line's view: only what differs; NEWS: the change is spoken.
    void showLine(bool news);

    Fonts fonts_;
    LineRules rules_;
    Line line_;
    std::optional<LineView> shown_;
    QString lastNews_;

    QComboBox* scenes_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    QWidget* row_ = nullptr;
    Column distant_;
    std::vector<Column> columns_;
    std::vector<LineSignalBox*> boxes_;
    std::vector<QLabel*> aspects_;
    std::vector<QComboBox*> settings_;
    Column repeater_;
    LineTrack* track_ = nullptr;
    QPushButton* forward_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* project_ = nullptr;
    QMetaObject::Connection focusFollower_; // brings the control the keyboard is on into view
    QWidget* announcer_ = nullptr;
};

} // namespace lumitrak::ui
