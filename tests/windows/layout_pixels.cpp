/*
 * Compares a grabbed picture of the main window with the layout data and returns the mismatches as
 * text. It first lists the components shown in the panel's state in painting order, then writes
 * their boxes into a map with one owner per pixel, a later one replacing an earlier one. Each
 * component is afterwards judged only on the pixels it still owns, by rules that depend on its
 * kind. Colours are compared exactly, so the parts of a figure where the expected colour is
 * uncertain are left unchecked.
 */
#include "layout_pixels.h"

#include "layout/window_layout.h"
#include "signal/lamps.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace lumitrak::wintest {
namespace {

using layout::Component;
using layout::Kind;

// Pixels added to a text's box in the owner map alone, so that overrunning letters are not counted
// as wrong background. The later checks use the box as laid out.
constexpr int kWiderText = 8;

bool named(const Component& component, std::string_view name) {
    return name == component.name;
}

// Whether the component is there in the panel's state: lamps, the note, the side panels and
// the vigilance box change; everything else stays as laid out.
bool shownNow(const Component& component, const Panel& panel) {
    // Each lamp entry holds a pointer to its member of the panel, so the panel's flag decides here
    // and the layout's own is not consulted.
    for (const LampInfo& lamp : kLamps) {
        if (named(component, lamp.id)) {
            return (panel.*lamp.lamp).visible;
        }
    }
    const std::pair<const char*, bool> changing[] = {{"GroupBox2", panel.GroupBox2.visible},
                                                     {"GroupBox3", panel.GroupBox3.visible},
                                                     {"Label6", panel.Label6.visible},
                                                     {"CheckBox2", panel.CheckBox2.visible}};
    for (const auto& [name, shown] : changing) {
        if (named(component, name)) {
            return shown;
        }
    }
    return component.visible;
}

bool isLamp(const Component& component) {
    return std::any_of(kLamps.begin(), kLamps.end(),
                       [&](const LampInfo& lamp) { return named(component, lamp.id); });
}

// Whether a pixel lies inside the figure, at least margin pixels in from its edge. Right and
// bottom are exclusive: with left 10, width 20 and margin 2, a rectangle takes x from 12 to 27.
bool inFigure(const Component& shape, const layout::Box& box, int x, int y, int margin) {
    const int m = std::min(box.width - 1, box.height - 1);
    if (shape.figure != layout::Figure::Circle) {
        if (x < box.left + margin || y < box.top + margin || x >= box.right() - margin ||
            y >= box.bottom() - margin) {
            return false;
        }
        if (shape.figure == layout::Figure::Rectangle) {
            return true;
        }
        // Not in a rounded corner: the corner's ellipse is a quarter of the shorter side.
        const int corner = m / 4 / 2 + margin;
        // With a shorter side of 41, m is 40 and a margin of 2 makes corner 40 / 4 / 2 + 2 = 7.
        // The further 1 at the right and bottom goes with the outline, which is looked for at
        // right() - 2 and bottom() - 2.
        const bool nearSide = x < box.left + corner || x >= box.right() - 1 - corner;
        const bool nearEnd = y < box.top + corner || y >= box.bottom() - 1 - corner;
        return !(nearSide && nearEnd);
    }
    // The circle has the diameter of the shorter side and is centred along the longer one. For a
    // box of 30 x 20, m is 19 and cx is left + 5 + 9.5; with margin 2 the radius is 7.5. The 0.5
    // added to x and y below measures from the pixel's middle.
    const double cx = box.left + (box.width - 1 - m) / 2 + m / 2.0;
    const double cy = box.top + (box.height - 1 - m) / 2 + m / 2.0;
    return std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= m / 2.0 - margin;
}

// Pixels of one component that are not as they should be, counted, with the first one.
struct Tally {
    int checked = 0;
    int wrong = 0;
    std::string first;

    void check(bool good, int x, int y, Rgb seen, const std::string& wanted) {
        ++checked;
        // The increment runs only for a bad pixel, and its old value is 0 only once, so first
        // keeps the earliest failure.
        if (!good && wrong++ == 0) {
            first = "at " + std::to_string(x) + "," + std::to_string(y) + " " + toString(seen) +
                    " instead of " + wanted;
        }
    }
};

} // namespace

// An empty result means that everything checked matched. The panel must describe the moment the
// picture was grabbed, and origin is the client area's top left corner in the picture's
// coordinates.
std::vector<std::string> layoutDifferences(const Picture& picture, Point origin,
                                           const Panel& panel) {
    const layout::WindowLayout& window = layout::mainWindow();
    const auto components = window.components;
    const int width = panel.width;
    const int height = window.clientHeight;
    const auto pixel = [&](int x, int y) { return picture.at(origin.x + x, origin.y + y); };
    // Sampled instead of taken from the layout, so nothing may be laid out over this pixel: the
    // bare areas, the panel and the drawn-or-not checks are all compared with it.
    const Rgb background = pixel(1, 1);

    // Painting order: the window's painted components, then its windowed ones with the
    // panel at the back, each group box followed by its children clipped to it.
    std::vector<const Component*> order;
    // Children get into the order only through their group box, so a hidden group box leaves out
    // its children too, whatever their own flags say.
    const auto add = [&](const Component& component) {
        if (!shownNow(component, panel)) {
            return;
        }
        order.push_back(&component);
        if (component.kind == Kind::GroupBox) {
            for (const Component& child : components) {
                if (child.parent != nullptr && named(component, child.parent) &&
                    shownNow(child, panel)) {
                    order.push_back(&child);
                }
            }
        }
    };
    for (const Component& component : components) {
        if (component.parent == nullptr && !layout::isWindowed(component.kind)) {
            add(component);
        }
    }
    for (const Component& component : components) {
        if (component.parent == nullptr && component.kind == Kind::Panel) {
            add(component);
        }
    }
    for (const Component& component : components) {
        if (component.parent == nullptr && layout::isWindowed(component.kind) &&
            component.kind != Kind::Panel) {
            add(component);
        }
    }

    // Row by row: at a width of 300, pixel 5,2 is entry 605. A null entry means that nothing is
    // laid out there.
    std::vector<const Component*> owner(static_cast<std::size_t>(width * height), nullptr);
    for (const Component* component : order) {
        layout::Box box = layout::windowBox(window, *component);
        if (component->kind == Kind::Label || component->kind == Kind::Link) {
            // The faces that stand in for the laid-out ones may run a letter's width wider.
            box.width += kWiderText;
        }
        if (component->parent != nullptr) {
            const layout::Box clip = layout::find(window, component->parent)->box;
            // Right and bottom are worked out before left and top move, since they depend on them.
            // A child from 90 to 120 in a parent from 10 to 110 keeps 90 to 110, a width of 20.
            // Without overlap the size is zero or negative and the loops below do nothing.
            const int right = std::min(box.right(), clip.right());
            const int bottom = std::min(box.bottom(), clip.bottom());
            box.left = std::max(box.left, clip.left);
            box.top = std::max(box.top, clip.top);
            box.width = right - box.left;
            box.height = bottom - box.top;
        }
        // Cut to the client area, whose width follows the panel's state, so that a box reaching
        // past it cannot index outside the map.
        for (int y = std::max(box.top, 0); y < std::min(box.bottom(), height); ++y) {
            for (int x = std::max(box.left, 0); x < std::min(box.right(), width); ++x) {
                owner[static_cast<std::size_t>(y * width + x)] = component;
            }
        }
    }
    // The bounds come first because callers pass whole boxes, which may reach outside the map.
    const auto owns = [&](const Component* component, int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               owner[static_cast<std::size_t>(y * width + x)] == component;
    };

    std::vector<std::string> found;
    const auto report = [&](const std::string& what, const Tally& tally) {
        if (tally.wrong > 0) {
            found.push_back(what + ": " + std::to_string(tally.wrong) + " of " +
                            std::to_string(tally.checked) + " pixels wrong, first " + tally.first);
        }
    };

    Tally nothing;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (owner[static_cast<std::size_t>(y * width + x)] == nullptr) {
                nothing.check(pixel(x, y) == background, x, y, pixel(x, y),
                              "the background " + toString(background));
            }
        }
    }
    report("where nothing is laid out", nothing);

    const Rgb black = rgb(layout::kClBlack);
    for (const Component* component : order) {
        const layout::Box box = layout::windowBox(window, *component);
        const std::string name = component->name;
        Tally tally;
        // Pixels covered by a later component or clipped away are passed over and do not count as
        // checked either.
        const auto expect = [&](int x, int y, Rgb wanted) {
            if (owns(component, x, y)) {
                tally.check(pixel(x, y) == wanted, x, y, pixel(x, y), toString(wanted));
            }
        };
        switch (component->kind) {
        case Kind::Shape: {
            // An unfilled shape has neither its inside nor its outline checked, and so is never
            // reported.
            if (component->fill != layout::Fill::Solid) {
                break;
            }
            Rgb fill = rgb(isLamp(*component) ? layout::shownLampColour(component->colour)
                                              : component->colour);
            if (layout::isSystemColour(component->colour)) {
                // One of the platform's colours, whatever it is here, the same all over.
                bool taken = false;
                for (int y = box.top; y < box.bottom() && !taken; ++y) {
                    for (int x = box.left; x < box.right() && !taken; ++x) {
                        if (owns(component, x, y) && inFigure(*component, box, x, y, 2)) {
                            // The first owned inner pixel becomes the reference for the rest. If
                            // there is none, fill keeps its old value, which does no harm: the
                            // check below asks for the same pixels and finds none.
                            fill = pixel(x, y);
                            taken = true;
                        }
                    }
                }
            }
            // A shape this thin is all outline: a margin of 2 would leave no inside to check.
            const bool line = component->box.width <= 1 || component->box.height <= 1;
            for (int y = box.top; y < box.bottom(); ++y) {
                for (int x = box.left; x < box.right(); ++x) {
                    if (line) {
                        expect(x, y, black);
                    } else if (inFigure(*component, box, x, y, 2)) {
                        expect(x, y, fill);
                    }
                }
            }
            if (line) {
                break;
            }
            // The outline where it runs straight: a rectangle's edges but their corners, the
            // middles of a rounded rectangle's edges, a circle's four extreme points.
            const int m = std::min(box.width - 1, box.height - 1);
            switch (component->figure) {
            case layout::Figure::Rectangle:
                for (int x = box.left + 1; x < box.right() - 1; ++x) {
                    expect(x, box.top, black);
                    expect(x, box.bottom() - 1, black);
                }
                for (int y = box.top + 1; y < box.bottom() - 1; ++y) {
                    expect(box.left, y, black);
                    expect(box.right() - 1, y, black);
                }
                break;
            case layout::Figure::RoundedRectangle: {
                const int cx = box.left + (box.width - 1) / 2;
                const int cy = box.top + (box.height - 1) / 2;
                expect(cx, box.top, black);
                // The rounded outline ends one pixel short of the box: with top 10 and height 20
                // this is row 28, where a plain rectangle's bottom edge is row 29.
                expect(cx, box.bottom() - 2, black);
                expect(box.left, cy, black);
                expect(box.right() - 2, cy, black);
                break;
            }
            case layout::Figure::Circle: {
                // In a box of 30 x 20, m is 19, so the circle starts 5 pixels in, its middle is 9
                // further on and its last column 18 further on.
                const int left = box.left + (box.width - 1 - m) / 2;
                const int top = box.top + (box.height - 1 - m) / 2;
                const int mid = m / 2;
                expect(left + mid, top, black);
                expect(left + mid, top + m - 1, black);
                expect(left, top + mid, black);
                expect(left + m - 1, top + mid, black);
                break;
            }
            }
            break;
        }
        case Kind::GroupBox:
            // The frame and the strip above the client top are left out, and the children's pixels
            // are theirs, so only the bare inside must have the group box's colour.
            for (int y = box.top + layout::kGroupBoxClientTop; y < box.bottom() - 3; ++y) {
                for (int x = box.left + 3; x < box.right() - 3; ++x) {
                    expect(x, y, rgb(component->colour));
                }
            }
            break;
        case Kind::Bevel:
            for (int x = box.left + 1; x < box.right() - 1; ++x) {
                expect(x, box.top, rgb(layout::kClGray));
                expect(x, box.bottom() - 1, rgb(layout::kClWhite));
            }
            break;
        case Kind::Panel:
            for (int y = box.top + 2; y < box.bottom() - 2; ++y) {
                for (int x = box.left + 2; x < box.right() - 2; ++x) {
                    expect(x, y, background);
                }
            }
            break;
        case Kind::Link: {
            // Its text in its own colour.
            int coloured = 0;
            for (int y = box.top; y < box.bottom(); ++y) {
                for (int x = box.left; x < box.right(); ++x) {
                    // Ownership is tested before the pixel is read. One pixel of exactly the text
                    // colour is enough, but a link that owns no pixels is reported as wrong.
                    coloured += owns(component, x, y) && pixel(x, y) == rgb(component->textColour);
                }
            }
            tally.check(coloured > 0, box.left, box.top, pixel(box.left, box.top),
                        "text in " + toString(rgb(component->textColour)));
            break;
        }
        case Kind::Label:
        case Kind::Image:
        case Kind::CheckBox:
        case Kind::RadioButton:
        case Kind::DropDownList:
        case Kind::PushButton: {
            // Something is drawn in its box: not the background alone.
            int drawn = 0;
            for (int y = box.top; y < box.bottom(); ++y) {
                for (int x = box.left; x < box.right(); ++x) {
                    drawn += owns(component, x, y) && pixel(x, y) != background;
                }
            }
            // Counts as a single check, so a failure reads "1 of 1 pixels wrong"; the position
            // given is the box's corner, not a particular faulty pixel.
            tally.check(drawn > 0, box.left, box.top, pixel(box.left, box.top), "something drawn");
            break;
        }
        }
        report(name, tally);
    }
    return found;
}

} // namespace lumitrak::wintest
