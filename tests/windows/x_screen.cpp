/*
 * Reads the X screen and drives it with faked input, all over one display connection that lives as
 * long as its XScreen. Windows are looked up among the root's direct children, by caption or as
 * popups. A grab copies part of the root into a Picture, which needs no server afterwards and is
 * still addressed in screen coordinates. Input goes through XTest, and each step is followed by
 * XSync and a pause so that the next one finds it processed by the server.
 */
#include "x_screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <thread>

namespace lumitrak::wintest {
namespace {

using namespace std::chrono_literals;

// Lets the server take each input before the next, as a user's hand would.
constexpr auto kInputGap = 15ms;
// How long a hand holds the button down in a click: long enough for a timer's tick to come
// between the press and the release now and then, as it does for a person.
constexpr auto kClickHold = 80ms;

template <typename T> struct XFreeDeleter {
    void operator()(T* data) const {
        if (data != nullptr) {
            XFree(data);
        }
    }
};

// Gives an empty string when the property is absent or of another type, so such a window matches
// only an empty caption.
std::string windowCaption(Display* display, Window window) {
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so up to 4096 bytes of the caption are read.
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) != Success) {
        return {};
    }
    // Ownership is taken before the type is checked, so that the early return frees the data too.
    std::unique_ptr<unsigned char, XFreeDeleter<unsigned char>> owned(data);
    if (type != utf8 || data == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(data), count);
}

// Lists direct children of the root only. Where a window manager puts a window into a frame, the
// frame is listed and not the window inside it.
std::vector<Window> topLevels(Display* display) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return {};
    }
    std::unique_ptr<Window, XFreeDeleter<Window>> owned(children);
    return std::vector<Window>(children, children + count);
}

} // namespace

// Eight characters hold the hash sign, six digits and the closing zero; the masks keep each
// channel to two digits.
std::string toString(Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r & 0xFF, colour.g & 0xFF,
                  colour.b & 0xFF);
    return text;
}

Picture::Picture(Rect area, std::vector<std::uint32_t> pixels)
    : area_(area), pixels_(std::move(pixels)) {}

bool Picture::contains(int x, int y) const {
    return x >= area_.x && y >= area_.y && x < area_.x + area_.width && y < area_.y + area_.height;
}

// Pixels lie row by row from the area's own corner. In an area at (100, 50) that is 20 wide, the
// point (103, 52) has index 2 * 20 + 3 = 43. Red is taken from bits 16 to 23, green from 8 to 15
// and blue from 0 to 7, which presumes a display with that layout.
Rgb Picture::at(int x, int y) const {
    if (!contains(x, y)) {
        return {};
    }
    const std::uint32_t pixel =
        pixels_[static_cast<std::size_t>((y - area_.y) * area_.width + (x - area_.x))];
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

// Writes a binary PPM, three bytes for each pixel. A file that cannot be opened is passed over
// silently.
void Picture::save(const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", area_.width, area_.height);
    for (const std::uint32_t pixel : pixels_) {
        const unsigned char bytes[3] = {static_cast<unsigned char>(pixel >> 16),
                                        static_cast<unsigned char>(pixel >> 8),
                                        static_cast<unsigned char>(pixel)};
        std::fwrite(bytes, 1, 3, file);
    }
    std::fclose(file);
}

XScreen::XScreen() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open the X display");
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        // The destructor does not run when the constructor throws, so the connection is closed
        // here.
        XCloseDisplay(display_);
        throw std::runtime_error("the X server has no XTest");
    }
}

XScreen::~XScreen() {
    XCloseDisplay(display_);
}

int XScreen::width() const {
    return DisplayWidth(display_, DefaultScreen(display_));
}
int XScreen::height() const {
    return DisplayHeight(display_, DefaultScreen(display_));
}

bool XScreen::isShown(unsigned long window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// The windows are searched at least once, even with a wait of zero, and then every 20 ms until the
// time is up.
std::optional<unsigned long> XScreen::findWindow(const std::string& caption,
                                                 std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    do {
        for (const Window window : topLevels(display_)) {
            if (isShown(window) && windowCaption(display_, window) == caption) {
                return window;
            }
        }
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < until);
    return std::nullopt;
}

Rect XScreen::geometry(unsigned long window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent window, so the window's own corner is
    // translated to the root to get screen coordinates.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// Override-redirect marks windows that a window manager leaves alone, as menus and open lists are;
// that flag is what sets a popup apart here.
std::vector<unsigned long> XScreen::popups() {
    std::vector<unsigned long> found;
    for (const Window window : topLevels(display_)) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window, &attributes) != 0 &&
            attributes.map_state == IsViewable && attributes.override_redirect) {
            found.push_back(window);
        }
    }
    return found;
}

// Reading from the root gives what is really visible, including whatever lies over a window. The
// area must lie within the screen, or the server refuses the request.
Picture XScreen::grab(Rect area) {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("cannot read the screen");
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.width * area.height));
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            pixels[static_cast<std::size_t>(y * area.width + x)] =
                static_cast<std::uint32_t>(XGetPixel(image, x, y));
        }
    }
    XDestroyImage(image);
    return Picture(area, std::move(pixels));
}

void XScreen::movePointer(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(kInputGap);
}

// The pointer is moved first so that the press lands on the target. With the pauses of 15, 80 and
// 15 ms a click takes at least 110 ms.
void XScreen::click(int x, int y) {
    movePointer(x, y);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(kClickHold);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(kInputGap);
}

// All names are looked up before any key goes down, so an unknown name throws without leaving a
// key pressed. The names are X keysym names, apart from alt, which stands for the left Alt key.
void XScreen::pressKeys(const std::vector<std::string>& names) {
    std::vector<KeyCode> codes;
    for (const std::string& name : names) {
        const std::string keysym = name == "alt" ? "Alt_L" : name;
        const KeySym sym = XStringToKeysym(keysym.c_str());
        if (sym == NoSymbol) {
            throw std::runtime_error("no key " + name);
        }
        codes.push_back(XKeysymToKeycode(display_, sym));
    }
    for (const KeyCode code : codes) {
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(kInputGap);
    }
    // Keys are released in reverse, as a hand does with a chord: for alt and F4, F4 comes up first
    // while Alt is still held.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        XTestFakeKeyEvent(display_, *code, False, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(kInputGap);
    }
}

// Sends the message a window manager sends when its close button is used. It is a request only:
// the program decides what to do, and the return says nothing about the window being gone.
void XScreen::askToClose(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

// On return the server has handled the request, but the program may not yet have reacted to its
// new place.
void XScreen::move(unsigned long window, int x, int y) {
    XMoveWindow(display_, window, x, y);
    XSync(display_, False);
}

} // namespace lumitrak::wintest
