// The X server the program under Wine draws on, as a user meets it: top-level windows found
// by their captions, real pointer and key input through XTest, and the screen's pixels read
// back. With no window manager a Wine top-level's X window is exactly its client area.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Display = struct _XDisplay;

namespace lumitrak::wintest {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend auto operator<=>(const Rgb&, const Rgb&) = default;
};
std::string toString(Rgb colour);

// Pixels of one rectangle of the screen, read at one moment.
class Picture {
public:
    Picture(Rect area, std::vector<std::uint32_t> pixels);
    const Rect& area() const { return area_; }
    // At screen coordinates; black outside the area.
    Rgb at(int x, int y) const;
    bool contains(int x, int y) const;

    // As a binary PPM, for a person to look at when a test fails.
    void save(const std::string& path) const;

private:
    Rect area_;
    std::vector<std::uint32_t> pixels_;
};

class XScreen {
public:
    XScreen(); // the display of $DISPLAY; throws when there is none
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    int width() const;
    int height() const;

    // A mapped top-level window with that caption (UTF-8), once one is there.
    std::optional<unsigned long> findWindow(const std::string& caption,
                                            std::chrono::milliseconds wait);
    bool isShown(unsigned long window);
    // Where the window lies on the screen now.
    Rect geometry(unsigned long window);
    // Mapped windows that no window manager would decorate: a list's drop-down, a tooltip.
    std::vector<unsigned long> popups();

    Picture grab(Rect area);

    void click(int x, int y);
    void movePointer(int x, int y);
    // One key with modifiers pressed around it, by keysym names ("alt", "F4").
    void pressKeys(const std::vector<std::string>& names);
    // What a desktop sends when its close button is pressed: WM_DELETE_WINDOW.
    void askToClose(unsigned long window);
    // Moves the window as a user dragging it would.
    void move(unsigned long window, int x, int y);

private:
    Display* display_;
};

} // namespace lumitrak::wintest
