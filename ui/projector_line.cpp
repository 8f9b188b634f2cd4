/*
 * Lays out a line's signals, track and cab repeater in a widget that never reaches the screen, and
 * records the result as a QPicture. showLine() compares the names along the line with those the
 * row was built for, calls build() only when they differ, and then fills the existing parts from
 * lineView(). picture() records whatever showLine() last left visible, so showLine() comes first.
 */
#include "ui/projector_line.h"

#include "signal/line_address.h"
#include "ui/line_signal_box.h"
#include "ui/line_track.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace lumitrak::ui {
namespace {

constexpr int kColumnWidth = 150;
constexpr int kNameSize = 18;
constexpr int kAspectSize = 13;

// Leaves a label alone when its text is unchanged, so that it asks for no new layout or repaint.
void setTextIfOther(QLabel* label, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (label->text() != shown) {
        label->setText(shown);
    }
}

// The short names along the line, the distant signal's first.
std::vector<std::string> shapeOf(const Line& line) {
    // Only names count towards the shape: a changed aspect refills the columns, while an added,
    // renamed or reordered signal rebuilds them.
    std::vector<std::string> names;
    if (line.hasDistant()) {
        names.emplace_back(kDistantPlaceName);
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        names.push_back(line.place(i).name);
    }
    return names;
}

} // namespace

ProjectorLine::ProjectorLine(const Fonts& fonts) : fonts_(fonts) {
    // Laid out and drawn as a shown window is, without ever reaching the screen.
    setAttribute(Qt::WA_DontShowOnScreen);
    // The aspect labels set no font of their own and inherit this one, which makeColumn() also
    // relies on when it measures their line height.
    setFont(fonts_.sansSerif(kAspectSize));
}

ProjectorLine::Column ProjectorLine::makeColumn(SignalId signal) {
    Column column;
    column.widget = new QWidget(this);
    column.widget->setFixedWidth(kColumnWidth);
    auto* layout = new QVBoxLayout(column.widget);
    layout->setContentsMargins(0, 0, 0, 0);
    column.box = new LineSignalBox(column.widget, signal);
    column.name = new QLabel(column.widget);
    column.name->setFont(fonts_.sansSerif(kNameSize, true));
    column.name->setWordWrap(true);
    column.name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column.aspect = new QLabel(column.widget);
    column.aspect->setWordWrap(true);
    column.aspect->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Room for three lines is kept even under a short aspect, so that a change of wording up to
    // that length does not move the row.
    column.aspect->setMinimumHeight(column.aspect->fontMetrics().lineSpacing() * 3);
    layout->addWidget(column.box, 0, Qt::AlignHCenter | Qt::AlignBottom);
    layout->addWidget(column.name);
    layout->addWidget(column.aspect);
    return column;
}

void ProjectorLine::build(const Line& line) {
    // The old layout must go first, since a widget accepts no second one. Deleting it leaves the
    // child widgets alive, so they are deleted separately.
    delete layout();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        delete child;
    }
    // Its pointers now dangle, and a line without a distant signal would not overwrite them;
    // showLine() tests the box for null.
    distant_ = {};
    columns_.clear();
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(4);
    // Counts the grid columns. With a distant signal and two places, the signals take 0 to 2, the
    // track spans those three, column 3 is the gap and the repeater stands in 4.
    int at = 0;
    if (line.hasDistant()) {
        distant_ = makeColumn(SignalId::Distant);
        grid->addWidget(distant_.widget, 0, at++, Qt::AlignBottom);
    }
    std::vector<QWidget*> placeColumns;
    for (std::size_t i = 0; i < line.size(); ++i) {
        columns_.push_back(makeColumn(SignalId::Main));
        grid->addWidget(columns_.back().widget, 0, at++, Qt::AlignBottom);
        placeColumns.push_back(columns_.back().widget);
    }
    track_ = new LineTrack(this);
    grid->addWidget(track_, 1, 0, 1, at);
    grid->setColumnMinimumWidth(at++, 24);
    repeater_ = makeColumn(SignalId::Repeater);
    QSizePolicy kept = repeater_.widget->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    repeater_.widget->setSizePolicy(kept);
    grid->addWidget(repeater_.widget, 0, at, Qt::AlignBottom);
    track_->setColumns(TrackColumns{distant_.widget, std::move(placeColumns)});
    // Children are visible only while this widget is shown, and picture() passes over parts that
    // are not visible.
    show();
}

void ProjectorLine::fill(Column& column, const LineSignalView& view) {
    column.box->show(view.panel);
    setTextIfOther(column.name, view.name);
    setTextIfOther(column.aspect, view.aspect);
}

void ProjectorLine::showLine(const Line& line) {
    std::vector<std::string> shape = shapeOf(line);
    if (shape != shape_) {
        build(line);
        shape_ = std::move(shape);
    }
    const LineView view = lineView(line);
    if (view.distant && distant_.box != nullptr) {
        fill(distant_, *view.distant);
    }
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (std::size_t i = 0; i < columns_.size() && i < view.signals.size(); ++i) {
        fill(columns_[i], view.signals[i]);
    }
    // Its place kept when the train has passed the last signal, so that the line stays put.
    repeater_.widget->setVisible(view.repeater.has_value());
    if (view.repeater) {
        fill(repeater_, *view.repeater);
    }
    track_->setPlan(view.track, view.train);
    // No parent layout sizes this widget, so it takes its preferred size itself after the texts
    // have changed.
    adjustSize();
}

QPicture ProjectorLine::picture() {
    QPicture picture;
    QPainter recorder(&picture);
    // Each part where it stands; a signal's parts reaching past its box cut to it, as on
    // the screen.
    const auto record = [&](QWidget* part, bool clipped) {
        if (part == nullptr || !part->isVisible()) {
            return;
        }
        recorder.save();
        // The signals' parts sit inside a column widget, so their position is mapped to this
        // widget rather than taken from their parent. The clip set next is then in the part's own
        // coordinates.
        recorder.translate(part->mapTo(this, QPoint()));
        if (clipped) {
            recorder.setClipRect(part->rect());
        }
        // DrawChildren alone leaves out the window background, which render() would draw by
        // default.
        part->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
        recorder.restore();
    };
    std::vector<const Column*> columns = {&distant_, &repeater_};
    for (const Column& column : columns_) {
        columns.push_back(&column);
    }
    for (const Column* column : columns) {
        if (column->widget != nullptr && column->widget->isVisible()) {
            record(column->box, true);
            record(column->name, false);
            record(column->aspect, false);
        }
    }
    record(track_, false);
    return picture;
}

} // namespace lumitrak::ui
