// Small changes to Qt's own controls so that they take input the way the simulator's
// selectors do.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <functional>

namespace lumitrak::ui {

// A check box that reacts to a click anywhere in its box, not only on its glyph and text.
class SelectorCheckBox : public QCheckBox {
public:
    SelectorCheckBox(QWidget* parent, const QString& caption, QRect box);

protected:
    bool hitButton(const QPoint& pos) const override;
};

// A pick-only list that also reports a mouse click on the list while it is closed.
class SpeedList : public QComboBox {
public:
    SpeedList(QWidget* parent, QRect box);

    std::function<void()> onClosedClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A label that acts as a link: hand pointer, and a callback for a click on it. Where it
// takes the keyboard focus, Enter or Space acts as the click, and a focus frame shows only
// while the focus came by the keyboard, so that the window looks as before until it is used.
class LinkLabel : public QLabel {
public:
    LinkLabel(QWidget* parent, const QString& text, QPoint topLeft);

    std::function<void()> onClick;

    bool showsFocusFrame() const { return keyboardFocus_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
    bool keyboardFocus_ = false;
};

// The five speed items of both lists.
QStringList speedItems();

} // namespace lumitrak::ui
