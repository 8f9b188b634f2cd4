// The speed lists draw their items themselves, in the list's own face and in a bitmap of the
// screen's kind, as the labels are drawn: the control's own drawing, in a bitmap of its
// own under Wine, shows the bold face thinner than the labels beside it.
#pragma once

#include <windows.h>

namespace lumitrak::win32 {

// One item of LIST (the closed field or a line of the open list) in FONT, into ITEM's place.
void drawListItem(HWND list, const DRAWITEMSTRUCT& item, HFONT font);

} // namespace lumitrak::win32
