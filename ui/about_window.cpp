#include "ui/about_window.h"

#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/layout_builder.h"
#include "ui/links.h"
#include "ui/picture_widget.h"
#include "ui/placement.h"
#include "ui/shape_widget.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>

namespace lumitrak::ui {
namespace {

// The window is created at start-up but stays hidden until asked for. Its captions are
// measured when they are polished, and that is put off until the window is first shown or
// rendered: Qt would otherwise polish every new widget in the event loop's first turn, and
// measuring a text loads its face, while the start-up frame needs none of this window's.
// The captions do that of themselves; the window's own polish, which goes on to its
// children, waits here.
class PolishWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::PolishRequest &&
               !static_cast<QWidget*>(watched)->isVisible();
    }
};

// The diagram of where the signals stand, heard as one picture by this name; the captions
// inside it are heard only in it.
constexpr QRect kDiagram{24, 128, 241, 90};
constexpr const char16_t* kDiagramName =
    u"Schéma umístění návěstidel: předvěst PřL1 stojí nejméně v zábrzdné vzdálenosti před "
    u"hlavním návěstidlem L1";

bool inDiagram(const layout::Component& component) {
    const layout::Box& box = component.box;
    return kDiagram.contains(QRect(box.left, box.top, box.width, box.height));
}

} // namespace

TForm2::TForm2(const Fonts& fonts) {
    installAccessibility();
    setUpWindow(*this, layout::aboutWindow(), fonts, kFixedWindowFlags);
    installEventFilter(new PolishWhenShown(this));

    buildLayout(fonts);

    // Only the links take the keyboard, and only by Tab: a click opens a link without
    // moving the focus, so the window looks as before until the keyboard is used.
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setFocusPolicy(Qt::NoFocus);
    }
    for (const layout::Component& component : layout::aboutWindow().components) {
        if (component.kind == layout::Kind::Link) {
            findChild<QWidget*>(QString::fromUtf8(component.name))->setFocusPolicy(Qt::TabFocus);
        }
    }
}

void TForm2::buildLayout(const Fonts& fonts) {
    const layout::WindowLayout& laidOut = layout::aboutWindow();
    LayoutBuilder builder(laidOut, fonts,
                          {.captionsSizedWhenPolished = true, .captionsPassClicks = true});
    // The diagram's area comes after the last of its parts; it paints nothing itself.
    const layout::Component* lastInDiagram = nullptr;
    for (const layout::Component& component : laidOut.components) {
        if (inDiagram(component)) {
            lastInDiagram = &component;
        }
    }
    builder.onBuilt = [this, lastInDiagram](const layout::Component& component, QWidget* widget) {
        if (component.kind == layout::Kind::Label && inDiagram(component)) {
            leaveOutOfAccessibility(widget);
        }
        if (&component == lastInDiagram) {
            auto* diagram = new QWidget(this);
            diagram->setGeometry(kDiagram);
            diagram->setAttribute(Qt::WA_TransparentForMouseEvents);
            diagram->setAccessibleName(QString::fromUtf16(kDiagramName));
            readAsGraphic(diagram);
        }
    };
    builder.build(this);

    Label9 = builder.part<QLabel>("Label9");
    Label6 = builder.part<LinkLabel>("Label6");
    Label14 = builder.part<LinkLabel>("Label14");
    Shape4 = builder.part<ShapeWidget>("Shape4");
    Shape7 = builder.part<ShapeWidget>("Shape7");
    Shape13 = builder.part<ShapeWidget>("Shape13");
    Shape17 = builder.part<ShapeWidget>("Shape17");
    Shape23 = builder.part<ShapeWidget>("Shape23");
    Image1 = builder.part<PictureWidget>("Image1");

    Image1->setAccessibleName(QStringLiteral("Logo Lumitrak"));
    readAsGraphic(Image1);
    Label6->onClick = [this] { Label6Click(); };
    Label14->onClick = [this] { Label14Click(); };
    Label6->setAccessibleDescription(contactUrl().toString());
    Label14->setAccessibleDescription(homePageUrl().toString());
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
