/*
 * Builds the line window and keeps it in step with line_, which holds the state. A choice by the
 * user goes to line_ first, and showLine then takes a new view of it, updates the widgets and
 * compares it with shown_ for the news. Opening a line resets line_, builds the row of columns
 * anew, fills it and fits the window to it, in that order, since each step measures or fills what
 * the one before made. The vectors of columns, boxes, labels and lists run parallel, indexed by
 * the signal's number along the line.
 */
#include "ui/line_window.h"

#include "signal/lamp_descriptions.h"
#include "signal/line_address.h"
#include "signal/line_scenes.h"
#include "ui/accessibility.h"
#include "ui/line_signal_box.h"
#include "ui/line_track.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <span>
#include <variant>

namespace lumitrak::ui {
namespace {

constexpr int kColumnWidth = 172;

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Ticks come through here too, so a label whose text stays the same is not touched.
void setTextIfOther(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
    }
}

} // namespace

// rules_ is declared before line_ in the class, so it is ready when line_ is built from it; keep
// that order.
LineWindow::LineWindow(const Fonts& fonts)
    : fonts_(fonts), rules_(LineRules::build()), line_(rules_, lineScenes().front().setup) {
    installAccessibility();
    setWindowTitle(QStringLiteral("Trať – Lumitrak"));
    setFont(fonts_.sansSerif(12));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("&Scéna:"), this);
    scenes_ = new QComboBox(this);
    // The entries follow the order of lineScenes(), so an entry's index is also the scene's.
    for (const LineScene& scene : lineScenes()) {
        scenes_->addItem(fromUtf8(scene.title));
    }
    caption->setBuddy(scenes_);
    top->addWidget(caption);
    top->addWidget(scenes_, 1);
    layout->addLayout(top);
    // activated comes only from the user's choice, so openLine can set the list's index without
    // opening the scene again.
    QObject::connect(scenes_, &QComboBox::activated, this, [this](int index) {
        openScene(lineScenes()[static_cast<std::size_t>(index)]);
    });

    // The row scrolls sideways on a line wider than the screen; the cab repeater stays in view
    // beside it.
    auto* middle = new QHBoxLayout;
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    scroller_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // No vertical bar is needed because fitRowHeight makes the scroller as high as the row.
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    row_ = new QWidget(scroller_);
    scroller_->setWidget(row_);
    middle->addWidget(scroller_, 1);
    middle->addSpacing(24);
    // A child of the window and not of row_, so it outlives every rebuilding of the row and is
    // only shown or hidden.
    repeater_ = makeColumn(this, SignalId::Repeater);
    middle->addWidget(repeater_.widget, 0, Qt::AlignTop);
    layout->addLayout(middle);
    // The control the keyboard is on is always in view.
    focusFollower_ = QObject::connect(qApp, &QApplication::focusChanged, this,
                                      [this](QWidget*, QWidget* now) { showInRow(now); });

    auto* buttons = new QHBoxLayout;
    back_ = new QPushButton(QStringLiteral("Vlak zpět (Ctrl+←)"), this);
    forward_ = new QPushButton(QStringLiteral("Vlak vpřed (Ctrl+→)"), this);
    back_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    forward_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    QObject::connect(back_, &QPushButton::clicked, this, [this] { trainBack(); });
    QObject::connect(forward_, &QPushButton::clicked, this, [this] { moveTrain(); });
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    project_ = new QPushButton(QStringLiteral("Promítat (F5)"), this);
    project_->setShortcut(QKeySequence(Qt::Key_F5));
    QObject::connect(project_, &QPushButton::clicked, this, [this] {
        if (onProject) {
            onProject();
        }
    });
    buttons->addWidget(project_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto* hint = new QLabel(
        QStringLiteral("Klepnutím na návěstidlo (nebo Enter) se otevře v hlavním okně."), this);
    layout->addWidget(hint);
    announcer_ = addAnnouncer(this);
    // Last, because it uses the scroller, the buttons, the repeater and the announcer made above.
    openScene(lineScenes().front());
}

// The window closes on its way out, which moves the focus: by then this window's part is gone,
// and the focus must not reach it.
LineWindow::~LineWindow() {
    QObject::disconnect(focusFollower_);
}

std::optional<std::string> LineWindow::openAddress(std::string_view fragment) {
    const auto parsed = parseLineFragment(fragment);
    // The parse gives either a reason or a setup. A reason returns before line_ is touched, which
    // keeps the line shown.
    if (const auto* reason = std::get_if<std::string>(&parsed)) {
        return refusedLineAddress(*reason);
    }
    openLine(std::get<LineSetup>(parsed));
    return std::nullopt;
}

void LineWindow::openScene(const LineScene& scene) {
    openLine(scene.setup);
}

// The scene list shows the scene whose line it is, or none for a line of an address.
void LineWindow::openLine(const LineSetup& setup) {
    line_.reset(setup);
    const std::span<const LineScene> scenes = lineScenes();
    const auto scene = std::find_if(scenes.begin(), scenes.end(),
                                    [&](const LineScene& each) { return each.setup == setup; });
    // An index of -1 leaves the list without a chosen entry.
    scenes_->setCurrentIndex(
        scene == scenes.end() ? -1 : static_cast<int>(std::distance(scenes.begin(), scene)));
    buildRow();
    // Opening a line is not spoken as a change; buildRow has also dropped the old view that news
    // would be measured against.
    showLine(false);
    fitToScreen();
}

// As wide as the line, up to the screen's width.
void LineWindow::fitToScreen() {
    // The widths read below are right only once the layout has placed the newly filled row and the
    // repeater, shown or hidden.
    layout()->activate();
    const int besides = width() - scroller_->width();    // the margins and the cab repeater
    const int frame = frameGeometry().width() - width(); // none before it is first shown
    const int widest = screen()->availableGeometry().width() - frame;
    // With a window of 700 and a scroller of 500, 200 lies besides the row. A row of 900 then asks
    // for 1100, which a screen of 1024 cuts to 1024 less the frame, and the row scrolls.
    resize(std::min(row_->sizeHint().width() + besides, widest), height());
    fitRowHeight();
    layout()->activate();
    // The height comes second, because the new width decides whether the scroll bar needs room.
    resize(width(), layout()->sizeHint().height());
}

// The row's own height, and the scroll bar's beneath it while the row is wider than its view.
void LineWindow::fitRowHeight() {
    const QSize row = row_->minimumSizeHint();
    const bool scrolls = row.width() > scroller_->width();
    // A row 900 wide and 300 high in a view of 800 gets 316 with a scroll bar 16 high, and 300
    // once the view is 900 wide.
    const int height =
        row.height() + (scrolls ? scroller_->horizontalScrollBar()->sizeHint().height() : 0);
    // Resizing comes back here, so the height is set only when it differs. The minimum is checked
    // too, since the scroller may happen to have the right height without being fixed to it.
    if (scroller_->height() != height || scroller_->minimumHeight() != height) {
        scroller_->setFixedHeight(height);
    }
}

void LineWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitRowHeight();
}

void LineWindow::showInRow(QWidget* focused) {
    QWidget* column = focused;
    // Climbs from the focused widget to the column directly under row_. It ends at null when the
    // focus is elsewhere or nowhere, and the row then stays where it is.
    while (column != nullptr && column->parentWidget() != row_) {
        column = column->parentWidget();
    }
    if (column != nullptr) {
        scroller_->ensureWidgetVisible(column, 0, 0);
    }
}

void LineWindow::set(std::size_t index, Setting setting) {
    if (line_.set(index, setting)) {
        showLine(true);
    }
}

void LineWindow::moveTrain() {
    if (line_.moveTrain()) {
        showLine(true);
    }
}

void LineWindow::trainBack() {
    const auto train = line_.train();
    // The check for 0 comes before the subtraction, as the index is unsigned and would wrap round.
    // A train past the last of three signals, at 3, goes back to 2, the last one.
    if (train && *train > 0 && line_.placeTrain(*train - 1)) {
        showLine(true);
    }
}

void LineWindow::tick(TimerId timer) {
    line_.tick(timer);
    // A flashing lamp is no news, so a tick is not spoken.
    showLine(false);
}

// Leaves placing the column to the caller, who adds the widget to a layout of the parent.
LineWindow::Column LineWindow::makeColumn(QWidget* parent, SignalId signal) {
    Column column;
    column.widget = new QWidget(parent);
    column.widget->setFixedWidth(kColumnWidth);
    auto* layout = new QVBoxLayout(column.widget);
    layout->setContentsMargins(0, 0, 0, 0);
    column.box = new LineSignalBox(column.widget, signal);
    column.name = new QLabel(column.widget);
    column.name->setFont(fonts_.sansSerif(14, true));
    column.aspect = new QLabel(column.widget);
    column.aspect->setWordWrap(true);
    column.aspect->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Room for three lines from the start, so that an aspect of one, two or three lines leaves the
    // column's height alone.
    column.aspect->setMinimumHeight(column.aspect->fontMetrics().lineSpacing() * 3);
    layout->addWidget(column.box, 0, Qt::AlignHCenter);
    layout->addWidget(column.name, 0, Qt::AlignHCenter);
    layout->addWidget(column.aspect);
    return column;
}

// Built anew for each line opened: the number of its signals and its distant signal change.
void LineWindow::buildRow() {
    // Until showLine fills it again, a click on a signal finds no view and opens nothing.
    shown_.reset();
    // A widget takes a new layout only when it has none. Deleting the layout leaves the columns,
    // which the loop below deletes.
    delete row_->layout();
    for (QWidget* child : row_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        delete child;
    }
    // These still point to the deleted widgets and must be emptied before anything reads them.
    columns_.clear();
    boxes_.clear();
    aspects_.clear();
    settings_.clear();
    distant_ = {};

    auto* grid = new QGridLayout(row_);
    grid->setHorizontalSpacing(4);
    int at = 0;
    if (line_.hasDistant()) {
        distant_ = makeColumn(row_, SignalId::Distant);
        grid->addWidget(distant_.widget, 0, at++, Qt::AlignTop);
    }
    TrackColumns trackColumns{distant_.widget, {}};
    for (std::size_t i = 0; i < line_.size(); ++i) {
        Column column = makeColumn(row_, SignalId::Main);
        auto* list = new QComboBox(column.widget);
        // The order matters twice: the handler below turns an index back through kAllSettings, and
        // showLine selects by the setting's numeric value. Both must agree.
        for (Setting setting : kAllSettings) {
            list->addItem(QString::fromUtf8(settingTitle(setting)));
        }
        list->setAccessibleName(
            QStringLiteral("Návěstidlo %1 je nastaveno na").arg(fromUtf8(line_.place(i).name)));
        column.widget->layout()->addWidget(list);
        // This signal also comes when the program sets the index, so showLine blocks it.
        QObject::connect(list, &QComboBox::currentIndexChanged, this, [this, i](int index) {
            if (index >= 0) {
                set(i, kAllSettings[index]);
            }
        });
        column.box->onActivated = [this, i] {
            if (onOpenState && shown_) {
                onOpenState(shown_->signals[i].link);
            }
        };
        grid->addWidget(column.widget, 0, at++, Qt::AlignTop);
        trackColumns.places.push_back(column.widget);
        boxes_.push_back(column.box);
        aspects_.push_back(column.aspect);
        settings_.push_back(list);
        columns_.push_back(column);
    }
    track_ = new LineTrack(row_);
    // The track spans the signals' columns only. With a distant signal and three main ones it
    // covers columns 0 to 3, and the empty column 4 takes the spare width.
    grid->addWidget(track_, 1, 0, 1, at);
    grid->setColumnStretch(at, 1);
    track_->setColumns(std::move(trackColumns));
    // Shown now rather than when the layout gets round to it, so that the window is fitted
    // to the row as it will be.
    for (QWidget* child : row_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->show();
    }
    // The order the keyboard meets them: along the line, each signal before its list.
    QWidget* previous = scenes_;
    for (const Column& column : columns_) {
        for (QWidget* next : {static_cast<QWidget*>(column.box),
                              static_cast<QWidget*>(column.widget->findChild<QComboBox*>())}) {
            setTabOrder(previous, next);
            previous = next;
        }
    }
    setTabOrder(previous, back_);
    setTabOrder(back_, forward_);
    setTabOrder(forward_, project_);
}

void LineWindow::showColumn(Column& column, const LineSignalView& view) {
    column.box->show(view.panel);
    const QString name = fromUtf8(view.name);
    const QString aspect = fromUtf8(view.aspect);
    setTextIfOther(column.name, name);
    setTextIfOther(column.aspect, aspect);
    // Setting a name or description notifies assistive technology, so an unchanged one is not set
    // again at every tick.
    if (column.box->accessibleName() != name) {
        column.box->setAccessibleName(name);
    }
    const QString description = fromUtf8(view.description);
    if (column.box->accessibleDescription() != description) {
        column.box->setAccessibleDescription(description);
    }
}

void LineWindow::showLine(bool news) {
    LineView view = lineView(line_);
    if (view.distant && distant_.box != nullptr) {
        showColumn(distant_, *view.distant);
    }
    for (std::size_t i = 0; i < columns_.size() && i < view.signals.size(); ++i) {
        showColumn(columns_[i], view.signals[i]);
        // Without this the new index would call set and come back into showLine while it is still
        // running.
        const QSignalBlocker quiet(settings_[i]);
        settings_[i]->setCurrentIndex(static_cast<int>(line_.place(i).setting));
    }
    repeater_.widget->setVisible(view.repeater.has_value());
    if (view.repeater) {
        showColumn(repeater_, *view.repeater);
    }
    track_->setPlan(view.track, view.train);
    const auto train = line_.train();
    back_->setEnabled(train && *train > 0);
    // The bound is tested first, so place is not asked for a signal past the last. On a line of
    // three, a train at 3 can only go back.
    forward_->setEnabled(train && *train < line_.size() &&
                         letsTrainPast(line_.place(*train).setting));
    // Compared before shown_ is replaced below, as it still holds the state before the change. An
    // empty text is not spoken and leaves lastNews_ as it was.
    if (news && shown_) {
        const QString text = fromUtf8(lineNewsText(lineNewsBetween(*shown_, view)));
        if (!text.isEmpty()) {
            lastNews_ = text;
            announce(announcer_, text);
        }
    }
    shown_ = std::move(view);
}

} // namespace lumitrak::ui
