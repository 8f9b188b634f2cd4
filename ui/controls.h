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

// A label that acts as a link: hand pointer, and a callback for a click on it.
class LinkLabel : public QLabel {
public:
    LinkLabel(QWidget* parent, const QString& text, QPoint topLeft);

    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// The five speed items of both lists.
QStringList speedItems();

} // namespace lumitrak::ui
