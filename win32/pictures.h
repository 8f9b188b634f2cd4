// The pictures of the layouts, loaded from the program's bitmap resources once each.
#pragma once

#include "layout/window_layout.h"

#include <windows.h>

#include <array>

namespace lumitrak::win32 {

class Pictures {
public:
    Pictures();
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // Every pixel opaque, stretched to BOX by repeating pixels.
    void draw(HDC dc, layout::Picture picture, const RECT& box) const;

private:
    std::array<HBITMAP, 5> bitmaps_{};
};

} // namespace lumitrak::win32
