#include "ui/about_window.h"

#include "ui/accessibility.h"
#include "ui/bevel_widget.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/links.h"
#include "ui/picture_widget.h"
#include "ui/pictures.h"
#include "ui/placement.h"
#include "ui/shape_widget.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <utility>

namespace lumitrak::ui {
namespace {

constexpr QSize kClientSize{289, 309};

// The window is created at start-up but stays hidden until asked for. Its captions are
// measured when they are polished, and that is put off until the window is first shown or
// rendered: Qt would otherwise polish every new widget in the event loop's first turn, and
// measuring a text loads its face, while the start-up frame needs none of this window's.
bool polishRequestedWhileHidden(const QWidget& widget, const QEvent& event) {
    return event.type() == QEvent::PolishRequest && !widget.window()->isVisible();
}

template <class Label> class SizedWhenPolished : public Label {
public:
    using Label::Label;

protected:
    bool event(QEvent* event) override {
        if (polishRequestedWhileHidden(*this, *event)) {
            return true; // showing or rendering the window polishes it
        }
        const bool handled = Label::event(event);
        if (event->type() == QEvent::Polish) {
            this->adjustSize();
        }
        return handled;
    }
};

// The same for the window itself, whose polish goes on to its children.
class PolishWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return polishRequestedWhileHidden(*static_cast<QWidget*>(watched), *event);
    }
};

// A caption of the window. It lets clicks through, so that a caption that comes out wider
// in a substitute face than laid out never takes a click meant for a link beneath it.
QLabel* addLabel(QWidget* parent, const QString& text, QPoint topLeft, const QFont& font) {
    auto* label = new SizedWhenPolished<QLabel>(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->move(topLeft);
    return label;
}

LinkLabel* addLink(QWidget* parent, const QString& text, QPoint topLeft, const QFont& font) {
    LinkLabel* link = new SizedWhenPolished<LinkLabel>(parent, text, topLeft);
    link->setFont(font);
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, kClBlue);
    link->setPalette(palette);
    return link;
}

ShapeWidget* addShape(QWidget* parent, Figure figure, QRect box, QColor fill = kClWhite) {
    return new ShapeWidget(parent, figure, box, fill);
}

// A hatched shape shows the white twin created just before it between its lines.
ShapeWidget* addHatched(QWidget* parent, Figure figure, QRect box) {
    return new ShapeWidget(parent, figure, box, kClWhite, Fill::Hatched);
}

// A part of the diagram, heard as part of the diagram's own name.
QLabel* addDiagramLabel(QWidget* parent, const QString& text, QPoint topLeft, const QFont& font) {
    QLabel* label = addLabel(parent, text, topLeft, font);
    leaveOutOfAccessibility(label);
    return label;
}

QRect box(int left, int top, int width, int height) {
    return QRect(left, top, width, height);
}

QRect lamp(int left, int top) {
    return QRect(left, top, 17, 17);
}

} // namespace

TForm2::TForm2(const Fonts& fonts) {
    installAccessibility();
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("O programu"));
    setWindowFlags(kFixedWindowFlags);
    setFont(fonts.sansSerif(11));
    setFixedSize(kClientSize);
    installEventFilter(new PolishWhenShown(this));

    buildLayout(fonts);

    // Only the links take the keyboard, and only by Tab: a click opens a link without
    // moving the focus, so the window looks as before until the keyboard is used.
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setFocusPolicy(Qt::NoFocus);
    }
    Label6->setFocusPolicy(Qt::TabFocus);
    Label14->setFocusPolicy(Qt::TabFocus);
}

void TForm2::buildLayout(const Fonts& fonts) {
    const QFont window = fonts.sansSerif(11);
    const QFont link = fonts.sansSerif(11, false, true);

    // Creation order is painting order: later components lie over earlier ones.
    addShape(this, Figure::Rectangle, box(8, 8, 65, 65), kPanelBlue); // Shape10
    addShape(this, Figure::Rectangle, box(175, 200, 9, 17));          // Shape24
    Label9 = addDiagramLabel(
        this, QStringLiteral("<") + QString(25, QLatin1Char(' ')) + QStringLiteral(">"), {55, 161},
        window);
    addShape(this, Figure::Circle, lamp(88, 200));  // Shape18, ground of Shape17
    addShape(this, Figure::Circle, lamp(247, 200)); // Shape9, ground of Shape7
    addLabel(this, QStringLiteral("Lumitrak"), {88, 8}, fonts.heavy(24));
    addLabel(this, QStringLiteral("verze " LUMITRAK_VERSION), {196, 40}, window);
    addLabel(this, QStringLiteral("© 2026 Lumitrak, šířeno pod licencí MIT"), {8, 80}, window);
    addLabel(this, QStringLiteral("Výukový simulátor návěstní soustavy"), {52, 96}, window);
    addLabel(this, QStringLiteral("Vaše připomínky a náměty posílejte na"), {48, 248}, window);

    Label6 = addLink(this, contactText(), {102, 264}, link);
    Label6->setAutoFillBackground(true);
    Label6->onClick = [this] { Label6Click(); };

    addShape(this, Figure::Rectangle, box(24, 192, 241, 1), kClBlack); // Shape1, the track

    // The main signal "L1": five lamps, three bars, arm and post.
    addShape(this, Figure::Circle, lamp(183, 200)); // Shape3
    Shape4 = addHatched(this, Figure::Circle, lamp(183, 200));
    addShape(this, Figure::Circle, lamp(199, 200));           // Shape2
    addShape(this, Figure::Circle, lamp(215, 200), kClBlack); // Shape5
    addShape(this, Figure::Circle, lamp(231, 200));           // Shape6
    Shape7 = addHatched(this, Figure::Circle, lamp(247, 200));
    addShape(this, Figure::Circle, box(203, 204, 9, 9));     // Shape8
    addShape(this, Figure::Rectangle, box(167, 200, 9, 17)); // Shape11
    addShape(this, Figure::Rectangle, box(159, 200, 9, 17)); // Shape12
    Shape13 = addHatched(this, Figure::Rectangle, box(167, 200, 9, 17));
    addShape(this, Figure::Rectangle, box(143, 208, 17, 1), kClBlack); // Shape14
    addShape(this, Figure::Rectangle, box(143, 200, 1, 17), kClBlack); // Shape15
    addDiagramLabel(this, QStringLiteral("L1"), {127, 202}, window);

    // The distant signal "PřL1": two lamps, arm and post.
    addShape(this, Figure::Circle, lamp(72, 200)); // Shape16
    Shape17 = addHatched(this, Figure::Circle, lamp(88, 200));
    addShape(this, Figure::Rectangle, box(56, 208, 17, 1), kClBlack); // Shape19
    addShape(this, Figure::Rectangle, box(56, 200, 1, 17), kClBlack); // Shape20
    addDiagramLabel(this, QStringLiteral("PřL1"), {24, 202}, window);

    // The braking distance between the posts, drawn over the arrowheads of Label9.
    addShape(this, Figure::Rectangle, box(56, 168, 1, 17), kClBlack);  // Shape21
    addShape(this, Figure::Rectangle, box(143, 169, 1, 17), kClBlack); // Shape22
    Shape23 = addShape(this, Figure::Rectangle, box(57, 168, 86, 1), kClBlack);
    addDiagramLabel(this, QStringLiteral("min. zábrzdná vzdálenost"), {43, 152}, window);
    addDiagramLabel(this, QStringLiteral("Schéma umístění návěstidel"), {64, 128},
                    fonts.sansSerif(11, true));

    // The diagram, heard as one picture; it paints nothing itself.
    auto* diagram = new QWidget(this);
    diagram->setGeometry(box(24, 128, 241, 90));
    diagram->setAttribute(Qt::WA_TransparentForMouseEvents);
    diagram->setAccessibleName(QStringLiteral(
        "Schéma umístění návěstidel: předvěst PřL1 stojí nejméně v zábrzdné vzdálenosti před "
        "hlavním návěstidlem L1"));
    readAsGraphic(diagram);

    leaveOutOfAccessibility(new BevelWidget(this, box(8, 120, 273, 2)));
    leaveOutOfAccessibility(new BevelWidget(this, box(8, 232, 273, 2)));
    addLabel(this, QStringLiteral("e-mail :"), {64, 264}, window);
    addLabel(this, QStringLiteral("Domovská stránka:"), {24, 280}, window);

    Image1 = new PictureWidget(this, {8, 8}, aboutPicture(), QSize(65, 65));
    Image1->setAccessibleName(QStringLiteral("Logo Lumitrak"));
    readAsGraphic(Image1);

    Label14 = addLink(this, homePageText() + QStringLiteral("/"), {120, 280}, link);
    Label14->onClick = [this] { Label14Click(); };

    Label6->setAccessibleDescription(contactUrl().toString());
    Label14->setAccessibleDescription(homePageUrl().toString());

    // The named parts carry their names, by which the tools and the tests find them.
    const std::pair<QWidget*, const char*> parts[] = {
        {Label6, "Label6"}, {Label14, "Label14"}, {Image1, "Image1"},   {Shape4, "Shape4"},
        {Shape7, "Shape7"}, {Shape13, "Shape13"}, {Shape17, "Shape17"}, {Shape23, "Shape23"},
    };
    for (auto [widget, name] : parts) {
        widget->setObjectName(QString::fromLatin1(name));
    }
}

void TForm2::FormCloseQuery() {
    // The close goes ahead: the window is only hidden, and the next opening shows it again.
    handle(CloseAbout{});
}

// The links are input like any other: the rules decide when a link takes a click, and
// whoever holds the session has it opened.
void TForm2::Label14Click() {
    handle(ClickLink{LinkId::AboutHomePage});
}

void TForm2::Label6Click() {
    handle(ClickLink{LinkId::Contact});
}

void TForm2::showEvent(QShowEvent* event) {
    // Centred at every opening, wherever the user left it; a restore from the task bar is
    // no opening.
    if (!event->spontaneous()) {
        lumitrak::ui::centreOnScreen(*this);
        // No link has the focus at an opening: the first Tab goes to the first link.
        setFocus(Qt::OtherFocusReason);
    }
    QWidget::showEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window as its title bar's close does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm2::closeEvent(QCloseEvent* event) {
    FormCloseQuery();
    event->accept();
    if (onClosed) {
        onClosed();
    }
}

} // namespace lumitrak::ui
