// The faces of the layouts at one window's DPI, made once each and kept until the DPI
// changes. "Arial Black" is the heavy face where the system has it; elsewhere the program's
// own cut of Lato Black, carried as a resource and installed for this process alone.
#pragma once

#include "layout/window_layout.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace lumitrak::win32 {

// Decides the heavy face once, installing the carried one where it is needed, and keeps it
// installed while it lives.
class HeavyFace {
public:
    HeavyFace();
    ~HeavyFace();
    HeavyFace(const HeavyFace&) = delete;
    HeavyFace& operator=(const HeavyFace&) = delete;

    const wchar_t* name() const { return name_; }

private:
    const wchar_t* name_;
    HANDLE carried_ = nullptr;
};

class Fonts {
public:
    explicit Fonts(const HeavyFace& heavy) : heavyFace_(heavy.name()) {}
    ~Fonts() { setDpi(0); }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font at the DPI last set; the same handle for the same font.
    HFONT get(const layout::Font& font);
    // Drops the fonts made for another DPI.
    void setDpi(int dpi);
    int dpi() const { return dpi_; }

private:
    int dpi_ = 96;
    const wchar_t* heavyFace_;
    std::vector<std::pair<layout::Font, HFONT>> made_;
};

} // namespace lumitrak::win32
