// An etched line: a lowered box, grey on its left and top edges, white on the others.
#pragma once

#include <QWidget>

namespace lumitrak::ui {

class BevelWidget : public QWidget {
public:
    BevelWidget(QWidget* parent, QRect box);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lumitrak::ui
