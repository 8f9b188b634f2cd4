/*
 * Judges lamps and controls from screen pixels, using the layout's geometry and colours. For a
 * lamp, one uncovered pixel is picked and its lit and dark colours worked out, then that pixel is
 * sampled in repeated grabs and classed by the time between its changes. Controls are judged from
 * a single picture instead. Pictures are read in screen coordinates, so the client area's origin
 * is added to each layout position.
 */
#include "screen_reading.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace lumitrak::wintest {
namespace {

using layout::Component;

// A circle is centred in its box with the shorter side less one as its diameter. In a 21 by 31 box
// m is 20, the top moves down by 5 and the centre lies 10 across and 15 down; a margin of 2 leaves
// a radius of 8. The other figures are tested as plain boxes, rounded corners included.
bool insideFigure(const Component& shape, const layout::Box& box, int x, int y, int margin) {
    const int m = std::min(box.width - 1, box.height - 1);
    switch (shape.figure) {
    case layout::Figure::Circle: {
        const double left = box.left + (box.width - 1 - m) / 2;
        const double top = box.top + (box.height - 1 - m) / 2;
        const double cx = left + m / 2.0;
        const double cy = top + m / 2.0;
        return std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= m / 2.0 - margin;
    }
    case layout::Figure::Rectangle:
    case layout::Figure::RoundedRectangle:
        break;
    }
    return x >= box.left + margin && y >= box.top + margin && x < box.right() - margin &&
           y < box.bottom() - margin;
}

bool inBox(const layout::Box& box, int x, int y) {
    return x >= box.left && y >= box.top && x < box.right() && y < box.bottom();
}

// Parents are compared by their text, not by pointer; two components without a parent count as
// siblings.
bool sameParent(const Component& a, const Component& b) {
    if (a.parent == nullptr || b.parent == nullptr) {
        return a.parent == b.parent;
    }
    return std::string_view(a.parent) == b.parent;
}

bool isLamp(const Component& component) {
    return std::any_of(kLamps.begin(), kLamps.end(), [&](const LampInfo& lamp) {
        return std::string_view(lamp.id) == component.name;
    });
}

} // namespace

Rgb rgb(layout::Colour colour) {
    return {layout::red(colour), layout::green(colour), layout::blue(colour)};
}

// Tries each pixel of the lamp's box and keeps the uncovered one nearest the middle. The strict
// comparison lets the first in row order win a tie.
LampSpot lampSpot(const LampInfo& lamp) {
    const layout::WindowLayout& window = layout::mainWindow();
    const Component* shape = layout::find(window, lamp.id);
    if (shape == nullptr) {
        throw std::runtime_error(std::string("no shape for lamp ") + lamp.id);
    }
    const auto components = window.components;
    // The order of the components is taken as the drawing order: those after this index can cover
    // the lamp, those before it can lie under it.
    const auto self = static_cast<std::size_t>(shape - components.data());
    const layout::Box box = layout::windowBox(window, *shape);
    const double cx = box.left + box.width / 2.0;
    const double cy = box.top + box.height / 2.0;
    std::optional<Point> best;
    double bestDistance = 0;
    for (int y = box.top; y < box.bottom(); ++y) {
        for (int x = box.left; x < box.right(); ++x) {
            if (!insideFigure(*shape, box, x, y, 2)) {
                continue;
            }
            // Nothing drawn later in the same parent may lie over it.
            const bool covered =
                std::any_of(components.begin() + static_cast<std::ptrdiff_t>(self) + 1,
                            components.end(), [&](const Component& later) {
                                // A later sibling rules out its whole box, whatever its figure and
                                // even when it is not visible, so the chosen pixel stays usable if
                                // that sibling is shown.
                                return sameParent(later, *shape) &&
                                       inBox(layout::windowBox(window, later), x, y);
                            });
            const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (!covered && (!best || distance < bestDistance)) {
                best = Point{x, y};
                bestDistance = distance;
            }
        }
    }
    if (!best) {
        throw std::runtime_error(std::string("lamp ") + lamp.id + " is nowhere to be seen");
    }
    // Dark, the lamp shows what lies under it: the last shape before it that is there from
    // the start and is no lamp, or else its group box's background.
    Rgb dark{};
    if (const Component* parent = shape->parent ? layout::find(window, shape->parent) : nullptr) {
        dark = rgb(parent->colour);
    }
    // A later match overwrites an earlier one, so the topmost shape under the pixel decides.
    for (std::size_t i = 0; i < self; ++i) {
        const Component& under = components[i];
        if (under.kind == layout::Kind::Shape && under.visible && !isLamp(under) &&
            sameParent(under, *shape) &&
            insideFigure(under, layout::windowBox(window, under), best->x, best->y, 0)) {
            dark = rgb(under.colour);
        }
    }
    // The spot keeps a pointer to the lamp, which must outlive it.
    return {&lamp, *best, rgb(layout::shownLampColour(shape->colour)), dark};
}

std::vector<LampSpot> lampSpots(SignalId signal) {
    std::vector<LampSpot> spots;
    for (const LampInfo& lamp : lampsOf(signal)) {
        spots.push_back(lampSpot(lamp));
    }
    return spots;
}

// The picture must cover the whole control, since a point outside it reads as a default colour and
// not as an error.
bool looksEnabled(const Picture& picture, Point origin, const Component& component) {
    const layout::Box box = layout::windowBox(layout::mainWindow(), component);
    if (component.kind == layout::Kind::DropDownList) {
        // An enabled list's field has the window colour, or the selection's while it has the
        // focus; a disabled one's the button face, the window's own background.
        const Rgb background = picture.at(origin.x + 1, origin.y + 1);
        int plain = 0;
        int all = 0;
        // Three pixels are left off at the edges, and the right quarter, where the button sits, is
        // skipped: a list 100 wide is read from column 3 to column 74.
        for (int y = box.top + 3; y < box.bottom() - 3; ++y) {
            for (int x = box.left + 3; x < box.left + box.width * 3 / 4; ++x) {
                plain += picture.at(origin.x + x, origin.y + y) == background ? 1 : 0;
                ++all;
            }
        }
        // Enabled means that fewer than half of the pixels read have the background's colour. With
        // 1000 read, 499 still passes and 500 does not.
        return 2 * plain < all;
    }
    // One pixel of exact black is enough; the greys of a disabled control never match.
    for (int y = box.top; y < box.bottom(); ++y) {
        for (int x = box.left; x < box.right(); ++x) {
            if (picture.at(origin.x + x, origin.y + y) == Rgb{0, 0, 0}) {
                return true;
            }
        }
    }
    return false;
}

bool showsTextColour(const Picture& picture, Point origin, const Component& component) {
    const layout::WindowLayout& window = layout::mainWindow();
    layout::Box box = layout::windowBox(window, component);
    // A group box's child is clipped to it, and its frame has a light line of its own.
    if (const Component* parent =
            component.parent ? layout::find(window, component.parent) : nullptr) {
        constexpr int kFrame = 3;
        const layout::Box outer = parent->box;
        const int right = std::min(box.right(), outer.right() - kFrame);
        const int bottom = std::min(box.bottom(), outer.bottom() - kFrame);
        box.left = std::max(box.left, outer.left + kFrame);
        box.top = std::max(box.top, outer.top + kFrame);
        // When the box lies wholly outside the parent's frame, the width or height is zero or
        // less, the loops do not run and the answer is false.
        box.width = right - box.left;
        box.height = bottom - box.top;
    }
    const Rgb wanted = rgb(component.textColour);
    for (int y = box.top; y < box.bottom(); ++y) {
        for (int x = box.left; x < box.right(); ++x) {
            if (picture.at(origin.x + x, origin.y + y) == wanted) {
                return true;
            }
        }
    }
    return false;
}

// The client rectangle is fixed for the whole watch, so the window must not move meanwhile. The
// looks come back in the order of the spots, one for each.
Looks watchLamps(XScreen& screen, const Rect& client, std::span<const LampSpot> spots,
                 std::chrono::milliseconds duration) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::vector<std::pair<Clock::time_point, bool>>> seen(spots.size());
    Looks result;
    const auto start = Clock::now();
    while (Clock::now() - start < duration) {
        const Picture picture = screen.grab(client);
        const auto now = Clock::now();
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const Rgb pixel = picture.at(client.x + spots[i].at.x, client.y + spots[i].at.y);
            // An odd pixel gives no sample, and it is reported again in each grab that shows it,
            // so one lamp can fill several entries.
            if (pixel != spots[i].lit && pixel != spots[i].dark) {
                result.odd.push_back(std::string(spots[i].lamp->id) + " shows " + toString(pixel));
                continue;
            }
            seen[i].emplace_back(now, pixel == spots[i].lit);
        }
    }
    // Between two changes of a flashing lamp lies one tick of its timer.
    const auto boundary = std::chrono::milliseconds((LampFast + LampSlow) / 2);
    for (std::size_t spot = 0; spot < seen.size(); ++spot) {
        const auto& samples = seen[spot];
        std::vector<Clock::time_point> changes;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            if (samples[i].second != samples[i - 1].second) {
                changes.push_back(samples[i].first);
            }
        }
        // Without a change the last sample decides. A lamp that gave no valid sample at all is put
        // down as dark, and only the odd entries tell it apart.
        if (changes.empty()) {
            result.looks.push_back(!samples.empty() && samples.back().second ? LampSteady
                                                                             : LampDark);
            continue;
        }
        // Time is measured from change to change. The stretch before the first change is left out
        // because the watch starts at an arbitrary point of the lamp's cycle.
        std::vector<Clock::duration> gaps;
        for (std::size_t i = 1; i < changes.size(); ++i) {
            gaps.push_back(changes[i] - changes[i - 1]);
        }
        if (gaps.empty()) {
            // A watch holds two ticks of the slower timer at least: one change is none of
            // the looks.
            result.odd.push_back(std::string(spots[spot].lamp->id) + " changed once only");
            // A look is still pushed here to keep the list in step with the spots; the odd entry
            // marks it as doubtful.
            result.looks.push_back(LampSteady);
            continue;
        }
        // The middle gap is used so that one gap distorted by a slow grab does not decide. With an
        // even number it is the upper of the two middle ones: of two gaps, the longer.
        std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2),
                         gaps.end());
        result.looks.push_back(gaps[gaps.size() / 2] < boundary ? LampFast : LampSlow);
    }
    return result;
}

} // namespace lumitrak::wintest
