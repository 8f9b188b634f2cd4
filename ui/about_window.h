// The About window: the program's name and version, a diagram of where a distant signal
// stands in front of its main signal, and the links to the home page and the contact
// address. It is created once, hidden, and is only hidden again when closed.
#pragma once

#include "ui/fonts.h"

#include <QWidget>

class QLabel;

namespace lumitrak::ui {

class LinkLabel;
class PictureWidget;
class ShapeWidget;
class TForm1;

class TForm2 : public QWidget {
public:
    TForm2(const Fonts& fonts, TForm1& form1);

    // Components, by their names, for tests.
    QLabel* Label9 = nullptr;
    LinkLabel* Label6 = nullptr;
    LinkLabel* Label14 = nullptr;
    ShapeWidget* Shape4 = nullptr;
    ShapeWidget* Shape7 = nullptr;
    ShapeWidget* Shape13 = nullptr;
    ShapeWidget* Shape17 = nullptr;
    ShapeWidget* Shape23 = nullptr;
    PictureWidget* Image1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout(const Fonts& fonts);
    void FormCloseQuery();
    void Label14Click();
    void Label6Click();

    TForm1& form1_;
};

// Connects what the main window's events ask for to the About window and to the link
// opener.
void connectWindows(TForm1& form1, TForm2& form2);

} // namespace lumitrak::ui
