#include "win32/list_items.h"

#include "win32/buffered_paint.h"

#include <string>

namespace lumitrak::win32 {
namespace {

// As the control sets its own text: one pixel in from the left, and in the closed field one
// down as well.
constexpr int kTextIndent = 1;

std::wstring itemText(HWND list, UINT item) {
    const auto length = SendMessageW(list, CB_GETLBTEXTLEN, item, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied =
        SendMessageW(list, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

} // namespace

void drawListItem(HWND list, const DRAWITEMSTRUCT& item, HFONT font) {
    const bool field = (item.itemState & ODS_COMBOBOXEDIT) != 0;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const std::wstring text =
        item.itemID == static_cast<UINT>(-1) ? std::wstring() : itemText(list, item.itemID);
    // The control may hand over a bitmap of its own to draw in, where Wine draws text thinner
    // than on the screen: the item is drawn in a bitmap of the screen's kind, as the labels.
    HDC screen = GetDC(nullptr);
    paintBuffered(
        item.hDC, item.rcItem,
        [&](HDC dc) {
            if (selected) {
                FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_HIGHLIGHT));
            } else if (field) {
                // The field keeps the background the control gave it, enabled or not.
                BitBlt(dc, item.rcItem.left, item.rcItem.top, item.rcItem.right - item.rcItem.left,
                       item.rcItem.bottom - item.rcItem.top, item.hDC, item.rcItem.left,
                       item.rcItem.top, SRCCOPY);
            } else {
                FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
            }
            HGDIOBJ before = SelectObject(dc, font);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(disabled   ? COLOR_GRAYTEXT
                                         : selected ? COLOR_HIGHLIGHTTEXT
                                                    : COLOR_WINDOWTEXT));
            ExtTextOutW(dc, item.rcItem.left + kTextIndent,
                        item.rcItem.top + (field ? kTextIndent : 0), ETO_CLIPPED, &item.rcItem,
                        text.c_str(), static_cast<UINT>(text.size()), nullptr);
            SelectObject(dc, before);
            if ((item.itemState & ODS_FOCUS) != 0) {
                DrawFocusRect(dc, &item.rcItem);
            }
        },
        screen);
    ReleaseDC(nullptr, screen);
}

} // namespace lumitrak::win32
