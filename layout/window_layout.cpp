/*
 * Looks components up by name and turns a child's box into window coordinates.
 */
#include "layout/window_layout.h"

#include <algorithm>

namespace lumitrak::layout {

const Component* find(const WindowLayout& window, std::string_view name) {
    const auto found = std::find_if(
        window.components.begin(), window.components.end(),
        [name](const Component& component) { return std::string_view(component.name) == name; });
    // Points into the window's own table; of duplicate names the first wins.
    return found == window.components.end() ? nullptr : &*found;
}

Box windowBox(const WindowLayout& window, const Component& component) {
    Box box = component.box;
    if (component.parent != nullptr) {
        if (const Component* parent = find(window, component.parent)) {
            // A child at left 10 in a group box at left 100 lands at 100 + 2 + 10 = 112. Only one
            // level of parent is added.
            box.left += parent->box.left + kGroupBoxClientLeft;
            box.top += parent->box.top + kGroupBoxClientTop;
        }
    }
    return box;
}

} // namespace lumitrak::layout
