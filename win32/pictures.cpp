/*
 * Loads the bitmaps when constructed, owns them until destroyed and stretches one into a box on
 * request. A bitmap that failed to load stays null, and drawing it does nothing.
 */
#include "win32/pictures.h"

#include "win32/resource_ids.h"
#include "win32/scale.h"

namespace lumitrak::win32 {

Pictures::Pictures() {
    HMODULE module = GetModuleHandleW(nullptr);
    // Slot 0 stays null, so a picture of value 0 draws nothing; slot 1 holds resource 101.
    for (std::size_t i = 1; i < bitmaps_.size(); ++i) {
        bitmaps_[i] =
            static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(LUMITRAK_PICTURE_RESOURCE + i),
                                            IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    }
}

Pictures::~Pictures() {
    for (HBITMAP bitmap : bitmaps_) {
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
    }
}

void Pictures::draw(HDC dc, layout::Picture picture, const RECT& box) const {
    const auto index = static_cast<std::size_t>(picture);
    HBITMAP bitmap = index < bitmaps_.size() ? bitmaps_[index] : nullptr;
    if (bitmap == nullptr) {
        return;
    }
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ before = SelectObject(source, bitmap);
    const int mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, box.left, box.top, width(box), height(box), source, 0, 0, size.bmWidth,
               size.bmHeight, SRCCOPY);
    SetStretchBltMode(dc, mode);
    // The bitmap leaves the memory DC before that is deleted, since a bitmap can be selected into
    // only one DC at a time.
    SelectObject(source, before);
    DeleteDC(source);
}

} // namespace lumitrak::win32
