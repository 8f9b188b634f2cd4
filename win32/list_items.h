// The speed lists draw their items themselves, in the list's own face: the control's drawing
// of its text goes another way than the labels' and, under Wine, shows the bold face thinner
// than the labels beside it.
#pragma once

#include <windows.h>

namespace lumitrak::win32 {

// One item of LIST (the closed field or a line of the open list) in FONT, into ITEM's place.
void drawListItem(HWND list, const DRAWITEMSTRUCT& item, HFONT font);

} // namespace lumitrak::win32
