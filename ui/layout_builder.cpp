/*
 * Turns a layout table into live widgets. build() walks the table, and for each component of the
 * wanted parent make() creates the widget, applyStartState() sets how it starts, and the pair is
 * recorded in parts_ before onBuilt hears of it; group boxes are then filled by recursion. Lookup
 * by name, the Tab order and the pairing of lists with captions all work on parts_, so they see
 * only what has been built so far. The widgets belong to their Qt parents, not to the builder.
 */
#include "ui/layout_builder.h"

#include "ui/accessibility.h"
#include "ui/bevel_widget.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/panel_group_box.h"
#include "ui/picture_widget.h"
#include "ui/pictures.h"
#include "ui/shape_widget.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <span>

namespace lumitrak::ui {
namespace {

QRect qRect(const layout::Box& box) {
    return QRect(box.left, box.top, box.width, box.height);
}

// Where a component lies in the widget built for its parent: a group box's children in
// its client area.
QRect placed(const layout::Component& component) {
    const QRect box = qRect(component.box);
    return component.parent == nullptr
               ? box
               : PanelGroupBox::clientBox(box.x(), box.y(), box.width(), box.height());
}

// Parents are compared by their text, since equal names may lie at different addresses. Null is
// dealt with first because a string_view cannot be made from it.
bool sameParent(const layout::Component& a, const layout::Component& b) {
    return a.parent == nullptr || b.parent == nullptr
               ? a.parent == b.parent
               : std::string_view(a.parent) == std::string_view(b.parent);
}

QString textOf(const layout::Component& component) {
    return QString::fromUtf8(component.text);
}

QImage pictureOf(layout::Picture picture) {
    switch (picture) {
    case layout::Picture::MainPlate:
        return mainPlatePicture();
    case layout::Picture::DistantPlates:
        return distantPlatesPicture();
    case layout::Picture::DistantBoard:
        return distantBoardPicture();
    case layout::Picture::About:
        return aboutPicture();
    case layout::Picture::None:
        break;
    }
    return {};
}

// Measuring a caption loads its face; a window that is not shown at once can put that off
// until it is first shown or rendered, when its captions are polished.
template <class Label> class SizedWhenPolished : public Label {
public:
    using Label::Label;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::PolishRequest && !this->window()->isVisible()) {
            return true; // showing or rendering the window polishes it
        }
        // The label handles Polish first, which settles its style and face; measuring before that
        // could use the wrong font.
        const bool handled = Label::event(event);
        if (event->type() == QEvent::Polish) {
            this->adjustSize();
        }
        return handled;
    }
};

// A caption's colours: the palette's unless laid out otherwise; a background only where one
// is laid out, in the palette's colour where that is a system colour.
void colourCaption(QLabel* label, const layout::Component& component) {
    QPalette palette = label->palette();
    bool own = false;
    if (!layout::isSystemColour(component.textColour)) {
        palette.setColor(QPalette::WindowText, fromBgr(component.textColour));
        own = true;
    }
    if (component.colour != layout::kClNone && !layout::isSystemColour(component.colour)) {
        palette.setColor(QPalette::Window, fromBgr(component.colour));
        own = true;
    }
    // A label whose palette is not set here goes on following its parent's.
    if (own) {
        label->setPalette(palette);
    }
    if (component.colour != layout::kClNone) {
        label->setAutoFillBackground(true);
    }
}

// The lamp's backdrop while dark: the fill of the shape it lies on, when it is round and so
// lies wholly on it. Strips overlap each other and have none.
const layout::Component* shapeBeneath(std::span<const layout::Component> components,
                                      const layout::Component& lamp) {
    if (lamp.figure != layout::Figure::Circle) {
        return nullptr;
    }
    // Later siblings are stacked above earlier ones, so the last match before the lamp is the one
    // directly under it. A lamp spanning 10 to 30 both ways on a plate of 0 to 60 by 0 to 120
    // matches that plate. The lamp is recognised by its address, so it must be an element of the
    // given components, not a copy.
    const layout::Component* beneath = nullptr;
    for (const layout::Component& other : components) {
        if (&other == &lamp) {
            break;
        }
        const layout::Box& a = other.box;
        const layout::Box& b = lamp.box;
        if (other.kind == layout::Kind::Shape && lampOf(other) == nullptr &&
            sameParent(other, lamp) && a.left <= b.left && a.top <= b.top &&
            a.right() >= b.right() && a.bottom() >= b.bottom()) {
            beneath = &other;
        }
    }
    return beneath;
}

} // namespace

// The component's name has to equal a lamp's id exactly; a shape with another name is built as a
// plain shape, without any error. The result points into kLamps.
const LampInfo* lampOf(const layout::Component& component) {
    if (component.kind != layout::Kind::Shape) {
        return nullptr;
    }
    const auto found = std::find_if(kLamps.begin(), kLamps.end(), [&](const LampInfo& lamp) {
        return std::string_view(lamp.id) == component.name;
    });
    return found == kLamps.end() ? nullptr : &*found;
}

// Such a button is still built and recorded, but make() keeps it from assistive technologies and
// tabOrder() passes over it.
bool neverShown(const layout::Component& component) {
    return component.kind == layout::Kind::PushButton && !component.visible;
}

void setUpWindow(QWidget& window, const layout::WindowLayout& layout, const Fonts& fonts,
                 Qt::WindowFlags flags) {
    window.setObjectName(QString::fromUtf8(layout.name));
    window.setWindowTitle(QString::fromUtf8(layout.caption));
    // Changing the flags of a window that is already visible hides it, so this belongs before the
    // window is first shown.
    window.setWindowFlags(flags);
    window.setFont(fonts.font(layout.font));
    window.setFixedSize(layout.clientWidth, layout.clientHeight);
}

// The layout and the fonts are kept by reference and must outlive the builder; the rules are
// copied.
LayoutBuilder::LayoutBuilder(const layout::WindowLayout& layout, const Fonts& fonts,
                             BuildRules rules)
    : layout_(layout), fonts_(fonts), rules_(rules) {}

void LayoutBuilder::build(QWidget* into, const char* parent) {
    for (const layout::Component& component : layout_.components) {
        // A null parent picks the components without one; otherwise the names are compared as
        // text.
        const bool mine = parent == nullptr ? component.parent == nullptr
                                            : component.parent != nullptr &&
                                                  std::string_view(component.parent) == parent;
        if (!mine) {
            continue;
        }
        QWidget* widget = make(into, component);
        widget->setObjectName(QString::fromUtf8(component.name));
        if (*component.hint != '\0') {
            widget->setToolTip(QString::fromUtf8(component.hint));
        }
        applyStartState(widget, component);
        // The entry points into the layout table, so the table must last as long as the parts are
        // used. It is added before onBuilt runs, so a handler can already find this widget by
        // name, though not yet the children of a group box.
        parts_.push_back({&component, widget});
        if (onBuilt) {
            onBuilt(component, widget);
        }
        // Only group boxes are descended into; a component that names a parent of another kind is
        // not reached by this recursion.
        if (component.kind == layout::Kind::GroupBox) {
            build(widget, component.name);
        }
    }
    // Pairing waits until the outermost call has built the whole table, as a caption may come
    // after its list. A build that starts from a named group box skips it.
    if (parent == nullptr) {
        pairListsWithCaptions();
    }
}

// Each list is read by its caption, as the caption's buddy: the caption that ends nearest
// above it at its left edge.
void LayoutBuilder::pairListsWithCaptions() {
    for (const BuiltPart& list : parts_) {
        if (list.component->kind != layout::Kind::DropDownList) {
            continue;
        }
        const BuiltPart* caption = nullptr;
        for (const BuiltPart& label : parts_) {
            const layout::Box& box = label.component->box;
            // For a list with its top at 60, captions at the same left edge ending at 30 and 56
            // both qualify and 56 wins; one ending at 64 does not. Between equal ends the earlier
            // one stays.
            if (label.component->kind == layout::Kind::Label &&
                sameParent(*label.component, *list.component) &&
                box.left == list.component->box.left && box.bottom() <= list.component->box.top &&
                (caption == nullptr || box.bottom() > caption->component->box.bottom())) {
                caption = &label;
            }
        }
        if (caption != nullptr) {
            static_cast<QLabel*>(caption->widget)->setBuddy(list.widget);
        }
    }
}

// Creates the widget for the component's kind, then applies what several kinds share: the face
// first, then colours and sizes, since measuring depends on the face. The parent must not be null,
// as its palette supplies colours.
QWidget* LayoutBuilder::make(QWidget* parent, const layout::Component& component) {
    const QRect box = placed(component);
    QWidget* widget = nullptr;
    switch (component.kind) {
    case layout::Kind::Label: {
        QLabel* label = rules_.captionsSizedWhenPolished
                            ? new SizedWhenPolished<QLabel>(textOf(component), parent)
                            : new QLabel(textOf(component), parent);
        // Keeps QLabel from taking a caption that looks like markup for rich text.
        label->setTextFormat(Qt::PlainText);
        if (rules_.captionsPassClicks) {
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        widget = label;
        break;
    }
    case layout::Kind::Link:
        widget = rules_.captionsSizedWhenPolished
                     ? new SizedWhenPolished<LinkLabel>(parent, textOf(component), box.topLeft())
                     : new LinkLabel(parent, textOf(component), box.topLeft());
        break;
    case layout::Kind::Bevel:
        widget = new BevelWidget(parent, box);
        leaveOutOfAccessibility(widget);
        break;
    case layout::Kind::Panel: {
        // A raised frame drawn round the controls it holds, heard as nothing.
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setLineWidth(1);
        frame->setGeometry(box);
        leaveOutOfAccessibility(frame);
        widget = frame;
        break;
    }
    case layout::Kind::CheckBox:
        widget = new SelectorCheckBox(parent, textOf(component), box);
        break;
    case layout::Kind::RadioButton:
        widget = new QRadioButton(textOf(component), parent);
        widget->setGeometry(box);
        break;
    case layout::Kind::DropDownList:
        widget = new SpeedList(parent, box);
        break;
    case layout::Kind::PushButton:
        widget = new QPushButton(textOf(component), parent);
        widget->setGeometry(box);
        if (neverShown(component)) {
            leaveOutOfAccessibility(widget);
        }
        break;
    case layout::Kind::GroupBox:
        widget = new PanelGroupBox(parent, textOf(component), box,
                                   drawnColour(component.colour, parent->palette()));
        break;
    case layout::Kind::Shape: {
        auto* shape =
            new ShapeWidget(parent, component.figure, box,
                            drawnColour(component.colour, parent->palette()), component.fill);
        // For a lamp, visible in the table means lit. A lamp laid out as invisible is therefore
        // made dark and not hidden, and applyStartState() leaves it alone.
        if (lampOf(component) != nullptr) {
            shape->setLit(component.visible);
            if (const layout::Component* beneath = shapeBeneath(layout_.components, component)) {
                shape->setDarkBackdrop(drawnColour(beneath->colour, parent->palette()));
            }
        }
        widget = shape;
        break;
    }
    case layout::Kind::Image:
        widget = new PictureWidget(parent, box.topLeft(), pictureOf(component.picture), box.size());
        break;
    }

    // A component in the window's own face sets none and inherits it from the widget it is built
    // into.
    if (component.font != layout_.font) {
        widget->setFont(fonts_.font(component.font));
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        colourCaption(label, component);
        // A link is a label too and shares the colouring, but it was given its position when it
        // was made.
        if (component.kind == layout::Kind::Label) {
            label->move(box.topLeft());
        }
        if (!rules_.captionsSizedWhenPolished) {
            label->adjustSize();
        }
    }
    // Check boxes and radio buttons only; push buttons keep the laid-out size. The style is set
    // before sizeHint() is asked, because the hint depends on it: a box 97 wide with a hint of 110
    // becomes 110, with a hint of 80 it stays 97. Setting a style does not hand over ownership, so
    // it must outlive the buttons.
    if (auto* button = qobject_cast<QAbstractButton*>(widget);
        button != nullptr && component.kind != layout::Kind::PushButton) {
        if (rules_.selectorStyle != nullptr) {
            button->setStyle(rules_.selectorStyle);
        }
        // A caption wider in the substitute face than its box would be cut off.
        button->resize(std::max(button->width(), button->sizeHint().width()), button->height());
    }
    return widget;
}

void LayoutBuilder::applyStartState(QWidget* widget, const layout::Component& component) const {
    // A lamp's start is dark or lit, set as it was made.
    if (!component.visible && lampOf(component) == nullptr) {
        widget->hide();
    }
    if (!component.enabled) {
        widget->setEnabled(false);
    }
    // This happens before onBuilt, so a handler connected there is not told of the starting
    // choice.
    if (component.checked) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setChecked(true);
        }
    }
}

// Gives the first part built under that name, or null when there is none.
QWidget* LayoutBuilder::widget(std::string_view name) const {
    const auto found = std::find_if(parts_.begin(), parts_.end(), [name](const BuiltPart& part) {
        return std::string_view(part.component->name) == name;
    });
    return found == parts_.end() ? nullptr : found->widget;
}

// Works out the order without applying it. A negative tab value leaves a part out, as does a focus
// policy without Tab at the time of the call. Values 3, -1, 0 and 1 give the widgets of 0, 1 and
// 3.
std::vector<QWidget*> LayoutBuilder::tabOrder() const {
    std::vector<const BuiltPart*> taking;
    for (const BuiltPart& part : parts_) {
        if (part.component->tab >= 0 && !neverShown(*part.component) &&
            (part.widget->focusPolicy() & Qt::TabFocus) != 0) {
            taking.push_back(&part);
        }
    }
    std::sort(taking.begin(), taking.end(), [](const BuiltPart* a, const BuiltPart* b) {
        return a->component->tab < b->component->tab;
    });
    std::vector<QWidget*> order;
    for (const BuiltPart* part : taking) {
        order.push_back(part->widget);
    }
    return order;
}

} // namespace lumitrak::ui
