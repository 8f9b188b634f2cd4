/*
 * Supplies the fonts for a window's text: the system's heavy face or the carried one is chosen
 * first, and the handles then made are cached by layout font. HeavyFace settles the name in its
 * constructor and Fonts keeps only that name, so a HeavyFace must outlive the Fonts built from it
 * or a carried face is uninstalled under them. Handles from get() die when the DPI changes and
 * must be fetched again.
 */
#include "win32/fonts.h"

#include "win32/resource_ids.h"
#include "win32/scale.h"

namespace lumitrak::win32 {
namespace {

constexpr const wchar_t* kSystemHeavyFace = L"Arial Black";
constexpr const wchar_t* kSansSerifFace = L"MS Sans Serif";

// Runs only for a family that matches, so the first call settles the answer and returning 0 ends
// the enumeration.
int CALLBACK noteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool systemHasFace(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// Installs the carried face for this process; null when the resource is missing.
HANDLE installCarriedFace() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(LUMITRAK_HEAVY_FACE_RESOURCE),
                                   MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (resource == nullptr) {
        return nullptr;
    }
    HGLOBAL loaded = LoadResource(module, resource);
    void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    DWORD installed = 0;
    return data != nullptr
               ? AddFontMemResourceEx(data, SizeofResource(module, resource), nullptr, &installed)
               : nullptr;
}

} // namespace

HeavyFace::HeavyFace() : name_(kSystemHeavyFace) {
    if (!systemHasFace(kSystemHeavyFace)) {
        carried_ = installCarriedFace();
        if (carried_ != nullptr) {
            name_ = LUMITRAK_HEAVY_FACE_NAME;
        }
    }
}

HeavyFace::~HeavyFace() {
    if (carried_ != nullptr) {
        RemoveFontMemResourceEx(carried_);
    }
}

// The same DPI keeps the cache; the destructor passes 0, which no real DPI equals, to delete what
// was made.
void Fonts::setDpi(int dpi) {
    if (dpi == dpi_) {
        return;
    }
    for (const auto& [font, handle] : made_) {
        DeleteObject(handle);
    }
    made_.clear();
    dpi_ = dpi;
}

HFONT Fonts::get(const layout::Font& font) {
    for (const auto& [made, handle] : made_) {
        if (made == font) {
            return handle;
        }
    }
    // The heavy face overrides the bold flag. At one and a half times kLayoutDpi, 12 layout pixels
    // become a height of -18.
    const bool heavy = font.face == layout::Face::Heavy;
    // A negative height asks for the characters' height, as the layouts give it.
    HFONT handle = CreateFontW(-MulDiv(font.pixels, dpi_, kLayoutDpi), 0, 0, 0,
                               heavy ? FW_BLACK : (font.bold ? FW_BOLD : FW_NORMAL), FALSE,
                               font.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, heavy ? heavyFace_ : kSansSerifFace);
    made_.emplace_back(font, handle);
    return handle;
}

} // namespace lumitrak::win32
