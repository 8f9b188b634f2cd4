#include "ui/accessibility.h"

#include "ui/controls.h"
#include "ui/picture_widget.h"
#include "ui/shape_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <algorithm>

namespace lumitrak::ui {
namespace {

constexpr char kLeftOut[] = "lumitrakLeftOut";
constexpr char kGraphic[] = "lumitrakGraphic";

bool isGraphic(const QWidget* widget) {
    return widget->property(kGraphic).toBool();
}

bool isLeftOut(const QWidget* widget) {
    if (widget->property(kLeftOut).toBool()) {
        return true;
    }
    // Shapes and pictures are drawing, unless marked as something to hear.
    const bool drawing = dynamic_cast<const ShapeWidget*>(widget) != nullptr ||
                         dynamic_cast<const PictureWidget*>(widget) != nullptr;
    return drawing && !isGraphic(widget);
}

// A part of a window that Qt would read as a plain widget: a window, a signal, a shape,
// a picture, a drawn line or an area. Qt asks for it as soon as the widget exists, before
// the program has said what the part is, so its role and children are looked up at every
// request. Its children are those Qt lists, without the ones left out; the About window
// lists them in reading order, from the top down and left to right, as its parts are
// created in painting order.
class Part : public QAccessibleWidget {
public:
    Part(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::Role role() const override {
        if (widget()->objectName() == QLatin1String("announcer")) {
            return QAccessible::Notification;
        }
        if (isLeftOut(widget())) {
            return QAccessible::NoRole;
        }
        if (isGraphic(widget())) {
            return QAccessible::Graphic;
        }
        return widget()->isWindow() ? QAccessible::Window : QAccessibleWidget::role();
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = state.invisible || isLeftOut(widget());
        return state;
    }

    int childCount() const override { return static_cast<int>(heard().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = heard();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children.at(index))
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || !child->object() || !child->object()->isWidgetType()) {
            return -1;
        }
        return static_cast<int>(heard().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> heard() const {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child != nullptr && !child->isWindow() && !isLeftOut(child)) {
                children.append(child);
            }
        }
        if (widget()->objectName() == QLatin1String("Form2")) {
            std::stable_sort(children.begin(), children.end(), [](QWidget* a, QWidget* b) {
                return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
            });
        }
        return children;
    }
};

// A link reads as its text, with its address as the description, and opens on its press
// action as on a click.
class Link : public QAccessibleWidget {
public:
    explicit Link(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text which) const override {
        QString text = QAccessibleWidget::text(which);
        if (which == QAccessible::Name && text.isEmpty()) {
            text = label()->text();
        } else if (which == QAccessible::Value) {
            text = label()->accessibleDescription();
        }
        return text;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            if (label()->onClick) {
                label()->onClick();
            }
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    LinkLabel* label() const { return static_cast<LinkLabel*>(widget()); }
};

QAccessibleInterface* create(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (widget->property(kLeftOut).toBool()) {
        return new Part(widget, QAccessible::NoRole);
    }
    if (auto* link = dynamic_cast<LinkLabel*>(widget)) {
        return new Link(link);
    }
    // The signals are the program's only group boxes.
    if (className == QLatin1String("QGroupBox")) {
        return new Part(widget, QAccessible::Grouping);
    }
    // Qt's own plain widgets (a list's viewport) are named "qt_...".
    if (className == QLatin1String("QWidget") &&
        !widget->objectName().startsWith(QLatin1String("qt_"))) {
        return new Part(widget, QAccessible::Client);
    }
    return nullptr;
}

} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&create);
        return true;
    }();
    (void)installed;
}

void forgetAccessibleInterface(QWidget* widget) {
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
}

void leaveOutOfAccessibility(QWidget* widget) {
    widget->setProperty(kLeftOut, true);
    forgetAccessibleInterface(widget); // a control's own, made as it was built
}

void readAsGraphic(QWidget* widget) {
    widget->setProperty(kGraphic, true);
}

void announceDescription(QWidget* widget) {
    QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

QWidget* addAnnouncer(QWidget* window) {
    auto* announcer = new QWidget(window);
    announcer->setObjectName(QStringLiteral("announcer"));
    announcer->setGeometry(0, 0, 0, 0);
    announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
    announcer->setFocusPolicy(Qt::NoFocus);
    announcer->hide();
    return announcer;
}

void announce(QWidget* announcer, const QString& news) {
    announcer->hide();
    announcer->setAccessibleName(news);
    announcer->show();
}

} // namespace lumitrak::ui
