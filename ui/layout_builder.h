// Builds a window's widgets from its layout table: one builder per kind of component, each
// at the table's box with the table's text, face, colours and start state, named by the
// table's name. What is Qt's own (the substitute faces, captions sized to their text,
// selectors widened to their captions, the selectors' style, dark lamps' backdrops) is
// applied here as rules to every component of its kind.
#pragma once

#include "layout/window_layout.h"
#include "signal/lamps.h"
#include "ui/fonts.h"

#include <QWidget>

#include <functional>
#include <string_view>
#include <vector>

class QStyle;

namespace lumitrak::ui {

struct BuiltPart {
    const layout::Component* component;
    QWidget* widget;
};

struct BuildRules {
    QStyle* selectorStyle = nullptr; // of the check boxes and radio buttons
    // Captions and links are measured when they are polished, not when they are made.
    bool captionsSizedWhenPolished = false;
    // Captions let clicks through to what lies beneath them.
    bool captionsPassClicks = false;
};

class LayoutBuilder {
public:
    LayoutBuilder(const layout::WindowLayout& layout, const Fonts& fonts, BuildRules rules);

    // Builds the components whose parent is PARENT (null: the window's own) into INTO, in
    // table order, each group box followed at once by its own children.
    void build(QWidget* into, const char* parent = nullptr);

    // Called after each component is built.
    std::function<void(const layout::Component&, QWidget*)> onBuilt;

    const std::vector<BuiltPart>& parts() const { return parts_; }
    QWidget* widget(std::string_view name) const;
    template <class Widget> Widget* part(std::string_view name) const {
        return dynamic_cast<Widget*>(widget(name));
    }

    // The widgets that take the keyboard by Tab, in the table's Tab order.
    std::vector<QWidget*> tabOrder() const;

private:
    QWidget* make(QWidget* parent, const layout::Component& component);
    void applyStartState(QWidget* widget, const layout::Component& component) const;
    void pairListsWithCaptions();

    const layout::WindowLayout& layout_;
    const Fonts& fonts_;
    BuildRules rules_;
    std::vector<BuiltPart> parts_;
};

// The lamp of the model that a component shows, paired by its name; null for a shape that
// is no lamp.
const LampInfo* lampOf(const layout::Component& component);

// A push button hidden as laid out is never shown: the panel has no push buttons.
bool neverShown(const layout::Component& component);

// A window's whole layout: its caption, client size, face and name.
void setUpWindow(QWidget& window, const layout::WindowLayout& layout, const Fonts& fonts,
                 Qt::WindowFlags flags);

} // namespace lumitrak::ui
