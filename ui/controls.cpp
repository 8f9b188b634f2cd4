/*
 * Adapts Qt's check box, combo box and label to the windows, mostly by handling an event and then
 * passing it on to the base class. The list and the link report clicks through callbacks, and an
 * unset callback is skipped. The link keeps two flags between events, one for a left press under
 * way and one for focus gained by keyboard.
 */
#include "ui/controls.h"

#include "signal/panel.h"

#include "ui/accessibility.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

namespace lumitrak::ui {

SelectorCheckBox::SelectorCheckBox(QWidget* parent, const QString& caption, QRect box)
    : QCheckBox(caption, parent) {
    setGeometry(box);
}

// Makes the whole box clickable, also the empty space beside the caption.
bool SelectorCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

namespace {

// Items of the opened list are 13 px high, as the lists are laid out.
class ItemHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 13};
    }
};

} // namespace

SpeedList::SpeedList(QWidget* parent, QRect box) : QComboBox(parent) {
    setEditable(false);
    setItemDelegate(new ItemHeightDelegate(this));
    // Rows are added in index order, so the current index is also the number given to
    // speedItemText.
    addItems(speedItems());
    setGeometry(box);
}

void SpeedList::mousePressEvent(QMouseEvent* event) {
    // The press on the closed list is the list's click; it runs before the list opens.
    if (event->button() == Qt::LeftButton && onClosedClick) {
        onClosedClick();
    }
    QComboBox::mousePressEvent(event);
}

LinkLabel::LinkLabel(QWidget* parent, const QString& text, QPoint topLeft) : QLabel(text, parent) {
    move(topLeft);
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
    forgetAccessibleInterface(this); // Qt made one for a plain label
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press and a left release inside the label, so dragging off before
    // letting go cancels it.
    const bool clicked = pressed_ && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    // The callback runs last, when the press is already cleared and the base class has finished
    // with the event.
    if (clicked && onClick) {
        onClick();
    }
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Holding the key down gives one click: the repeats go to the base class instead.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        !event->isAutoRepeat()) {
        if (onClick) {
            onClick();
        }
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Focus gained by a mouse click leaves the flag false, so the frame appears only for Tab,
    // Shift+Tab or a shortcut.
    keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                     reason == Qt::ShortcutFocusReason;
    QLabel::focusInEvent(event);
    update();
}

void LinkLabel::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QLabel::focusOutEvent(event);
    update();
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (keyboardFocus_) {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

QStringList speedItems() {
    QStringList items;
    for (int index = 0; index < kSpeedCount; ++index) {
        items.append(QString::fromStdString(speedItemText(index)));
    }
    return items;
}

} // namespace lumitrak::ui
