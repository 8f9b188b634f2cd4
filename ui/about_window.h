// The About window: the program's name and version, a diagram of where a distant signal
// stands in front of its main signal, and the links to the home page and the contact
// address. It is created once, hidden, and is only hidden again when closed.
#pragma once

#include "signal/user_actions.h"
#include "ui/fonts.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace lumitrak::ui {

class LinkLabel;
class PictureWidget;
class ShapeWidget;

class TForm2 : public QWidget {
public:
    explicit TForm2(const Fonts& fonts);

    // Where the links' clicks and the window's closing go, as the main window's input does.
    std::function<bool(const UserEvent&)> onInput;
    // Called once the window has closed, for the keyboard to go back where it came from.
    std::function<void()> onClosed;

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
    bool handle(const UserEvent& event) { return onInput && onInput(event); }
};

} // namespace lumitrak::ui
